// Hit points on a real field: regeneration every 5 s on the HP bar's timer (gated by the
// tutorial, shown even at full HP), and the kill chance that pauses it for 30 s.
#include "tests/game/monster/MonsterTestSupport.h"

#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace monstertest {
namespace {

class HitPointsTest : public MonsterTest {
protected:
    int64_t storedHp(int level) {
        return DataManager::loadInt64(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, level), -1);
    }
    // The floating gain figures now in the HP frame.
    std::vector<std::string> floatingFigures() {
        std::vector<std::string> out;
        for (const auto& child : boss->getHpFrame()->getChildren())
            if (auto* strip = dynamic_cast<tg::LabelAtlas*>(child.get())) out.push_back(strip->getString());
        return out;
    }
    bool killChanceShown() { return boss->getKillChanceSprite()->isVisible(); }
};

TEST_F(HitPointsTest, RegeneratesEveryFiveSecondsOnceTheTutorialAllows) {
    DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(TutorialStatus::FirstAttack));
    place(3);  // 173,760 HP, regeneration 100
    const int64_t full = 1'737'600;
    ASSERT_EQ(boss->NowBossMaxHp(), full);
    boss->getAttack(50'000);

    step(framesFor(5));
    EXPECT_EQ(boss->NowBossHp(), full - 50'000) << "no regeneration below tutorial status 3";
    DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(TutorialStatus::CannonIntro));

    step(framesFor(5) - 1);
    EXPECT_EQ(boss->NowBossHp(), full - 50'000);
    step(1);
    EXPECT_EQ(boss->NowBossHp(), full - 49'000);
    EXPECT_EQ(storedHp(3), full - 49'000);
    EXPECT_EQ(DataManager::loadInt64(SaveKey::MY_BOSS_HP_RECOVER_TIME, -1), 100);
    EXPECT_EQ(boss->getHpValueLabel()->getString(), "168,860");
    EXPECT_EQ(boss->HpChangeByRecoveryOrCannon(), 100);
    EXPECT_EQ(boss->HpChangeByRecoveryOrCannon(), 0);
    EXPECT_EQ(floatingFigures(), std::vector<std::string>{"/100"});

    step(framesFor(1));
    EXPECT_TRUE(floatingFigures().empty()) << "the gain floats up, fades and goes";
    step(framesFor(4));
    EXPECT_EQ(boss->NowBossHp(), full - 48'000);
}

TEST_F(HitPointsTest, RegenerationAtFullHpStillShowsTheGain) {
    place(3);
    step(framesFor(5));
    EXPECT_EQ(boss->NowBossHp(), boss->NowBossMaxHp());
    EXPECT_EQ(boss->HpChangeByRecoveryOrCannon(), 100);
    EXPECT_EQ(floatingFigures(), std::vector<std::string>{"/100"});
    EXPECT_FLOAT_EQ(boss->getHpBar()->getPercentage(), 100.0f);
}

TEST_F(HitPointsTest, LastPointStartsTheKillChanceAndThirtySecondsLaterItRegenerates) {
    DataManager::saveData(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, 2), "15");
    place(2);  // regeneration 25
    ASSERT_EQ(boss->NowBossHp(), 15);
    EXPECT_FALSE(killChanceShown());

    boss->getAttack(10);
    EXPECT_EQ(boss->NowBossHp(), 0) << "15 - 10 tenths is below one point: 0, not 5";
    EXPECT_TRUE(killChanceShown());
    EXPECT_TRUE(boss->getKillTextLabel()->isVisible());
    EXPECT_FALSE(boss->getHpValueLabel()->isVisible());
    EXPECT_FLOAT_EQ(boss->getHpBar()->getPercentage(), 0.0f);

    boss->getAttack(100);
    EXPECT_EQ(boss->NowBossHp(), 0) << "only the cannon finishes the monster";

    step(framesFor(30) - 1);
    EXPECT_EQ(boss->NowBossHp(), 0) << "regeneration pauses for the whole kill chance";
    step(1);
    EXPECT_EQ(boss->NowBossHp(), 250);
    EXPECT_EQ(boss->HpChangeByRecoveryOrCannon(), 25);
    EXPECT_TRUE(killChanceShown()) << "the kill chance ends with the next hit";

    boss->getAttack(1);
    EXPECT_EQ(boss->NowBossHp(), 249);
    EXPECT_FALSE(killChanceShown());
    EXPECT_TRUE(boss->getHpValueLabel()->isVisible());
    EXPECT_EQ(boss->getHpValueLabel()->getString(), "24");

    step(framesFor(5));
    EXPECT_EQ(boss->NowBossHp(), 499) << "the five-second ticks are back";
}

// A monster that comes back at 0 hit points (stored during its kill chance, or left there
// by the time-away credit) is in its kill chance: banner and hint shown, and 30 s for the
// cannon before it regenerates, not the usual 5.
TEST_F(HitPointsTest, AMonsterBackAtZeroHitPointsIsInItsKillChance) {
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored at 0" : "set to 0 by the time-away credit");
        DataManager::saveData(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, 2), stored ? "0" : "105600");
        place(2);  // regeneration 25
        if (!stored) boss->setBossHp(0);
        ASSERT_EQ(boss->NowBossHp(), 0);
        EXPECT_TRUE(killChanceShown());
        EXPECT_TRUE(boss->getKillTextLabel()->isVisible());
        step(framesFor(30) - 1);
        EXPECT_EQ(boss->NowBossHp(), 0);
        step(1);
        EXPECT_EQ(boss->NowBossHp(), 250);
    }
}

}  // namespace
}  // namespace monstertest
