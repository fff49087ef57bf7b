// Creating monsters on a real field: stored types (a later level draws once and keeps it
// across a restart), the walk-in of a new monster with its 4-second follow-up, the
// reloaded monster in place, the tap test on the monster, and the rating and share rewards.
#include "tests/game/monster/MonsterTestSupport.h"

#include "engine/scene/Sprite.h"

namespace monstertest {
namespace {

// storedType() yields -1 when no type was ever saved for the level, so a missing entry can't pass
// for a valid type, which starts at 1.
class CreationTest : public MonsterTest {
protected:
    int storedType(int level) { return DataManager::loadData(SaveKey::indexed(SaveKey::MY_BOSS_TYPE, level), -1); }
};

// The first place() draws a type and stores it, the second must read it back. The ranges checked
// are 1 to 10.
TEST_F(CreationTest, LaterLevelDrawsItsTypeOnceAndKeepsItAfterARestart) {
    place(12);
    const int type = boss->getBossType();
    ASSERT_GE(type, 1);
    ASSERT_LE(type, 10);
    EXPECT_EQ(storedType(12), type);

    // Restart: a new object over the same store, with a generator that would draw another type.
    int seed = 1;
    // Looks for a seed whose first draw differs from the stored type. Without it a second draw
    // could repeat the same type by chance, and the test would pass even if the store were
    // ignored.
    for (;; ++seed) {
        tg::random::seed(seed);
        if (1 + tg::random::lrand48() % 10 != type) break;
    }
    // The check in the loop used up the seed's first number, so seeding again puts the differing
    // draw first in line for place().
    tg::random::seed(seed);
    // Dropping the object makes place() construct a new BossAI, so the type can only survive
    // through the store.
    boss.reset();
    place(12);
    EXPECT_EQ(boss->getBossType(), type);
    EXPECT_EQ(storedType(12), type);
}

TEST_F(CreationTest, TypeFollowsTheLevelUpToElevenWhateverIsStored) {
    // Levels up to 11 take their type from the level, and 11 wraps round to type 1. The 5 planted
    // here must be ignored and overwritten with 1.
    DataManager::saveData(SaveKey::indexed(SaveKey::MY_BOSS_TYPE, 11), 5);
    const std::pair<int, int> levelToType[] = {{1, 1}, {7, 7}, {10, 10}, {11, 1}};
    for (auto [level, type] : levelToType) {
        place(level);
        EXPECT_EQ(boss->getBossType(), type) << "level " << level;
        EXPECT_EQ(storedType(level), type) << "level " << level;
    }
}

TEST_F(CreationTest, NewMonsterWalksInAndFourSecondsLaterAsksForTheRating) {
    place(3, /*arriving=*/true);
    const tg::Vec2 home = boss->getHomePosition();
    EXPECT_EQ(home, tg::Vec2(Util::POINT_CENTER.x, 2 * 250 + 555));
    EXPECT_EQ(boss->getPosition(), home + tg::Vec2(0, 1000));
    // The HP frame also starts 1000 units too high, so taking that off gives the place where it
    // must stand after the walk.
    const tg::Vec2 framePlace = boss->getHpFrame()->getPosition() - tg::Vec2(0, 1000);

    step(framesFor(2));
    EXPECT_EQ(boss->getPosition(), home);
    EXPECT_EQ(boss->getShadowSprite()->getPosition(), home);
    EXPECT_EQ(boss->getHpFrame()->getPosition(), framePlace);

    // The walk used the first 120 frames; the request must come on frame 240 exactly, not on 239.
    step(framesFor(2) - 1);
    EXPECT_FALSE(battle.events.rateAsked);
    step(1);
    EXPECT_TRUE(battle.events.rateAsked);
}

TEST_F(CreationTest, ReloadedMonsterStandsAtHomeAndWanders) {
    place(4);
    EXPECT_EQ(boss->getPosition(), boss->getHomePosition());
    const tg::Vec2 start = boss->getPosition();
    boss->MoveAction();
    step(framesFor(3));
    EXPECT_EQ(boss->getPosition(), start) << "out, wait, and back to where it started";
    EXPECT_EQ(boss->getBossSprite()->getNumberOfRunningActions(), 0u);
}

// The tap is in screen coordinates, so the monster's field position is shifted by the scroll: y
// 1055 with scroll -400 is tapped at 655. The hit box is truncated to whole units and its edge is
// outside: half a unit less than the half width hits, the half width itself misses.
TEST_F(CreationTest, TapOnTheMonsterForTheSpecialUnit) {
    place(3);
    const tg::Vec2 at = boss->getPosition();
    const float scrollY = -400;
    const float halfW = float(int(Util::POINT_SCREEN.x * 0.5f));
    const float halfH = float(int(boss->getBossSprite()->getContentSize().height * 0.5f + 100));
    const float y0 = float(int(at.y + scrollY));
    const float x0 = float(int(at.x));
    const std::pair<tg::Vec2, bool> taps[] = {{{x0, y0}, true},
                                              {{x0 + halfW - 0.5f, y0}, true},
                                              {{x0 + halfW, y0}, false},
                                              {{x0, y0 - halfH + 0.5f}, true},
                                              {{x0, y0 + halfH}, false}};
    for (auto [point, hit] : taps) {
        tg::Touch touch = touchAt(point);
        EXPECT_EQ(boss->onTouchBossForSpecialUnit(&touch, scrollY), hit) << point.x << ", " << point.y;
    }
}

TEST_F(CreationTest, RatingAndShareRewardsAgreeWithTheirFloatingText) {
    place(3);
    boss->PressRateNow();
    EXPECT_EQ(game().score, 200'000);
    // Scores are stored in tenths of a point, while the floating text takes whole points, negated
    // for a payment: 200,000 stored is -20,000 here. Reading the value also clears it, so the
    // share reward below is seen alone.
    EXPECT_EQ(boss->HpChangeByRecoveryOrCannon(), -20'000) << "20,000 points shown for 20,000 paid";
    EXPECT_EQ(DataManager::loadInt64(SaveKey::DATA_SAVE_SCORE, -1), 200'000);

    game().battlePower = 1'000;
    game().morale = 159;  // income factor 1.5
    boss->PressShareAddRecoveryPoint();
    // 1,000 battle power x 1.5 x 1,000 gives 1,500,000 tenths, shown as 150,000 points. Morale 159
    // counts as 1.5, not 1.59.
    EXPECT_EQ(game().score, 200'000 + 1'500'000);
    EXPECT_EQ(boss->HpChangeByRecoveryOrCannon(), -150'000);
    EXPECT_EQ(DataManager::loadInt64(SaveKey::DATA_SAVE_TOTAL_SCORE, -1), 1'700'000);
}

}  // namespace
}  // namespace monstertest
