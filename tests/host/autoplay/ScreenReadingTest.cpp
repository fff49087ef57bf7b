// What the automatic player reads off labels, and how long it stays away.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/desktop/autoplay/AwayRule.h"
#include "host/desktop/autoplay/ScreenReading.h"

namespace tg::desktop {
namespace {

TEST(ScreenReading, NumbersAsTheLabelsShowThem) {
    struct Case { std::string_view text; std::optional<int64_t> number; };
    // A comma belongs to the number only when a digit follows it: "39,852" is 39852, while "1, 2"
    // stops at 1 and "12," at 12. Of two numbers the first is taken. One more than the largest
    // int64_t gives no number instead of a wrapped one.
    const Case cases[] = {
        {"ATTACK POWER: 1,234", 1234},
        {"39,852", 39852},
        {"MOTHER BASE LV.3", 3},
        {"マザーベース LV.2", 2},
        {"Quantity: 17", 17},
        {"設置数: 5", 5},
        {"1, 2", 1},
        {"12,", 12},
        {"9,223,372,036,854,775,807", INT64_MAX},
        {"9,223,372,036,854,775,808", std::nullopt},
        {"MAX LEVEL", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(screen::numberIn(c.text), c.number) << c.text;
}

TEST(ScreenReading, UpgradeMultipliersInBothLanguages) {
    struct Case { std::string_view text; std::optional<int64_t> times; };
    // English puts the x before the digits and Japanese puts 倍 after them. An x with no digits
    // behind it, as in "extraterrestrials.", must not count as a multiplier.
    const Case cases[] = {
        {"Basic Forward Base's attack power x2", 2},
        {"Military Factory's attack power x20", 20},
        {"The Rift's attack power x200", 200},
        {"2倍にアップ", 2},
        {"が20倍にアップ", 20},
        {"Battle Power が200倍にアップ", 200},
        {"Soldiers can have a place to sleep now.", std::nullopt},
        {"extraterrestrials.", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(screen::multiplierIn(c.text), c.times) << c.text;
}

TEST(AwayRule, LongerAsTheFieldGrowsUpToANight) {
    const AwayRule rule;
    double last = 0;
    // The second argument spreads the time around its middle at 0.5: 0 may not give more than the
    // middle and 0.999 may not give less. The middle itself must never shrink from one band count
    // to the next.
    for (int bands = 1; bands <= 10; ++bands) {
        const double middle = rule.awaySeconds(bands, 0.5);
        EXPECT_GE(middle, last) << bands;
        EXPECT_LE(middle, rule.longestAwaySeconds);
        EXPECT_LE(rule.awaySeconds(bands, 0), middle);
        EXPECT_GE(rule.awaySeconds(bands, 0.999), middle);
        last = middle;
    }
    EXPECT_DOUBLE_EQ(rule.awaySeconds(1, 0.5), rule.firstAwaySeconds);
    EXPECT_DOUBLE_EQ(rule.awaySeconds(10, 0.5), rule.longestAwaySeconds);
    // The scale also stretches the longest time, so a scaled rule can go past longestAwaySeconds:
    // 3 times it at ten bands.
    AwayRule stretched;
    stretched.scale = 3;
    EXPECT_DOUBLE_EQ(stretched.awaySeconds(10, 0.5), 3 * rule.longestAwaySeconds);
    // No bands at all is answered like one band.
    EXPECT_DOUBLE_EQ(rule.awaySeconds(0, 0.5), rule.awaySeconds(1, 0.5));
}

}  // namespace
}  // namespace tg::desktop
