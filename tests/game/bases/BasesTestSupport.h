#pragma once
// The forward-base bands on the real engine, headless: an offscreen SDL renderer, the
// generated content, a real store in a fresh folder, the application delegate's Game
// record, a seeded generator, a fixed clock and a battle layer in a running scene that
// tests step with a fixed dt.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

#include "engine/backend/sdl/Platform.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/battle/Level10.h"
#include "game/core/AppDelegate.h"
#include "game/core/Game.h"
#include "game/core/GameLanguage.h"
#include "game/core/Util.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace basestest {

inline tg::sdl::Platform& headlessPlatform() {
    static std::unique_ptr<tg::sdl::Platform> platform = [] {
        auto p = tg::sdl::Platform::create({.title = "bases", .width = 640, .height = 960, .headless = true});
        if (!p) std::abort();  // nothing below can run without a renderer
        return p;
    }();
    return *platform;
}

inline constexpr float kFrame = 1.0f / 60;

class BasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path content(TG_CONTENT_DIR);
        if (!std::filesystem::exists(content / "BG/wall01.png")) GTEST_SKIP() << "no generated content in " << content;
        ASSERT_TRUE(tg::Store::getInstance().open(dir.path()));
        tg::clock::setFixed(1'700'000'000);
        tg::Director::resetForTests();
        tg::sdl::Platform& p = headlessPlatform();
        director()->setRenderer(&p.renderer());
        p.applyResolutionPolicy();
        tg::FileUtils& files = tg::FileUtils::getInstance();
        files.setResourceRoot(content.parent_path().string());
        files.setSearchPaths({"hd"});
        files.setWritablePath(dir.file("save"));
        GameLanguage::setCode(GameLanguage::kEnglish);
        Util::init();
        tg::random::seed(7);
        app = std::make_unique<AppDelegate>();
        scene = tg::Scene::create();
        layer = tg::Layer::create();
        scene->addChild(layer);
        director()->runWithScene(scene);
        director()->step(kFrame);
    }
    void TearDown() override {
        bases = {};
        top.reset();
        layer.reset();
        scene.reset();
        tg::Director::resetForTests();
        tg::TextureCache::getInstance().removeAllTextures();
        tg::SpriteFrameCache::getInstance().removeSpriteFrames();
        app.reset();
        tg::Store::getInstance().clear();
        tg::Store::getInstance().close();
        tg::clock::useSystemTime();
    }

    static tg::Director* director() { return tg::Director::getInstance(); }
    Game& game() { return *app->getGame(); }

    // Builds band `category` (1..9) on the battle layer, the way the battlefield does.
    ForwardBaseLayer& band(int category) {
        auto& slot = bases[size_t(category - 1)];
        if (!slot) {
            slot = createForwardBaseLayer(category);
            EXPECT_TRUE(slot->init(layer.get(), category));
        }
        return *slot;
    }
    Level10& topWall() {
        if (!top) {
            top = std::make_unique<Level10>();
            EXPECT_TRUE(top->init(layer.get()));
        }
        return *top;
    }

    void run(float seconds) {
        for (int i = 0, frames = int(seconds / kFrame + 0.5f); i < frames; ++i) director()->step(kFrame);
    }

    tg::test::LogCapture logs;
    tg::test::TempDir dir;
    std::unique_ptr<AppDelegate> app;
    tg::RefPtr<tg::Scene> scene;
    tg::RefPtr<tg::Layer> layer;
    std::array<std::unique_ptr<ForwardBaseLayer>, 9> bases;
    std::unique_ptr<Level10> top;
};

// One finger on the band: down, moves, up, with the scroll offset the battlefield passes.
struct Finger {
    ForwardBaseLayer& band;
    float scrollY = 0;
    tg::Touch touch;

    bool down(tg::Vec2 at) {
        touch.begin(0, at);
        return band.onTouchBegan(&touch, nullptr, scrollY);
    }
    void move(tg::Vec2 at) {
        touch.moveTo(at);
        band.onTouchMoved(&touch, nullptr, scrollY);
    }
    void up() { band.onTouchEnded(&touch, nullptr, scrollY); }
};

}  // namespace basestest
