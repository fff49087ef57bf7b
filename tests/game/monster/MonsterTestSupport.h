#pragma once
// A monster on a real headless battlefield: generated content, a real store in a fresh
// folder, a fixed clock, a seeded generator, and a Director stepped at a fixed 1/60 s.
// The monster's nodes are placed the way the battlefield manager places them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleState.h"
#include "game/battle/BossAI.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/GameLanguage.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace monstertest {

inline constexpr float kDt = 1.0f / 60.0f;
// 2026-03-05 07:04:09 UTC: single-digit month, day, hour and minute.
inline constexpr int64_t kFixedNow = 1'772'694'249;

// Rounds to the nearest frame. A sum such as 0.3 + 2.0 + 0.1 may give a product just under 144,
// and plain truncation would then lose a frame, which the frame-exact tests would notice. Meant
// for non-negative times.
inline int framesFor(double seconds) { return int(seconds * 60.0 + 0.5); }

class MonsterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(TG_CONTENT_DIR) / "Boss/monster01_idle01.png"))
            GTEST_SKIP() << "generated content missing (build the content target)";
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("TZ", "UTC", 1);
        tzset();
        ASSERT_TRUE(tg::Store::getInstance().open(dir.path()));
        tg::clock::setFixed(double(kFixedNow));
        tg::Director::resetForTests();
        tg::FileUtils::getInstance().setResourceRoot(TG_CONTENT_DIR);
        tg::FileUtils::getInstance().setSearchPaths({});
        GameLanguage::setCode(GameLanguage::kEnglish);
        Util::init();
        tg::random::seed(7);
        delegate = std::make_unique<AppDelegate>();
        game().openedCategories = 1;
        game().bossLevel = 1;
        DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(TutorialStatus::Finished));

        scene = tg::Scene::create();
        field = tg::Layer::create();
        scene->addChild(field.get());
        tg::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        EXPECT_EQ(logs.errors(), 0) << logs.all();
        boss.reset();
        delegate.reset();
        field = nullptr;
        scene = nullptr;
        tg::Director::resetForTests();
        tg::Store::getInstance().clear();
        tg::Store::getInstance().close();
        tg::clock::useSystemTime();
    }

    SaveRecord& game() { return *delegate->getRecord(); }

    // A fresh monster of `level` on the field; `arriving` = the stored "created" flag.
    BossAI& place(int level, bool arriving = false) {
        game().bossLevel = level;
        DataManager::saveData(SaveKey::indexed(SaveKey::MY_BOSS_Created_BY_LEVEL, level), arriving);
        if (!boss) {
            boss = std::make_unique<BossAI>(battle);
            boss->init();
        }
        field->addChild(boss->create(level), Util::LAYER_UI + 400);
        field->addChild(boss->createShadow(level), Util::LAYER_UI);
        field->addChild(boss->createHpBar(level), 250 * game().openedCategories + 1155);
        field->addChild(boss->createShield(level), Util::LAYER_UI + 500);
        boss->PlayIdleAnimation();
        field->addChild(boss->SetUpEnemyAttackMenu(), Util::LAYER_UI + 4655);
        if (arriving) boss->moveToCreatePoint();
        return *boss;
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) tg::Director::getInstance()->step(kDt);
    }
    // Steps until `done` holds (at most `limit` frames); the number of frames stepped.
    template <class F>
    int stepUntil(F done, int limit) {
        int n = 0;
        // The condition is tested before the first step, so one that already holds returns 0. A
        // result equal to the limit can mean that it never held, so callers check the state
        // afterwards.
        while (!done() && n < limit) {
            step(1);
            ++n;
        }
        return n;
    }

    static tg::Touch touchAt(tg::Vec2 at) {
        tg::Touch t;
        t.begin(0, at);
        return t;
    }

    tg::test::LogCapture logs;
    tg::test::TempDir dir;
    std::unique_ptr<AppDelegate> delegate;
    BattleState battle;  // before the monster, which holds it
    std::unique_ptr<BossAI> boss;
    tg::RefPtr<tg::Scene> scene;
    tg::RefPtr<tg::Layer> field;
};

}  // namespace monstertest
