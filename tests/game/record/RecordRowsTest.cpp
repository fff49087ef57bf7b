// The play record's rows from crafted counters, as the player reads them.
#include <gtest/gtest.h>

#include <limits>

#include "game/ui/RecordRows.h"

namespace {

// Feeds hand-made counters to the functions that turn the play record into text, with no dialog or
// store involved. One baseline war is altered case by case and all its rows are compared, so a
// change to one counter also shows that the other rows stay put. The battle time, the captions and
// the portrait slots are then checked directly at their limits.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

record::Counters crafted() {
    record::Counters c;
    c.casualties = 1234567;
    c.totalScore = 98'765'432'10;  // 987,654,321 points gained
    c.score = 12'345'678'90;       // 123,456,789 held
    c.cannonShots = 42;
    // Counted in tenths like the scores: 5,000,005 reads as 500,000 points, the last half point
    // dropped.
    c.cannonPointsTenths = 5'000'005;
    c.monsterAttacks = 17;
    c.projectilesShot = 9;
    c.missilesUsed = 3;
    c.firstStartTime = 1'700'000'000;
    c.now = c.firstStartTime + 3600 + 2 * 60 + 3;
    c.startDate = "2023/11/14   22:13";
    return c;
}

TEST(RecordRows, CraftedStateReadsRowByRow) {
    struct Case {
        const char* name;
        void (*change)(record::Counters&);
        std::array<const char*, record::kRowCount> rows;
    };
    // Points spent are the total minus the score, in tenths and cut to whole points: 9,876,543,210
    // - 1,234,567,890 gives 864,197,532. A total of 19 with 10 held leaves 9 tenths, which reads
    // 0. A total at its limit also reads 0 spent, and so does a score above the total, instead of
    // going negative. The countered row adds projectiles and missiles, 9 + 3 = 12, and stops at
    // the largest int64_t.
    const Case cases[] = {
        {"a war under way", [](record::Counters&) {},
         {"1,234,567", "987,654,321", "864,197,532", "42", "500,000", "17", "12", "01:02:03", "2023/11/14   22:13"}},
        {"a fresh install", [](record::Counters& c) { c = {}; },
         {"0", "0", "0", "0", "0", "0", "0", "00:00:00", ""}},
        {"total saturated: nothing to subtract from", [](record::Counters& c) { c.totalScore = kMax, c.score = 10; },
         {"1,234,567", "922,337,203,685,477,580", "0", "42", "500,000", "17", "12", "01:02:03", "2023/11/14   22:13"}},
        {"score saturated below a larger total", [](record::Counters& c) { c.totalScore = kMax - 1, c.score = kMax; },
         {"1,234,567", "922,337,203,685,477,580", "0", "42", "500,000", "17", "12", "01:02:03", "2023/11/14   22:13"}},
        {"spent below one point", [](record::Counters& c) { c.totalScore = 19, c.score = 10; },
         {"1,234,567", "1", "0", "42", "500,000", "17", "12", "01:02:03", "2023/11/14   22:13"}},
        {"countered counts at their limits add up without wrapping",
         [](record::Counters& c) { c.projectilesShot = kMax, c.missilesUsed = kMax; },
         {"1,234,567", "987,654,321", "864,197,532", "42", "500,000", "17", "9,223,372,036,854,775,807", "01:02:03",
          "2023/11/14   22:13"}},
        {"a clock set back before the first start", [](record::Counters& c) { c.now = c.firstStartTime - 500; },
         {"1,234,567", "987,654,321", "864,197,532", "42", "500,000", "17", "12", "00:00:00", "2023/11/14   22:13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new baseline, so one case's change cannot leak into the next.
        record::Counters counters = crafted();
        c.change(counters);
        const auto rows = record::rowValues(counters);
        for (int row = 0; row < record::kRowCount; ++row) EXPECT_EQ(rows[size_t(row)], c.rows[size_t(row)]) << row;
    }
}

TEST(RecordRows, BattleTimeIsTensAndUnitsOfHoursMinutesSeconds) {
    struct Case {
        int64_t elapsed;
        const char* text;
    };
    // Hours have at least two digits and grow past 99 instead of rolling into days: 360,307
    // seconds read "100:05:07". Negative times read as zero, down to the smallest int64_t, which
    // has no positive counterpart.
    for (const Case c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{60, "00:01:00"}, Case{3723, "01:02:03"},
                         Case{99 * 3600 + 59 * 60 + 59, "99:59:59"}, Case{100 * 3600 + 5 * 60 + 7, "100:05:07"},
                         Case{1234 * 3600, "1234:00:00"}, Case{-1, "00:00:00"},
                         Case{std::numeric_limits<int64_t>::min(), "00:00:00"}}) {
        EXPECT_EQ(record::battleTimeText(c.elapsed), c.text) << c.elapsed;
    }
}

TEST(RecordRows, CaptionsByLanguage) {
    EXPECT_STREQ(record::rowCaption(0, true), "Total Dead:");
    EXPECT_STREQ(record::rowCaption(0, false), "Total Casualties:");
    EXPECT_STREQ(record::rowCaption(5, false), "No. of Times of Monster Attacking:");
    EXPECT_STREQ(record::rowCaption(6, false), "No. of Monster's Attack Countered:");
    EXPECT_STREQ(record::rowCaption(8, true), "Battle Start Date:");
    EXPECT_STREQ(record::rowCaption(8, false), "Starting Date - Time of the War:");
    // Rows run from 0 to 8; an index on either side gives an empty string, not null.
    EXPECT_STREQ(record::rowCaption(9, false), "");
    EXPECT_STREQ(record::rowCaption(-1, true), "");
}

// Slot 1 is the latest victory; at most the last ten are shown.
TEST(RecordRows, PortraitSlotsHoldTheLatestVictoriesFirst) {
    struct Case {
        int bossLevel;
        std::array<int, 10> slots;
    };
    // The boss level is the monster still waiting, so slot n holds level bossLevel - n: at 15 the
    // slots run from 14 down to 5. Slots without a victory hold 0, as the unlisted array elements
    // do here, and level 0 gives no victories, just like level 1.
    const Case cases[] = {
        {1, {}},
        {0, {}},
        {2, {1}},
        {4, {3, 2, 1}},
        {11, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {15, {14, 13, 12, 11, 10, 9, 8, 7, 6, 5}},
    };
    for (const Case& c : cases) EXPECT_EQ(record::victorySlots(c.bossLevel), c.slots) << c.bossLevel;
}

}  // namespace
