#pragma once
// The mother base on the headless game, on a battle layer in a running scene. Every
// frame the scene calls the mother base's update, as the battlefield does, after a
// stand-in for the battle scene that clears the fire request (counting it) once its
// cut-in would be done.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "game/battle/BattleState.h"
#include "game/battle/MainLayer.h"
#include "game/core/DataManager.h"
#include "game/core/GameLanguage.h"
#include "game/core/ModalStack.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "tests/support/HeadlessGameTest.h"

namespace cannontest {

// 1/100 s frames: the cannon's times (0.05 s steps) fall on frame boundaries.
inline constexpr float kFrame = 0.01f;

class CannonTest : public tg::test::HeadlessGameTest {
protected:
    void SetUp() override {
        const std::filesystem::path content(TG_CONTENT_DIR);
        if (!std::filesystem::exists(content / "MotherBase/mother_base01_idle01.png"))
            GTEST_SKIP() << "no generated content in " << content;
        ASSERT_NO_FATAL_FAILURE(startHeadless({.contentDir = content.string(), .seed = 11}));
        game().openedCategories = 10;
        scene = tg::Scene::create();
        layer = tg::Layer::create();
        scene->addChild(layer);
        layer->schedule([this](float dt) { frame(dt); }, 0, "battlefield");
        director()->runWithScene(scene);
        director()->step(kFrame);
    }
    void TearDown() override {
        mother.reset();
        layer.reset();
        scene.reset();
        stopHeadless();
    }

    static tg::Director* director() { return tg::Director::getInstance(); }

    // Builds band 0 in `language` (its labels in that language's fonts).
    MainLayer& build(int language = GameLanguage::kEnglish) {
        GameLanguage::setCode(language);
        mother = std::make_unique<MainLayer>(modal, battle);
        EXPECT_TRUE(mother->init(layer.get(), 0));
        return *mother;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->step(kFrame);
    }
    void run(float seconds) { step(int(seconds / kFrame + 0.5f)); }

    // A finger on the base's tap area through the real dispatcher, then one frame.
    void tap() {
        const tg::Vec2 at = mother->getCannonButton()->convertToWorldSpace(
            {mother->getCannonButton()->getContentSize().width / 2, mother->getCannonButton()->getContentSize().height / 2});
        director()->getEventDispatcher()->dispatchTouchBegan(0, at);
        director()->getEventDispatcher()->dispatchTouchEnded(0, at);
        step();
    }
    void taps(int n) {
        for (int i = 0; i < n; ++i) tap();
    }

    // Runs until the cannon state changes (at most `limit` seconds); the seconds it took.
    float untilStateChanges(float limit = 10) {
        const int from = mother->getCannonState();
        for (int i = 1; i <= int(limit / kFrame + 0.5f); ++i) {
            step();
            if (mother->getCannonState() != from) return float(i) * kFrame;
        }
        return -1;
    }

    ModalStack modal;  // the battle scene's, which this fixture stands in for
    tg::RefPtr<tg::Scene> scene;
    tg::RefPtr<tg::Layer> layer;
    BattleState battle;  // before the base, which holds it
    std::unique_ptr<MainLayer> mother;
    int fireRequests = 0;        // how often the stand-in scene saw cannonFireRequested
    bool holdFireRequest = false;  // true: the cut-in is still playing

private:
    void frame(float dt) {
        if (battle.cannonFireRequested && !holdFireRequest) {
            ++fireRequests;
            battle.cannonFireRequested = false;
        }
        if (mother) mother->update(dt);
    }
};

}  // namespace cannontest
