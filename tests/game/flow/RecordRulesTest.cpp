// The rules behind the result rows, the war's length and the share link.
#include <gtest/gtest.h>

#include "game/core/Saturate.h"
#include "game/scenes/BattleRecord.h"
#include "game/scenes/ResultShare.h"
#include "game/scenes/StoryLines.h"

namespace {

// Folds a clock reading into seconds, the unit the time functions take: hms(1, 2, 3) is 3600 + 120
// + 3 = 3723. Nothing is range-checked.
constexpr int64_t hms(int64_t h, int64_t m, int64_t s) { return h * 3600 + m * 60 + s; }

TEST(RecordRules, BattleTimeReadsAsTensAndUnits) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Hours grow past two digits instead of wrapping at 24 or 100, and a negative length reads as
    // zero.
    const Case cases[] = {{hms(1, 2, 3), "01:02:03"}, {0, "00:00:00"},          {hms(0, 59, 59), "00:59:59"},
                          {hms(10, 0, 0), "10:00:00"}, {hms(123, 4, 5), "123:04:05"}, {-40, "00:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(battleTimeText(c.seconds), c.text) << c.seconds;
}

TEST(RecordRules, WarLengthInBothLanguages) {
    EXPECT_EQ(warLengthLine(hms(100, 5, 7), false), "After the war of 100 hours 05 minutes 07 seconds...");
    EXPECT_EQ(warLengthLine(hms(100, 5, 7), true), "100時間05分07秒の戦いの後…");
    // Hours are printed without padding, while minutes and seconds keep two digits.
    EXPECT_EQ(warLengthLine(hms(0, 0, 9), false), "After the war of 0 hours 00 minutes 09 seconds...");
    // A clock set back before the first start is no war at all, not a negative one.
    EXPECT_EQ(warLengthLine(-3600, false), "After the war of 0 hours 00 minutes 00 seconds...");
    EXPECT_EQ(endingLines(false, hms(2, 30, 0)).upper[0], "After the war of 2 hours 30 minutes 00 seconds...");
}

TEST(RecordRules, AttackPowerCountsMoraleInWholeTenths) {
    struct Case {
        int64_t power;
        int32_t morale;
        int64_t shown;
    };
    // Morale is cut to whole tens before it multiplies: 159 becomes 15 tenths, so 1000 gives 1500
    // and not 1590, and 9 becomes 0. The product is cut too: 7 at 50 is 3.5, shown as 3. A result
    // past the 64-bit range stays at kInt64Max.
    const Case cases[] = {{1000, 100, 1000}, {1000, 155, 1500}, {1000, 159, 1500}, {1000, 9, 0},
                          {7, 50, 3},        {kInt64Max, 150, kInt64Max}};
    for (const Case& c : cases) EXPECT_EQ(recordAttackPower(c.power, c.morale), c.shown) << c.power << " " << c.morale;
}

TEST(RecordRules, RowsCountOnlyWhatHappenedSinceThePreviousRecord) {
    const BattleTotals previous{100, 50'000, 3, 1000};
    // Points earned and points held go in separately; their difference is the running total spent,
    // in tenths, which the record compares with the previous 50,000.
    const BattleTotals now = currentTotals(130, 900'000, 300'000, 5, 1000 + hms(1, 2, 3));
    // Morale 100 leaves the power of 2500 as it is.
    const BattleRecord r = makeBattleRecord(now, previous, 2500, 100, "Twin Tail");
    EXPECT_EQ(r.values[0], "Twin Tail");
    EXPECT_EQ(r.values[1], "30");
    EXPECT_EQ(r.values[2], "55,000");  // (900,000 − 300,000 − 50,000) tenths
    EXPECT_EQ(r.values[3], "2,500");
    EXPECT_EQ(r.values[4], "2");
    EXPECT_EQ(r.values[5], "01:02:03");
    // Stored totals beyond any range saturate instead of wrapping.
    const BattleRecord odd = makeBattleRecord(currentTotals(0, kInt64Max, kInt64Min, 0, 5), {0, 0, 0, kInt64Min}, 0, 0, "");
    // The subtraction stops at kInt64Max first; only then are tenths turned into points, hence the
    // division by 10.
    EXPECT_EQ(odd.pointsSpent, kInt64Max / 10);
    EXPECT_EQ(odd.values[5], battleTimeText(kInt64Max));
    // Points held above points earned (an edited save) spend nothing rather than -300,000.
    const BattleRecord edited = makeBattleRecord(currentTotals(0, 0, 3'000'000, 0, 5), {}, 0, 0, "");
    EXPECT_EQ(edited.values[2], "0");
}

TEST(RecordRules, CaptionsAndNamesByLanguage) {
    // Captions share their index with the record's values, so 1 labels the casualties and 4 the
    // cannon shots.
    EXPECT_STREQ(recordCaptions(false)[1], "Total Casualties in this Battle:");
    EXPECT_STREQ(recordCaptions(true)[1], "Total Dead in Mission:");
    EXPECT_STREQ(recordCaptions(true)[4], "Mega Cannon:");
    EXPECT_EQ(monsterName(1, false), "Twin Tail");
    EXPECT_EQ(monsterName(10, true), "ゴリニャゴン");
    // Names exist for levels 1 to 10; the neighbours 0 and 11 give an empty string.
    EXPECT_EQ(monsterName(0, false), "");
    EXPECT_EQ(monsterName(11, true), "");
}

TEST(RecordRules, ShareLinkIsAlwaysHttps) {
    // A missing scheme is added, http is replaced, and https is kept without doubling it.
    EXPECT_EQ(shareLink("play.example/store?id=x"), "https://play.example/store?id=x");
    EXPECT_EQ(shareLink("http://play.example/a"), "https://play.example/a");
    EXPECT_EQ(shareLink("https://play.example/a"), "https://play.example/a");
}

}  // namespace
