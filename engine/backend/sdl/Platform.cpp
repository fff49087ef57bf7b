/*
 * Opens the SDL window, or an offscreen surface when headless, and owns the renderer that draws
 * into it. Each poll empties SDL's queue: pointer and key events go to the Director through the
 * bridge, while quit, background and foreground go to the caller's sink. Pointer positions reach
 * the game in design units, by undoing the view transform that the last layout gave the renderer,
 * so a size change has to be laid out before later positions come out right. The push methods put
 * made-up events into the same queue, so they take effect at a later poll and pass through the
 * same filters as real input.
 */
#include "engine/backend/sdl/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>

#include "engine/backend/sdl/DirectorBridge.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Log.h"

namespace tg::sdl {

// What the platform owns, and what it remembers between polls. `window` stays null when headless,
// so code that needs a window tests it first.
struct Platform::Impl {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool headless = false;
    bool fullscreen = false;
    SDL_Rect windowed{};  // where the window stood before it went fullscreen
    // Compared with the real pixel size at the end of each poll, which catches a change that no
    // window event announced.
    Size applied;         // the pixel size the view was last laid out for
    // Pairs the sink's calls: one onBackground when this turns true, one onForeground when it
    // turns false again.
    bool minimised = false;
    bool mouseDown = false;
    // Touch id 0 belongs to the mouse, so finger ids start at 1.
    std::map<SDL_FingerID, int> fingers;  // SDL finger → touch id (1, 2, ...)

    // The order matters: the current-renderer pointer is cleared while the renderer still exists,
    // the renderer goes before the window it draws into, and SDL's video goes last. It also runs
    // when create() gives up halfway, hence the null tests.
    ~Impl() {
        if (renderer) setCurrentRenderer(nullptr);
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Window coordinates → drawable pixels → design units.
    Vec2 toDesign(float wx, float wy) const {
        // On a high-DPI screen the window's units are larger than pixels: with a window 400 wide
        // and a drawable 800 wide, x = 100 becomes pixel 200. Without a window both sizes are
        // equal and the scale is 1. The max(…, 1) avoids dividing by a zero window size.
        Size px = renderer->outputSizeInPixels();
        int pw = int(px.width), ph = int(px.height), ww = pw, wh = ph;
        if (window) SDL_GetWindowSize(window, &ww, &wh);
        Vec2 pixel{wx * float(pw) / float(std::max(ww, 1)), wy * float(ph) / float(std::max(wh, 1))};
        return renderer->viewTransform().inverse().apply(pixel);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1. They are turned into window
    // coordinates first so that toDesign can do the rest: 0.5 across a window 400 wide is 200.
    Vec2 fingerToDesign(float nx, float ny) const {
        Size px = renderer->outputSizeInPixels();
        int ww = int(px.width), wh = int(px.height);
        if (window) SDL_GetWindowSize(window, &ww, &wh);
        return toDesign(nx * float(ww), ny * float(wh));
    }
    // Leaving the game: a button or finger down now is never released to us.
    void cancelPointers() {
        // Forgetting the pointers also silences what comes late: a button-up or finger-up after
        // this finds nothing held and is dropped, so no Ended follows the cancel.
        mouseDown = false;
        fingers.clear();
        bridge::cancelTouch();
    }
    // Gives a finger the lowest id not in use: with 1 and 2 down, lifting 1 lets the next finger
    // take 1. A finger already known keeps its id. An unknown one gets -1 when `create` is false,
    // which callers reject by testing for id > 0.
    int fingerId(SDL_FingerID f, bool create) {
        auto it = fingers.find(f);
        if (it != fingers.end()) return it->second;
        if (!create) return -1;
        int id = 1;
        while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
        fingers[f] = id;
        return id;
    }
};

namespace {
// A value already in the environment wins, so a driver chosen from outside is kept.
void setDefaultEnv(const char* name, const char* value) {
    if (!std::getenv(name)) setenv(name, value, 0);
}

// One pair of the table, which is searched in both directions with the first match winning. Escape
// and Android's Back both read as Back, but Back is turned into Escape, so the order of the rows
// matters.
struct NamedKey {
    SDL_Keycode sdl;
    KeyCode key;
};
// Keys with a name of their own; letters, digits and F1..F12 run in order on both sides.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_ESCAPE, KeyCode::Back},   {SDLK_AC_BACK, KeyCode::Back},   {SDLK_MENU, KeyCode::Menu},
    {SDLK_RETURN, KeyCode::Enter},  {SDLK_KP_ENTER, KeyCode::Enter}, {SDLK_SPACE, KeyCode::Space},
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},  {SDLK_LEFT, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},   {SDLK_UP, KeyCode::Up},          {SDLK_DOWN, KeyCode::Down},
};
// A stretch of `count` keys whose codes rise by one on both sides. SDLK_c is SDLK_a + 2, so it
// becomes KeyCode::A + 2. Reordering the KeyCode values inside a run would break this.
struct KeyRun {
    SDL_Keycode firstSdl;
    KeyCode first;
    int count;
};
constexpr KeyRun kKeyRuns[] = {{SDLK_a, KeyCode::A, 26}, {SDLK_0, KeyCode::Num0, 10}, {SDLK_F1, KeyCode::F1, 12}};

// A key in neither table gives None, which pollEvents does not pass on.
KeyCode keyOf(SDL_Keycode k) {
    for (const NamedKey& n : kNamedKeys)
        if (n.sdl == k) return n.key;
    for (const KeyRun& r : kKeyRuns)
        if (k >= r.firstSdl && k < r.firstSdl + r.count) return KeyCode(int(r.first) + (k - r.firstSdl));
    return KeyCode::None;
}

// The inverse of keyOf, used for pushed keys. A code with no SDL key gives SDLK_UNKNOWN, which
// keyOf turns back into None.
SDL_Keycode sdlKeyOf(KeyCode key) {
    for (const NamedKey& n : kNamedKeys)
        if (n.key == key) return n.sdl;
    for (const KeyRun& r : kKeyRuns)
        if (int(key) >= int(r.first) && int(key) < int(r.first) + r.count) return r.firstSdl + (int(key) - int(r.first));
    return SDLK_UNKNOWN;
}
}  // namespace

Platform::Platform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, because deleting it needs its destructor.
Platform::~Platform() = default;

// Returns null after logging when SDL's video, the window or the window's renderer fails. Whatever
// was made by then is released by Impl's destructor.
std::unique_ptr<Platform> Platform::create(const WindowOptions& options) {
    auto impl = std::make_unique<Impl>();
    impl->headless = options.headless;
    if (options.headless) {
        // SDL picks its drivers from the environment when a subsystem starts, so these must be set
        // before the init below.
        setDefaultEnv("SDL_VIDEODRIVER", "offscreen");
        setDefaultEnv("SDL_AUDIODRIVER", "dummy");
    }
    // Mouse and touch stay separate streams; each is mapped on its own below.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's Back then arrives as the key SDLK_AC_BACK, which the key table maps, instead of
    // closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error("Platform: SDL video: %s", SDL_GetError());
        return nullptr;
    }
    if (options.headless) {
        // No window at all: a surface of exactly the asked size, whatever the (offscreen)
        // display is, so headless screenshots have the size the caller chose.
        impl->renderer = SdlRenderer::createOffscreen(std::max(1, options.width), std::max(1, options.height));
        if (!impl->renderer) return nullptr;
    } else {
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, options.width), std::max(1, options.height),
                                        (options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0) |
                                            (options.resizable ? SDL_WINDOW_RESIZABLE : 0));
        if (!impl->window) {
            log::error("Platform: cannot open a window: %s", SDL_GetError());
            return nullptr;
        }
        // Stays null when software drawing was asked for or when the accelerated renderer fails;
        // both cases meet at the software call below.
        SDL_Renderer* r = nullptr;
        if (options.softwareRenderer) {
            // Without this SDL opens a GL context just to decide how to show the window's
            // pixels, and the GL driver stays loaded.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        } else {
            Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
            if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
            r = SDL_CreateRenderer(impl->window, -1, rflags);
            if (!r) log::warn("Platform: no GPU renderer (%s); using the software one", SDL_GetError());
        }
        if (!r) r = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!r) {
            log::error("Platform: cannot make a renderer: %s", SDL_GetError());
            return nullptr;
        }
        impl->renderer = std::make_unique<SdlRenderer>(r);
    }
    // `impl` is moved from on the next line, so from there on everything goes through `platform`.
    setCurrentRenderer(impl->renderer.get());
    auto platform = std::unique_ptr<Platform>(new Platform(std::move(impl)));
    log::info("Platform: %s renderer, %s, %g x %g pixels", platform->rendererName().c_str(),
              options.headless ? "headless" : "window", double(platform->pixelSize().width),
              double(platform->pixelSize().height));
    // Gives the renderer its first view transform; toDesign depends on it as soon as events are
    // polled.
    platform->applyResolutionPolicy();
    return platform;
}

Renderer& Platform::renderer() { return *impl_->renderer; }
bool Platform::headless() const { return impl_->headless; }

std::string Platform::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->renderer->handle(), &info) != 0 || !info.name) return "unknown";
    return info.name;
}

Size Platform::pixelSize() const { return impl_->renderer->outputSizeInPixels(); }

// The Director gets the size in pixels, not window units, and answers with the design-to-pixel
// view. The size is noted so that pollEvents lays out again only when it differs.
void Platform::applyResolutionPolicy() {
    impl_->applied = pixelSize();
    impl_->renderer->setViewTransform(bridge::frameResized(impl_->applied));
}

// Empties the whole queue even after a quit, then returns false if one was seen in this call.
bool Platform::pollEvents(EventSink& sink) {
    Impl& m = *impl_;
    bool quit = false;  // closing the window also sends SDL_QUIT: one onQuit per poll
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            if (!quit) sink.onQuit();
            quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            m.cancelPointers();
            sink.onBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            sink.onForeground();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            // SDL may send both events for one resize; the second then lays out again for the same
            // size.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                applyResolutionPolicy();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                m.cancelPointers();
                if (!m.minimised) sink.onBackground();
                m.minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                // Restored also comes when a maximised window returns to its normal size. Without
                // this test the sink would get an onForeground with no onBackground before it.
                if (m.minimised) sink.onForeground();
                m.minimised = false;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                if (!quit) sink.onQuit();
                quit = true;
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes from touches are skipped, since the finger events
            // already report them. A second press while the button is held is ignored, so touch 0
            // never begins twice.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !m.mouseDown) {
                m.mouseDown = true;
                bridge::touch(bridge::TouchPhase::Began, 0, m.toDesign(float(e.button.x), float(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves without the button held are not touches and are dropped.
            if (m.mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                bridge::touch(bridge::TouchPhase::Moved, 0, m.toDesign(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && m.mouseDown) {
                m.mouseDown = false;
                bridge::touch(bridge::TouchPhase::Ended, 0, m.toDesign(float(e.button.x), float(e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
            bridge::touch(bridge::TouchPhase::Began, m.fingerId(e.tfinger.fingerId, true),
                          m.fingerToDesign(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (int id = m.fingerId(e.tfinger.fingerId, false); id > 0)
                bridge::touch(bridge::TouchPhase::Moved, id, m.fingerToDesign(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = m.fingerId(e.tfinger.fingerId, false); id > 0) {
                bridge::touch(bridge::TouchPhase::Ended, id, m.fingerToDesign(e.tfinger.x, e.tfinger.y));
                // Erased only after Ended has been sent with the id; from here a new finger may
                // take that number.
                m.fingers.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool pressed = e.type == SDL_KEYDOWN;
            SDL_Keycode k = e.key.keysym.sym;
            // Auto-repeat is dropped, so a held key gives one press. It also keeps a held F11 from
            // toggling over and over.
            if (e.key.repeat) break;
            // F11 is kept from the game, its release included, although the key table has a code
            // for it.
            if (k == SDLK_F11) {
                if (pressed) toggleFullscreen();
            } else if (KeyCode key = keyOf(k); key != KeyCode::None) {
                bridge::key(key, pressed);
            }
            break;
        }
        default:
            break;
        }
    }
    // The picture fills the window it is drawn in, however its size came to change.
    if (m.window && pixelSize() != m.applied) applyResolutionPolicy();
    return !quit;
}

// Returns false without a window or when SDL refuses. `fullscreen` is then unchanged, so the next
// call tries the same direction again.
bool Platform::toggleFullscreen() {
    Impl& m = *impl_;
    if (!m.window) return false;
    SDL_Window* w = m.window;
    const bool toFull = !m.fullscreen;
    if (toFull) {
        // Read before anything is moved or resized, because the way back restores these values.
        SDL_GetWindowPosition(w, &m.windowed.x, &m.windowed.y);
        SDL_GetWindowSize(w, &m.windowed.w, &m.windowed.h);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "x11") {
        // SDL's fullscreen on X11 takes the screen's size for the window's before the window
        // manager has agreed, and keeps it where none does: the game was laid out for the
        // screen in a window of the old size, and switching back left it so. A borderless
        // window moved over the screen is resized by X itself (or by the manager, which says
        // so), and SDL reads back the size it really got.
        if (toFull) {
            SDL_Rect screen{};
            // The display index is negative on failure; display 0 is used then. If the bounds
            // cannot be read, the function leaves before the window has been touched.
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &screen) != 0) {
                log::warn("Platform: fullscreen: %s", SDL_GetError());
                return false;
            }
            SDL_SetWindowBordered(w, SDL_FALSE);
            SDL_SetWindowPosition(w, screen.x, screen.y);
            SDL_SetWindowSize(w, screen.w, screen.h);
            SDL_RaiseWindow(w);
        } else {
            SDL_SetWindowBordered(w, SDL_TRUE);
            SDL_SetWindowSize(w, m.windowed.w, m.windowed.h);
            SDL_SetWindowPosition(w, m.windowed.x, m.windowed.y);
        }
    } else if (SDL_SetWindowFullscreen(w, toFull ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warn("Platform: fullscreen: %s", SDL_GetError());
        return false;
    } else if (!toFull) {
        SDL_SetWindowSize(w, m.windowed.w, m.windowed.h);
    }
    m.fullscreen = toFull;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    log::info("Platform: %s, window %d x %d", toFull ? "fullscreen" : "windowed", ww, wh);
    // Laid out for the size the window has now; a later resize lays it out again.
    applyResolutionPolicy();
    return true;
}

// Headless there is no window to show anything in, so this does nothing.
void Platform::present() {
    if (impl_->window) SDL_RenderPresent(impl_->renderer->handle());
}

// Covers the full output in pixels, so on a high-DPI screen the picture is larger than the
// window's size in window units.
bool Platform::saveScreenshot(const std::string& path) {
    Size px = pixelSize();
    int w = int(px.width), h = int(px.height);
    auto pixels = impl_->renderer->readPixels(nullptr, 0, 0, w, h);
    if (pixels.empty()) {
        log::error("Platform: screenshot %s: nothing could be read", path.c_str());
        return false;
    }
    return saveImage(path, w, h, pixels.data());
}

// Takes window coordinates and rounds them to whole units, as SDL's mouse events carry integers. A
// Move or Up has an effect only after a Down, since pollEvents checks `mouseDown`.
void Platform::pushMouse(Pointer what, float windowX, float windowY) {
    SDL_Event e{};
    int x = int(std::lround(windowX)), y = int(std::lround(windowY));
    if (what == Pointer::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.type = what == Pointer::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = what == Pointer::Down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// Here x and y are fractions of the window, 0 to 1, unlike pushMouse. The same `finger` has to be
// used from Down to Up, or the later events match no touch and are dropped.
void Platform::pushFinger(Pointer what, int64_t finger, float x, float y) {
    SDL_Event e{};
    e.type = what == Pointer::Down ? SDL_FINGERDOWN : what == Pointer::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// Builds the event SDL itself would send. Restored reaches the sink only if Minimised came before
// it.
void Platform::pushSignal(Signal what) {
    SDL_Event e{};
    auto window = [&](SDL_WindowEventID id) {
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        e.window.windowID = impl_->window ? SDL_GetWindowID(impl_->window) : 0;
    };
    auto key = [&](bool down, SDL_Keycode k) {
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
    };
    switch (what) {
    case Signal::Quit: e.type = SDL_QUIT; break;
    case Signal::WindowClosed: window(SDL_WINDOWEVENT_CLOSE); break;
    case Signal::Minimised: window(SDL_WINDOWEVENT_MINIMIZED); break;
    case Signal::Restored: window(SDL_WINDOWEVENT_RESTORED); break;
    case Signal::BackDown: key(true, SDLK_ESCAPE); break;
    case Signal::BackUp: key(false, SDLK_ESCAPE); break;
    // A press is enough: pollEvents toggles on key down and ignores the release.
    case Signal::Fullscreen: key(true, SDLK_F11); break;
    }
    SDL_PushEvent(&e);
}

// The code goes through both key tables: Enter is pushed as SDLK_RETURN and read back as Enter.
// F11 toggles fullscreen instead of reaching the game, and a code without an SDL key has no
// effect.
void Platform::pushKey(KeyCode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdlKeyOf(key);
    SDL_PushEvent(&e);
}

}  // namespace tg::sdl
