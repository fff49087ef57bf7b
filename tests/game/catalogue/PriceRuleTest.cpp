// Base prices, powers and upgrade prices against the published figures, and saturation of
// the single-precision price growth.
#include "game/battle/catalogue/ForwardBaseCatalogue.h"
#include "game/battle/catalogue/ForwardBaseRules.h"
#include "game/core/Saturate.h"

#include <gtest/gtest.h>

#include <array>

using namespace catalogue;

namespace {

struct PriceCase {
    int category;
    int64_t built;
    int64_t price;
};

// Figures with one or more built show growth from the previous price with the fraction dropped at
// each step. For category 1, 40 gives 46, then 52.9 gives 52, 59.8 gives 59 and 67.85 gives 67.
// Compounding 40 by 1.15 four times and cutting once at the end would give 69, so the rounding
// must stay inside the loop.
TEST(PriceRule, MatchesWorkedFigures) {
    const PriceCase cases[] = {
        {1, 0, 200}, {1, 1, 40}, {1, 2, 46}, {1, 3, 52}, {1, 4, 59}, {1, 5, 67},
        {1, 10, 133}, {1, 20, 529},
        {2, 0, 3400}, {2, 1, 340},
        {3, 0, 26010}, {3, 1, 2601},
        {4, 0, 280908}, {4, 1, 18727},
        {5, 0, 4269801}, {5, 1, 213490},
        {6, 0, 58709772}, {6, 1, 2348390},
        {7, 0, 259461288}, {7, 1, 22192293},
        {8, 0, 2638189407}, {8, 1, 244155231},
        {8, 2, 275895424},  // single precision, not 275,895,411
        {9, 0, 44219755031}, {9, 1, 4210987751}, {9, 2, 4674196480},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(priceForNextBase(c.category, c.built), c.price)
            << "category " << c.category << " with " << c.built << " built";
    }
}

// Category 1 starts lowest and needs roughly 290 bases to reach the limit, so 400 steps are enough
// for every category here.
TEST(PriceRule, SaturatesInsteadOfOverflowing) {
    for (int category = 1; category <= 9; ++category) {
        int64_t previous = 0;
        // Starts at 1 because the price for none built is a separate, higher figure (200 against
        // 40 in category 1) and would break the rising check.
        for (int64_t built = 1; built <= 400; ++built) {
            const int64_t price = priceForNextBase(category, built);
            // A wrapped or overflowing price would show up as a drop below the one before it.
            ASSERT_GE(price, previous) << "category " << category << " at " << built;
            previous = price;
        }
        EXPECT_EQ(previous, kInt64Max) << "category " << category;
        // A count far beyond any real game ends quickly at the limit.
        EXPECT_EQ(priceForNextBase(category, kInt64Max), kInt64Max);
    }
    // Growing the limit itself must stay at the limit rather than convert an out-of-range float.
    EXPECT_EQ(growPrice(kInt64Max, 1.15f), kInt64Max);
}

// A negative count is priced as if nothing were built, and a category outside 1 to 9 costs the
// maximum.
TEST(PriceRule, BadInputIsNeverFree) {
    EXPECT_EQ(priceForNextBase(1, -5), 200);
    EXPECT_EQ(priceForNextBase(0, 0), kInt64Max);
    EXPECT_EQ(priceForNextBase(10, 3), kInt64Max);
}

TEST(Catalogue, PowersAndUpgradePrices) {
    constexpr std::array<int64_t, 9> powers{1, 5, 22, 90, 540, 2970, 13365, 66825, 501187};
    constexpr std::array<std::array<int64_t, 3>, 9> upgradePrices{{
        {990, 65552, 71035974},
        {8415, 557192, 603805781},
        {64377, 4262522, 4619114231},
        {463515, 30690162, 33257622463},
        {5284073, 349867847, 379136896083},
        {58124804, 3848546318, 4170505856916},
        {549279405, 36368762706, 39411280347858},
        {4405922535, 172341616305, 77680557868554},
        {55109642282, 1261586275102, 232844452282041},
    }};
    // Compared exactly, so the figures must be floats: a double 1.15 is not equal to 1.15f.
    constexpr std::array<float, 9> growth{1.15f, 1.15f, 1.15f, 1.15f, 1.15f, 1.15f, 1.15f, 1.13f, 1.11f};
    const std::array<bool, 3> none{};
    for (int category = 1; category <= 9; ++category) {
        const ForwardBaseInfo* info = forwardBase(category);
        // Stops the test before the null pointer would be dereferenced below.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->category, category);
        EXPECT_EQ(categoryAttackPower(category, 1, none), powers[category - 1]);
        EXPECT_EQ(info->growth, growth[category - 1]);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(info->upgrades[k - 1].price, upgradePrices[category - 1][k - 1])
                << "category " << category << " upgrade " << k;
        }
    }
    EXPECT_EQ(forwardBase(0), nullptr);
    EXPECT_EQ(forwardBase(10), nullptr);
}

}  // namespace
