// The super hero on the battlefield: its time line, which taps strike, the poses, following
// a wandering monster, the final blow's numbers, the camera held at the monster, and the
// monster surviving it all.
#include "tests/game/hero/HeroFixture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/battle/SuperHeroRules.h"
#include "game/services/CommonFunction.h"

namespace herotest {
namespace {

struct Change {
    int state;
    float at;  // seconds after the button
};

// States by time: appearing until the cut-in and the 0.6 s entrance are over, the 1.2 s
// dash, waiting until 3.8 + 10 s, the 1.2 s move, the blow (damage 1.2 s in), finished
// 2.2 s in and idle 2.4 s in. In use from the button until the hero has finished.
class TimeLine : public HeroTest, public testing::WithParamInterface<float> {};

// The same at any frame rate: the chains carry their leftover time and the unit's clocks
// take the frame time as an argument.
TEST_P(TimeLine, FromTheButtonToTheExit) {
    dt = GetParam();
    camera->moveToTop();
    runSeconds(1);
    callHero();
    EXPECT_TRUE(units().checkUsingSpUnit());
    EXPECT_EQ(hero().getHeroState(), SuperHero::kAppearing);

    std::vector<Change> seen;
    float blowAt = -1;
    float freeAt = -1;
    for (int i = 1; i <= int(19.0f / dt); ++i) {
        const int64_t before = boss().NowBossHp();
        frame();
        const float t = float(i) * dt;
        if (seen.empty() || seen.back().state != hero().getHeroState()) seen.push_back({hero().getHeroState(), t});
        // No strikes here: only the blow hurts by a strike or more (the field ticks far less).
        if (before - boss().NowBossHp() >= 10 * units().getSpUnitAttackScore() && blowAt < 0) blowAt = t;
        if (!units().checkUsingSpUnit() && freeAt < 0) freeAt = t;
    }
    const std::vector<Change> expected{{SuperHero::kAppearing, 0.0f}, {SuperHero::kDashing, 4.4f},
                                       {SuperHero::kWaiting, 5.6f},   {SuperHero::kFinalMove, 13.8f},
                                       {SuperHero::kFinalBlow, 15.0f}, {SuperHero::kFinished, 17.2f},
                                       {SuperHero::kIdle, 17.4f}};
    // A state's end is seen by the frame that passes it; the unit's clock notices time-up on
    // the frame after it runs out, after summing 13.8 s of frames in single precision.
    const float slack = 3 * dt + 1e-4f;
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(seen[k].state, expected[k].state);
        EXPECT_NEAR(seen[k].at, expected[k].at, slack);
    }
    EXPECT_NEAR(blowAt, 16.2f, slack);
    EXPECT_NEAR(freeAt, 17.2f, slack);
    EXPECT_TRUE(manager().state().events.musicRestart);
    // Everything of the unit is gone again.
    EXPECT_EQ(hero().getHeroSprite()->getParent(), nullptr);
    EXPECT_EQ(hero().getHitCountFrame()->getParent(), nullptr);
    EXPECT_EQ(hero().getEffectCount(), 0u);
    EXPECT_EQ(hero().getRoot()->getChildrenCount(), 1u);  // the counter's node only
    EXPECT_EQ(hero().getUiNode()->getChildrenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TimeLine, testing::Values(1.0f / 30, 1.0f / 60, 1.0f / 144));

// While the unit is in use the view stays at the top and every camera move is refused;
// afterwards the camera moves again.
TEST_F(HeroTest, CameraHeldAtTheMonsterWhileInUse) {
    callHero();
    frame();
    const float top = camera->GetMinOffsetY();
    EXPECT_FLOAT_EQ(camera->GetOffsetY(), top);
    EXPECT_FALSE(camera->getScrollView()->isTouchEnabled());
    // Tried while the hero appears, waits, moves for the blow and strikes it.
    for (int state : {SuperHero::kAppearing, SuperHero::kWaiting, SuperHero::kFinalMove, SuperHero::kFinalBlow}) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(runUntilState(state));
        camera->moveToBottom();
        camera->movetoEmemy();
        runSeconds(0.3f);
        EXPECT_FLOAT_EQ(camera->GetOffsetY(), top);
        EXPECT_EQ(camera->getEnemyScrollMode(), 0);
    }
    ASSERT_TRUE(runUntilState(SuperHero::kIdle));
    ASSERT_FALSE(units().checkUsingSpUnit());
    frame();
    camera->moveToBottom();
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(camera->GetOffsetY(), 0);
    EXPECT_TRUE(camera->getScrollView()->isTouchEnabled());
}

// A tap strikes only while the hero waits or strikes: before it has arrived and during the
// final blow the counter stays and the monster is not hurt.
TEST_F(HeroTest, TapsCountOnlyWhileTheHeroWaitsOrStrikes) {
    callHero();
    const int64_t strike = units().getSpUnitAttackScore();
    ASSERT_GT(strike, 0);
    struct Probe {
        int state;
        bool strikes;
    };
    int expectedCombo = 0;
    for (const Probe p : {Probe{SuperHero::kAppearing, false}, Probe{SuperHero::kDashing, false},
                          Probe{SuperHero::kWaiting, true}, Probe{SuperHero::kStriking, true},
                          Probe{SuperHero::kFinalMove, false}, Probe{SuperHero::kFinalBlow, false},
                          Probe{SuperHero::kFinished, false}}) {
        SCOPED_TRACE(p.state);
        ASSERT_TRUE(runUntilState(p.state));
        const int64_t hp = boss().NowBossHp();
        const int64_t score = game().score;
        tapMonster();
        if (p.strikes) ++expectedCombo;
        EXPECT_EQ(units().getSpUnitCombo(), expectedCombo + (p.state >= SuperHero::kFinalMove ? 1 : 0));
        EXPECT_EQ(boss().NowBossHp(), p.strikes ? hp - 10 * strike : hp);
        EXPECT_EQ(game().score, score);  // strikes pay nothing
    }
}

// Seeded: over many strikes the pose never follows itself, all seven appear, pose 7 (the
// dash through the monster) moves the hero to the other side and the others keep it.
TEST_F(HeroTest, PosesNeverRepeatAndTheDashChangesSides) {
    callHero();
    ASSERT_TRUE(runUntilState(SuperHero::kWaiting));
    std::vector<int> poses;
    std::vector<bool> sidesAfter;
    int dashesChecked = 0;
    while (units().isActive() && units().getTimeLeft() > 0.7f) {
        const bool sideBefore = hero().getSide();
        tapMonster();
        poses.push_back(hero().getLastPose());
        EXPECT_EQ(hero().getSide() != sideBefore, poses.back() == hero::kDashPose) << "strike " << poses.size();
        if (poses.back() == hero::kDashPose && dashesChecked < 3) {
            // Back to waiting 0.5 s later, on the new side, facing the monster.
            runSeconds(0.55f);
            ASSERT_EQ(hero().getHeroState(), SuperHero::kWaiting);
            const float x = hero().getHeroSprite()->getPositionX();
            const float monster = hero().getBossPoint().x;
            EXPECT_EQ(x > monster, hero().getSide());
            EXPECT_FLOAT_EQ(hero().getHeroSprite()->getScaleX(), hero().getSide() ? 1.0f : -1.0f);
            ++dashesChecked;
        } else {
            runFrames(2);
        }
    }
    ASSERT_GT(poses.size(), 50u);
    std::set<int> kinds(poses.begin(), poses.end());
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    for (size_t i = 1; i < poses.size(); ++i) EXPECT_NE(poses[i], poses[i - 1]) << "strike " << i;
    EXPECT_EQ(dashesChecked, 3);
    EXPECT_EQ(units().getSpUnitCombo(), int(poses.size()));
    EXPECT_EQ(hero().getHitCountLabel()->getString(), std::to_string(poses.size()));
}

// The monster wanders: the hero and its effects move with it, the hit counter stays put.
TEST_F(HeroTest, WanderingMonsterCarriesTheHeroWhileTheCounterStays) {
    callHero();
    ASSERT_TRUE(runUntilState(SuperHero::kWaiting));
    tapMonster();
    runSeconds(0.6f);  // the counter has slid in; the hero waits again
    ASSERT_EQ(hero().getHeroState(), SuperHero::kWaiting);
    const tg::Sprite* counter = hero().getHitCountFrame();
    const tg::Vec2 counterAt = counter->convertToWorldSpace({0, 0});
    const tg::Node* root = hero().getRoot();
    const tg::Vec2 heroFromMonster = hero().getHeroSprite()->convertToWorldSpace({0, 0}) -
                                     boss().getBossSprite()->getParent()->convertToWorldSpace(boss().getPosition());
    float farthest = 0;
    while (units().getTimeLeft() > 0.2f) {
        frame();
        const tg::Vec2 moved = boss().getPosition() - hero().getBossPoint();
        farthest = std::max(farthest, std::hypot(moved.x, moved.y));
        EXPECT_FLOAT_EQ(root->getPositionX(), moved.x);
        EXPECT_FLOAT_EQ(root->getPositionY(), moved.y);
        const tg::Vec2 c = counter->convertToWorldSpace({0, 0});
        EXPECT_NEAR(c.x, counterAt.x, 1e-3);
        EXPECT_NEAR(c.y, counterAt.y, 1e-3);
        const tg::Vec2 h = hero().getHeroSprite()->convertToWorldSpace({0, 0}) -
                           boss().getBossSprite()->getParent()->convertToWorldSpace(boss().getPosition());
        EXPECT_NEAR(h.x, heroFromMonster.x, 1e-2);
        EXPECT_NEAR(h.y, heroFromMonster.y, 1e-2);
    }
    EXPECT_GT(farthest, 5.0f);  // the monster did wander
}

// Neither strikes nor the final blow finish the monster: its hit points stop at 0 and it
// waits for the mega cannon.
TEST_F(HeroTest, NeitherStrikesNorTheFinalBlowKillTheMonster) {
    callHero();
    ASSERT_TRUE(runUntilState(SuperHero::kWaiting));
    boss().setBossHp(10 * units().getSpUnitAttackScore() * 3 / 2);  // one and a half strikes
    tapMonster();
    EXPECT_GT(boss().NowBossHp(), 0);
    runFrames(2);
    tapMonster();
    EXPECT_EQ(boss().NowBossHp(), 0);
    for (int i = 0; i < 20; ++i) {
        runFrames(2);
        tapMonster();
    }
    ASSERT_TRUE(runUntilState(SuperHero::kIdle));
    EXPECT_EQ(boss().NowBossHp(), 0);
    EXPECT_FALSE(boss().checkBossDead());
    EXPECT_FALSE(manager().bossKilled);
    EXPECT_EQ(game().bossLevel, 3);
    EXPECT_TRUE(boss().getKillChanceSprite()->isVisible());
}

class TabletBridge : public CommonFunction {
public:
    bool isTablet() override { return true; }
};

// The counter waits just outside the right edge, above the top band's floor (70 higher on
// tablets), and slides in to the right of centre on the first strike.
TEST_F(HeroTest, HitCounterSlidesInOnTheFirstStrike) {
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet);
        if (tablet) CommonFunction::install(std::make_unique<TabletBridge>());
        callHero();
        const tg::Sprite* counter = hero().getHitCountFrame();
        const float floor = float(game().openedCategories) * 250 + 405 + (tablet ? 70 : 0);
        EXPECT_FLOAT_EQ(counter->getPositionY(), floor);
        EXPECT_FLOAT_EQ(counter->getPositionX(), Util::POINT_SCREEN.x + counter->getContentSize().width / 2);
        EXPECT_EQ(counter->getOpacity(), 0);
        ASSERT_TRUE(runUntilState(SuperHero::kWaiting));
        tapMonster();
        EXPECT_EQ(counter->getOpacity(), 255);
        runSeconds(0.35f);
        EXPECT_FLOAT_EQ(counter->getPositionX(), Util::POINT_CENTER.x + 30);
        EXPECT_FLOAT_EQ(counter->getPositionY(), floor);
        EXPECT_EQ(hero().getHitCountLabel()->getString(), "1");
        ASSERT_TRUE(runUntilState(SuperHero::kIdle));
    }
}

struct BlowCase {
    int taps;
    int combo;
    int64_t damage;  // with morale 0 a strike is 50
};

class FinalBlowOnTheField : public HeroTest, public testing::WithParamInterface<BlowCase> {};

// The final blow deals and pays D = trunc(float(s × n) × (n / 100 + 1)) shown points, on
// the frame it lands; the strikes before it hurt by s each and pay nothing. Morale 0 stops
// the field's own income and damage, so the deltas are the hero's alone.
TEST_P(FinalBlowOnTheField, DealsAndPaysTheBlowOnce) {
    const BlowCase c = GetParam();
    game().morale = 0;
    callHero();
    ASSERT_EQ(units().getSpUnitAttackScore(), 50);
    ASSERT_TRUE(runUntilState(SuperHero::kWaiting));
    const int64_t hpBefore = boss().NowBossHp();
    const int64_t scoreBefore = game().score;
    for (int i = 0; i < c.taps; ++i) {
        tapMonster();
        if (i % 2 == 1) frame();
    }
    EXPECT_EQ(boss().NowBossHp(), hpBefore - 10 * 50 * c.taps);
    EXPECT_EQ(game().score, scoreBefore);
    ASSERT_TRUE(runUntilState(SuperHero::kFinalBlow));
    int blows = 0;
    while (hero().getHeroState() == SuperHero::kFinalBlow) {
        const int64_t hp = boss().NowBossHp();
        const int64_t score = game().score;
        frame();
        if (game().score == score) {
            EXPECT_EQ(boss().NowBossHp(), hp);
            continue;
        }
        ++blows;
        EXPECT_EQ(units().getSpUnitCombo(), c.combo);
        EXPECT_EQ(hero().getHitCountLabel()->getString(), std::to_string(c.combo));
        EXPECT_EQ(hp - boss().NowBossHp(), 10 * c.damage);
        EXPECT_EQ(game().score - score, 10 * c.damage);
    }
    EXPECT_EQ(blows, 1);
    EXPECT_TRUE(logs.contains("special unit pays " + std::to_string(c.damage) + " points"));
}

INSTANTIATE_TEST_SUITE_P(Taps, FinalBlowOnTheField,
                         testing::Values(BlowCase{0, 1, 50}, BlowCase{7, 8, 432}, BlowCase{100, 101, 10150}));

}  // namespace
}  // namespace herotest
