#pragma once
// The special unit as the battle scene runs it, on the headless game: a stage layer holding
// the camera (GameNode, which builds the battlefield) and the cut-in's overlay at z
// LAYER_PAUSE, with the touch routing of the battle scene. Time advances in frames of
// `dt` (1/60 s unless a test sets another): the Director's step (actions), then the camera's
// update, as the battle scene drives it. The tutorial is over; three bands are open and the third monster (173,760 HP,
// enough to take a hundred strikes) stands at the top.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/battle/BossAI.h"
#include "game/battle/GameNode.h"
#include "game/battle/LayerManager.h"
#include "game/battle/SpecialUnitManager.h"
#include "game/battle/SpecialUnitOpening.h"
#include "game/battle/SuperHero.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "game/services/CommonFunction.h"
#include "tests/support/HeadlessGameTest.h"

namespace herotest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kOpening = 3.8f;

class HeroTest : public tg::test::HeadlessGameTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startStage(false)); }

    void TearDown() override {
        if (listener) tg::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        listener.reset();
        opening.reset();
        camera.reset();
        stage.reset();
        scene.reset();
        stopHeadless();
        CommonFunction::install(nullptr);
    }

    void startStage(bool draw) {
        ASSERT_NO_FATAL_FAILURE(startHeadless({.contentDir = TG_CONTENT_DIR, .draw = draw}));
        SaveRecord& g = game();
        g.openedCategories = 3;
        g.bossLevel = 3;
        g.morale = 100;
        DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(TutorialStatus::Finished));
        AudioManager::saveSoundSettings(true);

        scene = tg::Scene::create();
        stage = tg::Layer::create();
        scene->addChild(stage);
        camera = std::make_unique<GameNode>(modal);
        ASSERT_TRUE(camera->init());
        stage->addChild(camera->getRoot(), Util::LAYER_BG);
        opening = std::make_unique<SpecialUnitOpening>();
        ASSERT_TRUE(opening->init());
        stage->addChild(opening->getRoot(), Util::LAYER_PAUSE);

        listener = tg::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](tg::Touch* t, tg::Event* e) { return camera->onTouchBegan(t, e); };
        listener->onTouchEnded = [this](tg::Touch* t, tg::Event* e) { camera->onTouchEnded(t, e); };
        tg::Director* director = tg::Director::getInstance();
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, stage.get());
        director->runWithScene(scene);
        director->step(0);
    }

    // One frame, as the battle scene runs it.
    void frame() {
        tg::Director::getInstance()->step(dt);
        camera->setTouchEnable(!modal.isHeld());
        camera->update(dt);
    }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    void runSeconds(float seconds) { runFrames(int(std::lround(seconds / dt))); }

    // The special-unit button's two calls.
    void callHero() {
        opening->startOpening(0);
        manager().addSpUnit(0, opening->getOpeningUseTime());
    }

    // A finger down and up on the monster in one frame's gap, through the dispatcher.
    void tapMonster() { tapAt(boss().getPosition() + tg::Vec2{0, camera->GetOffsetY()}); }
    void tapAt(tg::Vec2 at) {
        tg::EventDispatcher* d = tg::Director::getInstance()->getEventDispatcher();
        d->dispatchTouchBegan(0, at);
        d->dispatchTouchEnded(0, at);
    }

    // Frames until the hero reaches `state`, at most `limit` seconds; false when it never does.
    bool runUntilState(int state, float limit = 20) {
        for (int i = 0; i < int(limit / dt); ++i) {
            if (hero().getHeroState() == state) return true;
            frame();
        }
        return hero().getHeroState() == state;
    }

    LayerManager& manager() { return *camera->getLayerManager(); }
    BossAI& boss() { return *manager().getBoss(); }
    SpecialUnitManager& units() { return *manager().getSpUnitManager(); }
    SuperHero& hero() { return *units().getHero(); }

    float dt = kFrame;  // the frame time
    tg::RefPtr<tg::Scene> scene;
    tg::RefPtr<tg::Layer> stage;
    ModalStack modal;  // the battle scene's, which this fixture stands in for
    std::unique_ptr<GameNode> camera;
    std::unique_ptr<SpecialUnitOpening> opening;
    tg::RefPtr<tg::EventListenerTouchOneByOne> listener;
};

}  // namespace herotest
