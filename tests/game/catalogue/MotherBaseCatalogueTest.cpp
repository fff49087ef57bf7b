// Mother-base levels, level-up prices, cannon damage, missile prices and cannon timing.
#include "game/battle/catalogue/MotherBaseCatalogue.h"

#include <gtest/gtest.h>

using namespace catalogue;

namespace {

// Levels count from 1 while cannonDamage takes an index from 0, hence the minus one: index 1 is
// level 2 with 5,000.
TEST(MotherBase, Levels) {
    struct Row {
        int level;
        int64_t attackPerSecond;
        int64_t cannonDamage;
        int64_t price;
        int openFrames;
    };
    const Row rows[] = {{1, 1, 50, 0, 7},
                        {2, 500, 5000, 200000, 11},
                        {3, 33333, 500000, 50000000, 12},
                        {4, 2500000, 50000000, 20000000000, 15}};
    for (const auto& row : rows) {
        const MotherBaseLevel& level = motherBaseLevel(row.level);
        EXPECT_EQ(level.level, row.level);
        EXPECT_EQ(level.attackPerSecond, row.attackPerSecond);
        EXPECT_EQ(level.cannonDamage, row.cannonDamage);
        EXPECT_EQ(level.price, row.price);
        EXPECT_EQ(level.openFrames, row.openFrames);
        EXPECT_EQ(cannonDamage(row.level - 1), row.cannonDamage);
    }
    EXPECT_STREQ(motherBaseLevel(2).description[0].english, "A large operation base equipped with 290mm");
    EXPECT_STREQ(motherBaseLevel(4).description[1].english, "Spectrum Cannon");
    // A stored level index out of range does not read outside the table.
    EXPECT_EQ(cannonDamage(-1), 50);
    // Too high an index falls back to the top level's damage, just as a negative one falls back to
    // the first.
    EXPECT_EQ(cannonDamage(7), 50000000);
}

// The index is the current level's, and the price is that of the level after it: index 0 pays
// level 2's 200,000. From the top level on there is nothing to buy and the price is 0.
TEST(MotherBase, LevelUpPriceByIndex) {
    EXPECT_EQ(motherBaseLevelUpPrice(0), 200000);
    EXPECT_EQ(motherBaseLevelUpPrice(1), 50000000);
    EXPECT_EQ(motherBaseLevelUpPrice(2), 20000000000);
    EXPECT_EQ(motherBaseLevelUpPrice(3), 0);
    EXPECT_EQ(motherBaseLevelUpPrice(9), 0);
}

TEST(MotherBase, MissilePrices) {
    int64_t expected = 10;
    for (int stock = 0; stock <= 9; ++stock) {
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(missilePrice(stock).has_value()) << stock;
        EXPECT_EQ(*missilePrice(stock), expected) << stock;
        // The price grows tenfold with each missile held and reaches 10,000,000,000 at nine, which
        // no longer fits 32 bits.
        expected *= 10;
    }
    EXPECT_EQ(*missilePrice(9), 10000000000);
    // A full stock has no price at all, which is distinct from a price of 0.
    EXPECT_FALSE(missilePrice(10).has_value());
    EXPECT_FALSE(missilePrice(-1).has_value());
}

// The flight takes 0.05 longer for each further band: 0.5 + 9 × 0.05 = 0.95 at ten.
TEST(MotherBase, CannonTimingByOpenBands) {
    EXPECT_FLOAT_EQ(shellFlightTime(1), 0.5f);
    EXPECT_FLOAT_EQ(shellFlightTime(10), 0.95f);
    EXPECT_FLOAT_EQ(cannonCloseDelay(10), 2.05f);
    EXPECT_FLOAT_EQ(beamExplosionDelay(1), 0.8f);
}

}  // namespace
