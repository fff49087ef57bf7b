// The battlefield's spawn and income arithmetic.
#include "game/battle/catalogue/FieldRules.h"
#include "game/core/Saturate.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The counts are laid end to end and n picks a place in that row. With 3 and 2 buildings, places 1
// to 3 belong to category 1 and 4 to 5 to category 3; empty category 2 is never chosen. Zero and
// below give 0, no category.
TEST(GetCategory, ProportionalToVisibleBuildings) {
    const std::array<int, 9> counts{3, 0, 2, 0, 0, 0, 0, 0, 0};
    struct Case {
        int n;
        int category;
    };
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 1}, {4, 3}, {5, 3}};
    for (const auto& c : cases) EXPECT_EQ(field::GetCategory(c.n, counts), c.category) << c.n;

    const std::array<int, 9> full{30, 30, 30, 30, 30, 30, 30, 30, 30};
    // Eight categories of 30 end at 240, so 241 is the first place of the ninth.
    EXPECT_EQ(field::GetCategory(240, full), 8);
    EXPECT_EQ(field::GetCategory(241, full), 9);
    EXPECT_EQ(field::GetCategory(270, full), 9);
}

// One soldier for each ten buildings begun, so 11 already give 2 and 261 give 27.
TEST(Spawning, SoldiersPerVisibleBuildings) {
    struct Case {
        int buildings;
        int soldiers;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {261, 27}, {270, 27}};
    for (const auto& c : cases) EXPECT_EQ(field::forwardSpawnCount(c.buildings), c.soldiers) << c.buildings;
}

TEST(Spawning, MotherBaseInterval) {
    struct Case {
        int64_t power;
        int opened;
        float seconds;
    };
    // The values fit 1.2 - 0.02 per open band - power / 2000, never below 0.05. For 1900 and ten
    // bands: 1.2 - 0.2 - 0.95 = 0.05.
    const Case cases[] = {{0, 1, 1.18f},    {2000, 1, 0.18f}, {2260, 1, 0.05f},
                          {1900, 10, 0.05f}, {100000, 5, 0.05f}, {0, 10, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(field::motherBaseSpawnInterval(c.power, c.opened), c.seconds)
            << c.power << " with " << c.opened << " bands";
    }
}

// One soldier per full 50 of power, capped at 200, which 10,000 reaches exactly.
TEST(Spawning, InitialSoldiersOfAReturningPlayer) {
    EXPECT_EQ(field::initialSoldierCount(49), 0);
    EXPECT_EQ(field::initialSoldierCount(50), 1);
    EXPECT_EQ(field::initialSoldierCount(10000), 200);
    EXPECT_EQ(field::initialSoldierCount(kInt64Max), 200);
    // Mother-base power alone: no category to place them in, so none are placed.
    EXPECT_FALSE(field::initialSoldierBand(0, 12345).has_value());
    // The second argument wraps around the number of categories: 7 over 3 leaves 1.
    EXPECT_EQ(field::initialSoldierBand(3, 7), 1);
    EXPECT_EQ(field::initialSoldierBand(1, 99), 0);
}

TEST(Income, MoraleFactorTruncatesToTenths) {
    struct Case {
        int morale;
        int64_t perTickTenths;  // for a battle power of 1,000
    };
    // 1,000 per second and morale 100: 10,000 tenths (1,000 points) per second.
    const Case cases[] = {{100, 1000}, {159, 1500}, {95, 900}, {0, 0}, {9, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(field::tickAmountTenths(1000, c.morale), c.perTickTenths) << "morale " << c.morale;
    }
    EXPECT_FLOAT_EQ(field::moraleFactor(159), 1.5f);
    // Doubling the largest value must stop at the limit and not wrap.
    EXPECT_EQ(field::tickAmountTenths(kInt64Max, 200), kInt64Max);
}

}  // namespace
