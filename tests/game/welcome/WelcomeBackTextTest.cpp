// The welcome-back panel's words: the away time in both languages, the grouped numbers,
// and which returns are worth the panel.
#include "game/ui/WelcomeBackText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Both texts of a row come from the same seconds, so one row holds the two languages to the same
// cut into days, hours and minutes.
struct DurationCase {
    int64_t seconds;
    const char* english;
    const char* japanese;
};

TEST(WelcomeBackText, AwayTimeInBothLanguages) {
    // A unit appears only once the time reaches it, and minutes take two digits as soon as an hour
    // stands before them: 3599 s is "59 min", 3600 s is "1 h 00 min". The last row is
    // 9,223,372,036,854,775,807 s, which is 106,751,991,167,300 days and 55,807 s over; those are
    // 15 h, 30 min and 7 s, and the 7 s are dropped.
    const DurationCase cases[] = {
        {-5, "0 min", "0分"},                       // a clock set back counts as nothing
        {59, "0 min", "0分"},
        {60, "1 min", "1分"},
        {3599, "59 min", "59分"},
        {3600, "1 h 00 min", "1時間00分"},
        {3600 + 5 * 60 + 59, "1 h 05 min", "1時間05分"},  // whole minutes, cut
        {86399, "23 h 59 min", "23時間59分"},
        {86400, "1 d 0 h 00 min", "1日0時間00分"},
        {2 * 86400 + 3 * 3600 + 5 * 60, "2 d 3 h 05 min", "2日3時間05分"},
        {std::numeric_limits<int64_t>::max(), "106751991167300 d 15 h 30 min", "106751991167300日15時間30分"},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(welcome::awayDurationText(c.seconds, false), c.english);
        EXPECT_EQ(welcome::awayDurationText(c.seconds, true), c.japanese);
    }
}

TEST(WelcomeBackText, LinesShowWholeUnitsGrouped) {
    // Points and monster damage are both held in tenths and cut, not rounded: 123,456,789 shows as
    // 12,345,678 and 250,759 as 25,075. Missiles and bases are plain counts and show unchanged.
    // The time is 3665 s, so 5 s fall away and "1 h 01 min" is left.
    const away::AwayCreditOutcome outcome{.awaySeconds = 3600 + 65,
                                          .points = 12'345'678'9,  // tenths
                                          .monsterDamage = 250'759,
                                          .missilesSpent = 1'200,
                                          .basesKnockedOut = 3};
    const welcome::WelcomeBackLines en = welcome::welcomeBackLines(outcome, false);
    EXPECT_EQ(en, (welcome::WelcomeBackLines{"WELCOME BACK", "You were away 1 h 01 min", "Points earned: 12,345,678",
                                             "Damage to the monster: 25,075", "Missiles spent: 1,200",
                                             "Bases knocked out: 3", "Tap to close"}));
    const welcome::WelcomeBackLines ja = welcome::welcomeBackLines(outcome, true);
    EXPECT_EQ(ja, (welcome::WelcomeBackLines{"おかえりなさい", "留守の時間: 1時間01分", "獲得ポイント: 12,345,678",
                                             "モンスターへのダメージ: 25,075", "使ったミサイル: 1,200",
                                             "破壊された基地: 3", "タップして閉じる"}));
    // The largest credit the store can hold still reads as a number.
    const away::AwayCreditOutcome most{.awaySeconds = 60, .points = std::numeric_limits<int64_t>::max()};
    // Dropping the tenths digit of 9,223,372,036,854,775,807 leaves 922,337,203,685,477,580.
    EXPECT_EQ(welcome::welcomeBackLines(most, false).points, "Points earned: 922,337,203,685,477,580");
}

TEST(WelcomeBackText, OnlyAMinuteAwayOrMoreIsWorthThePanel) {
    const struct {
        int64_t seconds;
        bool worth;
    } cases[] = {{0, false}, {59, false}, {60, true}, {86400, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The points stay at 1000 in each row, so only the time away can change the answer; 59 and
        // 60 s stand on either side of the limit.
        EXPECT_EQ(welcome::worthWelcoming({.awaySeconds = c.seconds, .points = 1000}), c.worth);
    }
}

}  // namespace
