// F11 in a window on an X server without a window manager: the game fills the screen and is
// laid out for it; F11 again brings back the window and its layout. Each time the picture
// fills the window X really shows, read back from X (what SDL believes is not enough: it
// once took the screen's size for a window X never resized).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/Platform.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

// Last: Xlib's macros (None, Status, ...) would break the engine's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tg::test {
namespace {

struct NoSink : sdl::EventSink {
    void onQuit() override {}
    void onBackground() override {}
    void onForeground() override {}
};

struct XShot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, rows top down
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The one window X shows on its root, as X has it.
XShot grabShownWindow(Display* x) {
    XSync(x, False);
    Window root = DefaultRootWindow(x), parent = 0, *children = nullptr;
    unsigned count = 0;
    XShot shot;
    if (!XQueryTree(x, root, &root, &parent, &children, &count)) return shot;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable) continue;
        XImage* image = XGetImage(x, children[i], 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
        if (!image) continue;
        shot.width = a.width;
        shot.height = a.height;
        shot.pixels.resize(size_t(a.width) * size_t(a.height));
        for (int y = 0; y < a.height; ++y)
            for (int xx = 0; xx < a.width; ++xx)
                shot.pixels[size_t(y) * size_t(a.width) + size_t(xx)] = uint32_t(XGetPixel(image, xx, y)) & 0xFFFFFF;
        XDestroyImage(image);
        break;
    }
    if (children) XFree(children);
    return shot;
}

// With TG_XWINDOW_SHOTS set, what X showed is saved there as "<step>.png" to look at.
void saveForLooking(const XShot& shot, std::string name) {
    const char* folder = std::getenv("TG_XWINDOW_SHOTS");
    if (!folder || shot.pixels.empty()) return;
    for (char& c : name) c = c == ' ' ? '-' : c;
    std::vector<uint8_t> rgba(shot.pixels.size() * 4);
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
        rgba[i * 4] = uint8_t(shot.pixels[i] >> 16);
        rgba[i * 4 + 1] = uint8_t(shot.pixels[i] >> 8);
        rgba[i * 4 + 2] = uint8_t(shot.pixels[i]);
        rgba[i * 4 + 3] = 255;
    }
    sdl::saveImage(std::string(folder) + "/" + name + ".png", shot.width, shot.height, rgba.data());
}

class XWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        x_ = XOpenDisplay(nullptr);
        ASSERT_NE(x_, nullptr);
        platform_ = sdl::Platform::create({.title = "fullscreen test", .width = 360, .height = 640, .headless = false,
                                           .resizable = true, .vsync = false, .softwareRenderer = true});
        ASSERT_TRUE(platform_);
        Director::resetForTests();
        director()->setRenderer(&platform_->renderer());
        director()->setDesignResolutionSize(640, 960, ResolutionPolicy::FixedWidth);
        platform_->applyResolutionPolicy();
    }
    void TearDown() override {
        scene_ = nullptr;
        field_ = corner_ = nullptr;
        Director::resetForTests();
        platform_.reset();
        if (x_) XCloseDisplay(x_);
    }
    static Director* director() { return Director::getInstance(); }

    // A few frames, as the window loop plays them: events, a picture of green with a red
    // corner at the top right of the visible area, shown.
    void play() {
        NoSink sink;
        if (!scene_) {
            scene_ = Scene::create();
            field_ = LayerColor::create({0, 200, 0, 255}, 1, 1);
            corner_ = LayerColor::create({220, 0, 0, 255}, 40, 40);
            scene_->addChild(field_);
            scene_->addChild(corner_);
            director()->runWithScene(scene_);
            director()->step(0);
        }
        for (int i = 0; i < 10; ++i) {
            platform_->pollEvents(sink);
            const Size visible = director()->getVisibleSize();
            const Vec2 origin = director()->getVisibleOrigin();
            field_->setPosition(origin);
            field_->setContentSize(visible);
            corner_->setPosition(origin.x + visible.width - 40, origin.y + visible.height - 40);
            director()->drawFrame();
            platform_->present();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    Display* x_ = nullptr;
    std::unique_ptr<sdl::Platform> platform_;
    RefPtr<Scene> scene_;
    RefPtr<LayerColor> field_, corner_;
};

TEST_F(XWindow, FullscreenAndBackFillTheWindowItIsDrawnIn) {
    struct Step {
        const char* name;
        bool pressF11;
        int width, height;  // the window X shows
    };
    const Step steps[] = {
        {"windowed", false, 360, 640},
        {"fullscreen", true, 1024, 768},
        {"windowed again", true, 360, 640},
        {"fullscreen again", true, 1024, 768},
    };
    for (const Step& s : steps) {
        if (s.pressF11) platform_->pushSignal(sdl::Platform::Signal::Fullscreen);
        play();
        const XShot shot = grabShownWindow(x_);
        saveForLooking(shot, s.name);
        ASSERT_EQ(shot.width, s.width) << s.name;
        ASSERT_EQ(shot.height, s.height) << s.name;
        // Drawn and laid out for that window: its size is the frame's, the visible area is
        // the whole width at the design's scale.
        EXPECT_EQ(platform_->pixelSize(), Size(float(s.width), float(s.height))) << s.name;
        EXPECT_EQ(director()->getFrameSize(), Size(float(s.width), float(s.height))) << s.name;
        EXPECT_NEAR(director()->getVisibleSize().height, 640.0f * float(s.height) / float(s.width), 0.5f) << s.name;
        // The picture reaches every edge: green at the bottom right, the red corner at the top right.
        const uint32_t bottomRight = shot.at(s.width - 3, s.height - 3), topRight = shot.at(s.width - 3, 2);
        EXPECT_EQ(bottomRight, 0x00C800u) << s.name << std::hex << " bottom right " << bottomRight;
        EXPECT_EQ(topRight, 0xDC0000u) << s.name << std::hex << " top right " << topRight;
    }
}

}  // namespace
}  // namespace tg::test
