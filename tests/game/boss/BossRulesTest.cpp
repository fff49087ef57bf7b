// Damage and the kill chance, regeneration, rewards, fireball flight and interception.
#include "game/battle/BossStats.h"
#include "game/battle/catalogue/BossRules.h"
#include "game/core/Saturate.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// These are table tests of plain functions that take numbers and return numbers, so no game or
// scene is started. Hit points and scores are held in tenths of a point, while regeneration and
// the displayed gains are in whole points, and many rows turn on that factor of ten. Other rows
// push the largest and smallest 64-bit values through to show that results stop at the limit
// instead of wrapping round.
TEST(BossDamage, KillChanceBelowOnePoint) {
    struct Case {
        int64_t hp;
        int64_t damage;
        bool killedByCannon;
        int64_t hpAfter;
        bool applied;
        bool killChance;
    };
    // What is left after a hit is compared with 10 tenths. 20 - 10 leaves exactly 10 and stays,
    // while 15 - 10 leaves 5, which becomes 0 and gives the kill chance. A boss already killed by
    // the cannon takes no damage.
    const Case cases[] = {
        {15, 10, false, 0, true, true},   // 15 → 5 tenths gives 0, not 5
        {100, 50, false, 50, true, false},
        {20, 10, false, 10, true, false},  // exactly one point stays
        {9, 5, false, 9, false, false},    // at zero shown HP nothing lands
        {500, 10, true, 500, false, false},
        {kInt64Max, kInt64Max, false, 0, true, true},
        {100, kInt64Min, false, kInt64Max, true, false},  // no wrap-around on bad input
    };
    for (const auto& c : cases) {
        const boss::DamageResult result = boss::applyDamage(c.hp, c.damage, c.killedByCannon);
        EXPECT_EQ(result.hpTenths, c.hpAfter) << c.hp << " - " << c.damage;
        EXPECT_EQ(result.applied, c.applied) << c.hp << " - " << c.damage;
        EXPECT_EQ(result.killChance, c.killChance) << c.hp << " - " << c.damage;
    }
}

TEST(BossRegeneration, AddsTenTimesRUpToTheMaximum) {
    struct Case {
        int64_t hp;
        int64_t maxHp;
        int64_t regeneration;
        int64_t hpAfter;
    };
    // Regeneration is in points and hit points are in tenths, so 25 adds 250: 1000 becomes 1250.
    // The last row would overflow when multiplied by ten and ends at the maximum instead.
    const Case cases[] = {
        {1000, 105600, 25, 1250},
        {105400, 105600, 25, 105600},  // 10,540 + 25 > 10,560: full
        {105350, 105600, 25, 105600},  // 10,535 + 25 = 10,560: + 250 lands exactly on full
        {105600, 105600, 25, 105600},  // at full it stays full
        {0, 30, 0, 0},                 // level 1 does not regenerate
        {0, kInt64Max, kInt64Max, kInt64Max},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(boss::regenerate(c.hp, c.maxHp, c.regeneration), c.hpAfter) << c.hp << " + " << c.regeneration;
    }
    const boss::LevelStats at400 = boss::levelStats(400);
    // At level 400 a single step fills the boss up from almost nothing.
    EXPECT_EQ(boss::regenerate(5, at400.maxHpTenths, at400.regeneration), at400.maxHpTenths);
}

TEST(BossRewards, ScoreInTenthsAndShownGain) {
    struct Case {
        boss::Reward reward;
        int64_t scoreTenths;
        int64_t pendingChange;
    };
    // The pending change is the gain in points with its sign turned: 2500 tenths are 250 points,
    // so -250. In the last three rows both values stop at the limit, so the change is no longer a
    // tenth of the score.
    const Case cases[] = {
        {boss::fireballShotDownReward(boss::levelStats(1).regeneration), 0, 0},
        {boss::fireballShotDownReward(25), 2500, -250},
        {boss::killReward(boss::levelStats(1).killBonus), 1000, -100},
        {boss::cannonHitReward(5000), 50000, -5000},
        {boss::rateReward(), 200000, -20000},
        {boss::shareReward(1000, 100), 1000000, -100000},  // 100 s of 1,000 per second
        {boss::shareReward(1000, 159), 1500000, -150000},  // morale 159 counts as 1.5
        {boss::fireballShotDownReward(kInt64Max), kInt64Max, -kInt64Max},
        {boss::killReward(boss::levelStats(1000).killBonus), kInt64Max, -kInt64Max},
        {boss::shareReward(kInt64Max, 100), kInt64Max, -kInt64Max},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.reward.scoreTenths, c.scoreTenths);
        EXPECT_EQ(c.reward.pendingChange, c.pendingChange);
    }
}

TEST(Fireball, FlightTimeFallsThreeSecondsPerBand) {
    struct Case {
        int opened;
        int category;
        float seconds;
    };
    // The time is 2 + 3 * (opened - category) seconds, so ten bands and category 1 give 2 + 27 =
    // 29. For a category above the opened ones the sum is negative, 2 - 6 = -4, and becomes 0.
    const Case cases[] = {{1, 1, 2.0f}, {2, 1, 5.0f}, {2, 2, 2.0f}, {5, 3, 8.0f},
                          {10, 1, 29.0f}, {10, 9, 5.0f}, {1, 3, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(boss::fireballFlightTime(c.opened, c.category), c.seconds)
            << c.opened << " bands, category " << c.category;
    }
}

TEST(Fireball, ShotDownOnlyWhileAtLeast126Above) {
    struct Case {
        float target;
        float fireball;
        bool canShoot;
    };
    const Case cases[] = {{1200, 1326, true}, {1200, 1325.9f, false}, {1200, 1500, true},
                          {1200, 1200, false}, {1200, 1100, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(boss::canShootDown(c.target, c.fireball), c.canShoot) << c.fireball << " over " << c.target;
    }
    // Both leads equal target minus fireball divided by 18: -126 / 18 = -7 and 180 / 18 = 10. The
    // sign tells which of the two is higher.
    EXPECT_EQ(boss::interceptionLead(1200, 1326), -7);
    EXPECT_EQ(boss::interceptionLead(300, 120), 10);
}

TEST(Fireball, TargetAndCameraPoint) {
    // The target starts 150 left of the centre, and the last argument adds 0 to 299, so 300 wraps
    // back to 170. The height is 450 plus 250 per category.
    EXPECT_EQ(boss::fireballTarget(3, 320, 0), tg::Vec2(170, 1200));
    EXPECT_EQ(boss::fireballTarget(3, 320, 299), tg::Vec2(469, 1200));
    EXPECT_EQ(boss::fireballTarget(1, 320, 300), tg::Vec2(170, 700));

    EXPECT_EQ(boss::fireballCameraY({}, 480), 0.0f);
    // The lowest fireball decides wherever it stands in the list: 900 - 480 = 420. With no
    // fireball the camera point is 0.
    const std::array highFirst{1500.0f, 900.0f};
    EXPECT_EQ(boss::fireballCameraY(highFirst, 480), 420.0f);
    const std::array lowFirst{900.0f, 1500.0f};
    EXPECT_EQ(boss::fireballCameraY(lowFirst, 480), 420.0f);
}

TEST(BossTiming, KillSequenceAndHome) {
    EXPECT_FLOAT_EQ(boss::killExplosionDelay(1), 0.5f);
    EXPECT_FLOAT_EQ(boss::killExplosionDelay(10), 0.95f);
    // Home rises by 250 per level step, the same distance as between two bands: 1055 + 9 * 250 =
    // 3305.
    EXPECT_EQ(boss::homeY(1), 1055.0f);
    EXPECT_EQ(boss::homeY(10), 3305.0f);
}

TEST(BossHpBar, PercentOfMaximum) {
    EXPECT_FLOAT_EQ(boss::hpBarPercent(50, 100), 50.0f);
    EXPECT_FLOAT_EQ(boss::hpBarPercent(0, 100), 0.0f);
    // A maximum of zero gives an empty bar instead of a division by zero.
    EXPECT_FLOAT_EQ(boss::hpBarPercent(10, 0), 0.0f);
}

}  // namespace
