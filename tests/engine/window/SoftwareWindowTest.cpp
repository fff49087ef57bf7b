// A window drawn by SDL's software renderer (what the desktop program uses on a machine
// without a GPU) draws the very colours the headless renderer draws, on a scaled frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/backend/sdl/Platform.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/TempDir.h"

namespace tg::test {
namespace {

constexpr int kWidth = 360, kHeight = 540;  // a 320 × 480 design shown at 1.125

// Draws a fixed scene on a fresh platform made with `options`; the frame's pixels, or
// nothing when the platform cannot be made.
std::vector<uint8_t> drawOn(sdl::WindowOptions options, const std::string& folder, std::string& rendererName) {
    auto platform = sdl::Platform::create(options);
    if (!platform) return {};
    rendererName = platform->rendererName();
    Director::resetForTests();
    Director* director = Director::getInstance();
    director->setRenderer(&platform->renderer());
    director->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
    platform->applyResolutionPolicy();
    FileUtils::getInstance().setResourceRoot(folder);
    FileUtils::getInstance().setSearchPaths({"hd"});
    FileUtils::getInstance().purgeCachedEntries();
    TextureCache::getInstance().removeAllTextures();

    auto scene = Scene::create();
    scene->addChild(LayerColor::create({20, 60, 120, 255}));
    auto half = LayerColor::create({250, 200, 10, 128}, 101.3f, 77.7f);
    half->setPosition(33.3f, 51.7f);
    scene->addChild(half);
    for (int i = 0; i < 3; ++i) {
        auto sprite = Sprite::create("checker.png");
        if (!sprite) return {};
        sprite->setPosition(60.5f + 97.25f * float(i), 300.4f - 41.1f * float(i));
        sprite->setScale(0.7f + 0.45f * float(i));
        sprite->setOpacity(uint8_t(255 - 60 * i));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    director->drawFrame();
    std::vector<uint8_t> pixels = platform->renderer().readPixels(nullptr, 0, 0, kWidth, kHeight);
    scene = nullptr;
    Director::resetForTests();
    TextureCache::getInstance().removeAllTextures();
    return pixels;
}

TEST(SoftwareWindow, DrawsTheSameColoursAsHeadless) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("hd"));
    std::vector<uint8_t> checker(size_t(24) * 24 * 4);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            uint8_t* p = &checker[(size_t(y) * 24 + size_t(x)) * 4];
            const bool dark = ((x / 4) + (y / 4)) % 2;
            p[0] = dark ? 30 : 240; p[1] = uint8_t(x * 10); p[2] = uint8_t(y * 10); p[3] = x < 2 ? 90 : 255;
        }
    ASSERT_TRUE(sdl::saveImage(dir.file("hd/checker.png"), 24, 24, checker.data()));

    std::string headlessName, windowName;
    const std::vector<uint8_t> headless = drawOn(
        {.title = "test", .width = kWidth, .height = kHeight, .headless = true}, dir.path(), headlessName);
    const std::vector<uint8_t> window = drawOn({.title = "test", .width = kWidth, .height = kHeight, .headless = false,
                                                .resizable = false, .vsync = false, .softwareRenderer = true},
                                               dir.path(), windowName);
    ASSERT_EQ(headless.size(), size_t(kWidth) * kHeight * 4);
    ASSERT_EQ(window.size(), headless.size());
    EXPECT_EQ(windowName, "software");
    size_t differing = 0;
    // Colours only: the window's pixels have no alpha of their own (always opaque), where
    // the headless surface keeps what blending left (254 beside 255).
    for (size_t i = 0; i < headless.size(); ++i) {
        if (i % 4 == 3) continue;
        if (headless[i] != window[i] && differing < 10)
            ADD_FAILURE() << "pixel " << (i / 4) % kWidth << "," << (i / 4) / kWidth << " channel " << i % 4 << ": "
                          << int(headless[i]) << " headless, " << int(window[i]) << " window";
        differing += headless[i] != window[i];
    }
    EXPECT_EQ(differing, 0u);
    // The scene really drew something: the sprites' light squares are there.
    size_t light = 0;
    for (size_t i = 0; i < window.size(); i += 4) light += window[i] > 200;
    EXPECT_GT(light, 50u);
}

}  // namespace
}  // namespace tg::test
