#pragma once
// A real battlefield on the headless game, with the battlefield manager built on a layer
// of the running scene. Time advances in fixed frames of 1/60 s: the Director's step
// (actions), then the manager's update with the dialog request drained, as the battle
// scene and the camera do (the other events stay for the tests to read).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/battle/BossAI.h"
#include "game/battle/CharAI.h"
#include "game/battle/LayerManager.h"
#include "game/core/DataManager.h"
#include "game/core/ModalStack.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "tests/support/HeadlessGameTest.h"

namespace battletest {

inline constexpr float kFrame = 1.0f / 60.0f;

class BattleTest : public tg::test::HeadlessGameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startHeadless({.contentDir = TG_CONTENT_DIR}));
        SaveRecord& g = game();
        g.openedCategories = 1;
        g.bossLevel = 1;
        g.morale = 100;
        scene = tg::Scene::create();
        layer = tg::Layer::create();
        scene->addChild(layer);
        tg::Director* director = tg::Director::getInstance();
        director->runWithScene(scene);
        director->step(0);
    }

    void TearDown() override {
        manager.reset();
        scene.reset();
        layer.reset();
        stopHeadless();
    }

    static void setTutorialStatus(TutorialStatus s) {
        DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(s));
    }

    // Stores the bases (and the record's copy) before the field is built from them.
    void setBases(int category, int count) {
        game().baseCount[size_t(category)] = count;
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, category), count);
    }

    void build() {
        manager = LayerManager::create(modal);
        ASSERT_TRUE(manager);
        manager->addLayerByScene(layer.get());
    }

    // One frame: actions first, then the battlefield, as the camera drives it.
    void frame() {
        tg::Director::getInstance()->step(kFrame);
        manager->update(kFrame, std::exchange(manager->state().events.dialog, std::nullopt));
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

    ModalStack modal;  // the battle scene's, which this fixture stands in for
    tg::RefPtr<tg::Scene> scene;
    tg::RefPtr<tg::Layer> layer;
    tg::RefPtr<LayerManager> manager;
};

}  // namespace battletest
