// Attack per second with the highest bought upgrade only, unlock quantities and the
// repair-price rule.
#include "game/battle/catalogue/ForwardBaseCatalogue.h"
#include "game/battle/catalogue/ForwardBaseRules.h"
#include "game/core/Saturate.h"

#include <gtest/gtest.h>

#include <array>

using namespace catalogue;

namespace {

// The upgrades do not multiply each other: with the first two bought the result is 20, not 2 × 20
// = 40. Skipping lower ones costs nothing, so the third alone already gives 200.
TEST(UpgradeMultiplier, OnlyTheHighestBoughtCounts) {
    struct Case {
        std::array<bool, 3> bought;
        int64_t multiplier;
    };
    const Case cases[] = {
        {{false, false, false}, 1}, {{true, false, false}, 2},  {{false, true, false}, 20},
        {{true, true, false}, 20},  {{false, false, true}, 200}, {{true, false, true}, 200},
        {{false, true, true}, 200}, {{true, true, true}, 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(upgradeMultiplier(c.bought), c.multiplier)
            << c.bought[0] << c.bought[1] << c.bought[2];
    }
}

// The function is given no record of earlier purchases, so the second upgrade can open without the
// first. Each threshold of 20, 50 and 100 is tested one below and exactly on it; 0 and 4 are no
// upgrades and stay locked even at 500.
TEST(UpgradeMultiplier, UnlockByQuantityAlone) {
    struct Case {
        int k;
        int64_t quantity;
        bool unlocked;
    };
    const Case cases[] = {{1, 19, false}, {1, 20, true},  {2, 49, false}, {2, 50, true},
                          {3, 99, false}, {3, 100, true}, {0, 500, false}, {4, 500, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(isUpgradeUnlocked(c.k, c.quantity), c.unlocked) << c.k << " at " << c.quantity;
    }
}

// The last argument says whether the category is damaged. It is false throughout this test, so the
// plain product is seen.
TEST(AttackPerSecond, QuantityTimesPowerTimesMultiplier) {
    // Category 1 with 20 bases and the first upgrade: 40 per second.
    EXPECT_EQ(categoryAttackPerSecond(1, 20, std::array{true, false, false}, false), 40);
    // Category 3 with 50 bases and the first two upgrades: 50 × 22 × 20.
    EXPECT_EQ(categoryAttackPerSecond(3, 50, std::array{true, true, false}, false), 22000);
    // Third bought first at 100 bases: ×200 at once, and buying the others keeps it.
    EXPECT_EQ(categoryAttackPerSecond(9, 100, std::array{false, false, true}, false), 10'023'740'000);
    // The same amount as with the third upgrade alone: 100 bases × 501,187 × 200.
    EXPECT_EQ(categoryAttackPerSecond(9, 100, std::array{true, true, true}, false), 10'023'740'000);
}

// 30 bases × 5 × 2 make a power of 300. Damage zeroes the income per second only, so the power can
// still be shown or compared.
TEST(AttackPerSecond, DamagedGivesZeroButThePowerStays) {
    const std::array<bool, 3> first{true, false, false};
    EXPECT_EQ(categoryAttackPerSecond(2, 30, first, true), 0);
    EXPECT_EQ(categoryAttackPower(2, 30, first), 300);
}

TEST(AttackPerSecond, EdgesOfTheInput) {
    const std::array<bool, 3> third{false, false, true};
    // The product would exceed 64 bits, so it must stop at the maximum; a wrapped value could come
    // out negative.
    EXPECT_EQ(categoryAttackPower(9, kInt64Max / 1000, third), kInt64Max);
    EXPECT_EQ(categoryAttackPower(1, 0, third), 0);
    // A negative quantity counts as no bases and must not produce a negative power. An unknown
    // category such as 12 gives 0 as well.
    EXPECT_EQ(categoryAttackPower(1, -3, third), 0);
    EXPECT_EQ(categoryAttackPower(12, 5, third), 0);
}

TEST(RepairPrice, SmallerOfShareOfPointsAndHundredSeconds) {
    struct Case {
        int category;
        // Held in tenths of a point, while the price is in whole points: 20,000,000 here means
        // 2,000,000 points.
        int64_t scoreTenths;
        int64_t attackPerSecond;
        int64_t price;
    };
    // The share depends on the category, and the lower of the two amounts wins. In the second row
    // 5% would be 100,000, but 100 seconds at 10 per second give 1,000. Fractions are cut, not
    // rounded.
    const Case cases[] = {
        {1, 20000000, 1000, 100000},      // 5% of 2,000,000 = 100 s of 1,000
        {1, 20000000, 10, 1000},          // capped by 100 s of output
        {1, 0, 1000, 0},                  // nothing held, nothing to pay
        {9, 10000000, 1000000000, 150000},  // 15% of 1,000,000
        {8, 10000000, 1000000000, 130000},  // 13%
        {4, 1999, 1000, 15},              // (float)1999 / 10 × 0.08 = 15.99 → 15
    };
    for (const auto& c : cases) {
        EXPECT_EQ(repairPrice(c.category, c.scoreTenths, c.attackPerSecond), c.price)
            << "category " << c.category << " score " << c.scoreTenths;
    }
}

TEST(RepairPrice, ExtremesStayInRange) {
    // Points at the int64 limit: the share is 5% of the float value, the output cap saturates.
    EXPECT_EQ(repairPrice(1, kInt64Max, kInt64Max), 46116860871468648);
    // The huge score does not matter once the output is low: 10 per second × 100 seconds is the
    // smaller amount.
    EXPECT_EQ(repairPrice(1, kInt64Max, 10), 1000);
    // An unknown category costs the maximum instead of 0, so a bad index can never mean a free
    // repair.
    EXPECT_EQ(repairPrice(0, 100, 100), kInt64Max);
}

// The strings are compared letter by letter, including spelling and trailing spaces, so any change
// of wording in the table has to be made here too.
TEST(CategoryTexts, KeptExactlyAsShown) {
    const ForwardBaseInfo& advanced = *forwardBase(2);
    EXPECT_STREQ(advanced.dialogDescription[0].english, "An improved base with air conditioner ");
    EXPECT_STREQ(advanced.dialogDescription[1].english, "installed.");
    EXPECT_STREQ(forwardBase(5)->dialogDescription[1].english, "");
    EXPECT_STREQ(forwardBase(7)->dialogDescription[0].english, "We always welcome helps from the");
    EXPECT_STREQ(panelName(*forwardBase(4), Language::English), "UNDERGORUND BASE");
    EXPECT_STREQ(panelName(*forwardBase(4), Language::Japanese), "地下戦略基地");
    EXPECT_STREQ(forwardBase(6)->panelDescription.english, "We creates the best of the best of the BEST!");
    // Categories count from 1 but the upgrades array counts from 0, so upgrades[1] is the second
    // upgrade.
    EXPECT_STREQ(forwardBase(8)->upgrades[1].flavourEnglish[0], "May summon demons. Use with extra ");
    EXPECT_STREQ(forwardBase(2)->upgrades[1].name.english, "60'' LED TV");
    EXPECT_STREQ(forwardBase(5)->upgrades[2].name.japanese, "“スター”の衣装");
    EXPECT_EQ(languageFromEngineCode(9), Language::Japanese);
    EXPECT_EQ(languageFromEngineCode(0), Language::English);
}

// Numbers below ten are padded to two digits and 10 is used as it is. In upgrade icons the
// category comes before the upgrade number.
TEST(CategoryPictures, TwoDigitNames) {
    EXPECT_EQ(buildingPicture(1), "ForwardBase/forward_base01.png");
    EXPECT_EQ(outlinePicture(9), "UI/forward base outline/forward_base09.png");
    EXPECT_EQ(wallPicture(1), "BG/wall01.png");
    EXPECT_EQ(wallPicture(10), "BG/wall10.png");
    EXPECT_EQ(upgradeIconPicture(3, 2), "UI/forward base upgrades/03_02.png");
}

TEST(UpgradeTexts, EffectLineAndFlavour) {
    using Lines = std::array<std::string, 4>;
    // The effect comes first and the flavour text follows in as many lines as it needs; unused
    // places remain empty strings.
    EXPECT_EQ(upgradeTextLines(1, 1, Language::English),
              (Lines{"Basic Forward Base's attack power x2", "Soldiers can have a place to sleep now.", "", ""}));
    EXPECT_EQ(upgradeTextLines(3, 1, Language::English),
              (Lines{"Military Factory's attack power x2", "Beats human workers. They don't ask for",
                     "payments.", ""}));
    EXPECT_EQ(upgradeTextLines(9, 3, Language::English)[0], "The Rift's attack power x200");
    // An unknown category or upgrade number gives four empty lines, so callers can draw the result
    // without a check.
    EXPECT_EQ(upgradeTextLines(0, 1, Language::English), Lines{});
    EXPECT_EQ(upgradeTextLines(1, 4, Language::Japanese), Lines{});
}

TEST(UpgradeTexts, JapaneseLineBreaks) {
    struct Case {
        int category;
        int k;
        const char* line1;
        const char* line2;
    };
    // The break is not at a fixed place: が ends the first line for category 1 but starts the
    // second for category 2, and category 7 breaks before "Battle Power".
    const Case cases[] = {
        {1, 1, "『前線基地』の Battle Power が", "2倍にアップ"},
        {2, 2, "『改良前線基地』の Battle Power", "が20倍にアップ"},
        {6, 3, "『超兵士培養マシン』の Battle Power", "が200倍にアップ"},
        {7, 1, "『エイリアンテレポーター』の", "Battle Power が2倍にアップ"},
        {4, 2, "『地下戦略基地』の battle power が", "20倍にアップ"},
        {4, 3, "『地下戦略基地』の Battle Power が", "200倍にアップ"},
    };
    for (const auto& c : cases) {
        const auto lines = upgradeTextLines(c.category, c.k, Language::Japanese);
        EXPECT_EQ(lines[0], c.line1) << c.category << "/" << c.k;
        EXPECT_EQ(lines[1], c.line2) << c.category << "/" << c.k;
        // The effect takes two lines in Japanese, so the flavour text must begin on the third.
        EXPECT_FALSE(lines[2].empty());
    }
}

}  // namespace
