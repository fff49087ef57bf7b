#pragma once
// The host's whole view of SDL, with no SDL types: one window (or an offscreen surface)
// with its renderer, the event pump and screenshots.
//
// A host loop looks like this:
//
//     auto platform = tg::sdl::Platform::create({.title = "Terraguard", .headless = false});
//     if (!platform) return 1;                       // reason already logged
//     auto* director = tg::Director::getInstance();
//     director->setDesignResolutionSize(640, 960, tg::ResolutionPolicy::FixedWidth);
//     director->setRenderer(&platform->renderer());
//     platform->applyResolutionPolicy();             // after any policy change
//     while (running) {
//         platform->pollEvents(sink);                // touches/keys go to the Director
//         director->step(1.0 / 60);                  // draws through platform->renderer()
//         platform->present();                       // screenshots go before this
//     }
//
// Headless: no window; the software renderer draws into a memory surface of exactly
// width × height pixels. SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy are set unless
// the caller chose drivers. Drawing and screenshots work the same; present() costs nothing.
//
// Input goes to Director::getInstance()->getEventDispatcher(): window coordinates →
// drawable pixels → design units through the inverse of the renderer's view transform.
// The left mouse button is touch id 0; fingers are ids 1, 2, ... while down. Every key
// KeyCode names is reported (repeats are not); Escape and the Android back key become
// KeyCode::Back; F11 toggles fullscreen and is not reported.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/core/KeyCode.h"

namespace tg {
class Renderer;
}

namespace tg::sdl {

struct WindowOptions {
    std::string title = "Terraguard";
    int width = 640;   // window size in screen coordinates
    int height = 960;
    bool headless = false;  // offscreen video, dummy audio, software renderer
    bool resizable = true;
    bool vsync = true;      // ignored headless
    // Drawable pixels at the screen's density (a browser canvas at devicePixelRatio); off,
    // one pixel per window coordinate. Ignored headless.
    bool highDpi = true;
    // The window drawn by SDL's own software renderer instead of the GPU one: no GL driver
    // is loaded at all (a software GL such as Mesa's llvmpipe costs ~110 MiB of code and
    // heap and more CPU than this renderer). Ignored headless, which is always software.
    bool softwareRenderer = false;
};

// What the host hears about the application's lifecycle. Input goes straight to the
// Director's event dispatcher and never reaches the sink.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void onQuit() {}        // the window was closed (or SDL_QUIT)
    virtual void onBackground() {}  // minimised / focus lost to another app on mobile
    virtual void onForeground() {}  // restored
};

class Platform {
public:
    // Null with a logged reason when SDL, the window or the renderer cannot be made.
    // One Platform at a time; it becomes Renderer::current().
    static std::unique_ptr<Platform> create(const WindowOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Renderer& renderer();
    bool headless() const;
    // "software", "opengl", ... as SDL names the renderer in use.
    std::string rendererName() const;
    // Drawable size in pixels.
    Size pixelSize() const;

    // Tells the Director the frame size (Director::setFrameSize) and sets the renderer's
    // view from Director::designToWindowTransform(). Called by create(), on every resize
    // and fullscreen switch; the host calls it after changing the design resolution.
    void applyResolutionPolicy();

    // Handles every pending event: touches, mouse, keys (F11 toggles fullscreen), resize,
    // minimise/restore (a press under way is cancelled on the way out), close. Returns false
    // when this call saw a quit (window closed).
    bool pollEvents(EventSink& sink);

    // Switches between windowed and desktop fullscreen; false headless or on failure.
    bool toggleFullscreen();
    // Shows the frame just drawn (window only).
    void present();
    // Saves the frame just drawn: PNG, or JPEG for a ".jpg"/".jpeg" name. Call it after
    // drawing and before present() (a GPU back buffer is undefined after presenting).
    // False with a logged error when it cannot be written.
    bool saveScreenshot(const std::string& path);

    // --- synthetic input --------------------------------------------------------------
    // Queues events as if the device sent them; the next pollEvents() handles them through
    // the same mapping as real ones. Tests and scripted runs use these.
    enum class Pointer { Down, Move, Up };
    enum class Signal { Quit, WindowClosed, Minimised, Restored, BackDown, BackUp, Fullscreen };
    // Left mouse button at window coordinates (y down from the top).
    void pushMouse(Pointer what, float windowX, float windowY);
    // A finger at normalised window coordinates (0..1, y down).
    void pushFinger(Pointer what, int64_t finger, float x, float y);
    void pushSignal(Signal what);
    // A key of the keyboard going down or up.
    void pushKey(KeyCode key, bool down);

    struct Impl;

private:
    explicit Platform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Saves straight RGBA pixels (rows top to bottom) as PNG, or JPEG for a ".jpg"/".jpeg"
// path (quality 90). False with a logged error. Used by screenshots and RenderTexture.
bool saveImage(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace tg::sdl
