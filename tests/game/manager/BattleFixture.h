#pragma once
// A real battlefield, headless: SDL offscreen with the software renderer, the generated
// pictures, a real store in a fresh folder, a fixed clock, a seeded generator, and the
// battlefield manager built on a layer of the running scene. Time advances in fixed frames
// of 1/60 s: the Director's step (actions), then the manager's update, as the camera does.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/Platform.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/battle/BossAI.h"
#include "game/battle/CharAI.h"
#include "game/battle/LayerManager.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/SaveKeys.h"
#include "game/core/Util.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace battletest {

inline constexpr float kFrame = 1.0f / 60.0f;

inline tg::sdl::Platform& headlessPlatform() {
    static std::unique_ptr<tg::sdl::Platform> platform = [] {
        auto p = tg::sdl::Platform::create({.title = "battle test", .width = 640, .height = 960, .headless = true});
        if (!p) std::abort();  // nothing below can run without a renderer
        return p;
    }();
    return *platform;
}

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        tg::sdl::Platform& platform = headlessPlatform();
        tg::Director::resetForTests();
        tg::Director* director = tg::Director::getInstance();
        director->setRenderer(&platform.renderer());
        director->setDrawEnabled(false);  // logic only; nothing here looks at pixels
        director->setDesignResolutionSize(640, 960, tg::ResolutionPolicy::FixedWidth);
        platform.applyResolutionPolicy();
        tg::FileUtils& files = tg::FileUtils::getInstance();
        files.setResourceRoot(std::filesystem::path(TG_CONTENT_DIR).parent_path().string());
        files.setSearchPaths({"hd"});
        files.setWritablePath(dir.file("save"));
        files.purgeCachedEntries();
        ASSERT_TRUE(tg::Store::getInstance().open(dir.path()));
        tg::clock::setFixed(1'700'000'000.0);
        app = std::make_unique<AppDelegate>();
        Util::init();            // seeds the generator from the clock ...
        tg::random::seed(20261223);  // ... so seed it afterwards
        Game& g = game();
        g.openedCategories = 1;
        g.bossLevel = 1;
        g.morale = 100;
        g.cannonGaugeIndex = 1;
        g.regularFont = "fonts/AGENCYR.TTF";
        g.boldFont = "fonts/AGENCYB.TTF";
        g.displayFont = "fonts/Neoterique.ttf";
        scene = tg::Scene::create();
        layer = tg::Layer::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        director->step(0);
    }

    void TearDown() override {
        manager.reset();
        scene.reset();
        layer.reset();
        tg::Director::resetForTests();
        app.reset();
        tg::Store::getInstance().clear();
        tg::Store::getInstance().close();
        tg::clock::useSystemTime();
    }

    Game& game() { return *app->getGame(); }
    static void setTutorialStatus(int s) { DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, s); }

    // Stores the bases (and the record's copy) before the field is built from them.
    void setBases(int category, int count) {
        game().baseCount[size_t(category)] = count;
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, category), count);
    }

    void build() {
        manager = LayerManager::create();
        ASSERT_TRUE(manager);
        manager->addLayerByScene(layer.get());
    }

    // One frame: actions first, then the battlefield, as the camera drives it.
    void frame() {
        tg::Director::getInstance()->step(kFrame);
        manager->update(kFrame);
    }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    void runSeconds(float seconds) { runFrames(int(std::lround(seconds / kFrame))); }

    BossAI& boss() { return *manager->getBoss(); }

    int activeSoldiers() const {
        int n = 0;
        for (auto& s : manager->getSoldiers()) n += s->state != CharAI::kFree;
        return n;
    }

    tg::test::LogCapture logs;
    tg::test::TempDir dir;
    std::unique_ptr<AppDelegate> app;
    tg::RefPtr<tg::Scene> scene;
    tg::RefPtr<tg::Layer> layer;
    tg::RefPtr<LayerManager> manager;
};

}  // namespace battletest
