#pragma once
// The forward-base bands on the headless game: a battle layer in a running scene that
// tests step with a fixed dt, frames drawn.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/battle/BattleState.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/battle/Level10.h"
#include "game/core/GameLanguage.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "tests/support/HeadlessGameTest.h"

namespace basestest {

inline constexpr float kFrame = 1.0f / 60;

class BasesTest : public tg::test::HeadlessGameTest {
protected:
    void SetUp() override {
        const std::filesystem::path content(TG_CONTENT_DIR);
        if (!std::filesystem::exists(content / "BG/wall01.png")) GTEST_SKIP() << "no generated content in " << content;
        ASSERT_NO_FATAL_FAILURE(startHeadless({.contentDir = content.string(), .seed = 7, .draw = true}));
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
        stopHeadless();
    }

    static tg::Director* director() { return tg::Director::getInstance(); }

    // Builds band `category` (1..9) on the battle layer, the way the battlefield does.
    ForwardBaseLayer& band(int category) {
        auto& slot = bases[size_t(category - 1)];
        if (!slot) {
            slot = createForwardBaseLayer(category, battle);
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

    // The dialog request the bands recorded since the last call, as the battle scene drains it.
    std::optional<DialogRequest> takeRequest() { return battle.events.take().dialog; }

    void run(float seconds) {
        for (int i = 0, frames = int(seconds / kFrame + 0.5f); i < frames; ++i) director()->step(kFrame);
    }

    tg::RefPtr<tg::Scene> scene;
    tg::RefPtr<tg::Layer> layer;
    BattleState battle;  // before the bands, which hold it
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
