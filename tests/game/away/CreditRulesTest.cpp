// The credit for the time away as the rules give it: when a frame credits, and what it
// credits for the edge cases that matter.
#include "tests/support/away/AwayCreditReference.h"
#include "game/scenes/away/AwayRules.h"
#include "game/core/Saturate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr int64_t kNow = 1'700'000'000;

TEST(AwayGate, CreditsOnceTheTutorialIsOverAndTheClockHasPassedTheLeavingTime) {
    struct Case {
        const char* what;
        bool tutorialFinished;
        bool credited;
        std::optional<std::string> leaving;
        away::AwayCheck check;
        int64_t away;
    };
    const Case cases[] = {
        {"tutorial running", false, false, std::to_string(kNow - 60), away::AwayCheck::NotDue, 0},
        {"already credited", true, true, std::to_string(kNow - 60), away::AwayCheck::NotDue, 0},
        {"a minute away", true, false, std::to_string(kNow - 60), away::AwayCheck::Credit, 60},
        {"0 s away", true, false, std::to_string(kNow), away::AwayCheck::Credit, 0},
        {"no leaving time stored: leaving now", true, false, std::nullopt, away::AwayCheck::Credit, 0},
        {"clock set back before the leaving time", true, false, std::to_string(kNow + 1),
         away::AwayCheck::ClockBeforeLeaving, 0},
        {"a year away", true, false, std::to_string(kNow - 31'536'000), away::AwayCheck::Credit, 31'536'000},
        // Not a time: none of these may credit since 1970.
        {"empty text", true, false, std::string(""), away::AwayCheck::UnreadableLeavingTime, 0},
        {"letters", true, false, std::string("yesterday"), away::AwayCheck::UnreadableLeavingTime, 0},
        {"trailing junk", true, false, std::string("1699999000x"), away::AwayCheck::UnreadableLeavingTime, 0},
        {"zero", true, false, std::string("0"), away::AwayCheck::UnreadableLeavingTime, 0},
        {"negative", true, false, std::string("-5"), away::AwayCheck::UnreadableLeavingTime, 0},
        {"beyond int64", true, false, std::string("99999999999999999999"), away::AwayCheck::UnreadableLeavingTime,
         0},
    };
    for (const Case& c : cases) {
        const away::AwayGate gate = away::checkAway(c.tutorialFinished, c.credited, c.leaving, kNow);
        EXPECT_EQ(gate.check, c.check) << c.what;
        EXPECT_EQ(gate.away, c.away) << c.what;
    }
}

TEST(AwayCredit, UnitChargesComeHourlyUpToTwenty) {
    struct Case {
        int32_t charges, recover;
        int64_t away;
        int32_t chargesAfter, recoverAfter;
        bool stored;
    };
    const Case cases[] = {
        {19, 100, 200, 20, 3500, true},     // one charge short
        {10, 3600, 0, 10, 3600, false},     // 0 s away
        {10, 100, 100, 10, 0, false},       // exactly the rest of the recharge: not yet
        {10, 100, 101, 11, 3599, true},
        {10, 100, 3700, 12, 3600, true},    // one hour and the rest: two charges, a full new hour
        {5, 600, 31'536'000, 20, 3600 - (31'536'000 - 600) % 3600, true},
        {20, 50, 7200, 20, 3600 - (7200 - 50) % 3600, true},
    };
    for (const Case& c : cases) {
        const away::UnitCredit u = away::creditUnits(c.charges, c.recover, c.away);
        EXPECT_EQ(u.charges, c.chargesAfter) << c.charges << "/" << c.recover << " away " << c.away;
        EXPECT_EQ(u.recoverTime, c.recoverAfter) << c.charges << "/" << c.recover << " away " << c.away;
        EXPECT_EQ(u.chargesCredited, c.stored) << c.away;
    }
}

TEST(AwayCredit, MoraleFallsWhileAwayAndNeverBelowFifty) {
    struct Case {
        int morale;
        int64_t away;
        int32_t after;
    };
    const Case cases[] = {
        {100, 0, 100},   {120, 0, 120},    {150, 0, 150},       // 0 s away: unchanged
        {100, 3600, 90},                                        // an hour away
        {150, 3600, 130},                                       // above 100: 1 per 180 s
        {120, 3599, 100},                                       // just before reaching 100
        {120, 3600, 90}, {120, 7200, 80},                       // from then on 100 − A / 360
        {100, 1, 99},                                           // a fraction is cut
        {60, 7200, 50},  {100, 27000, 50},  {150, 27000, 50},
        {150, 27001, 50}, {100, 31'536'000, 50},                // more than 27,000 s: the floor
        {40, 10, 50},                                           // raised to the floor
        {900, 100, 149},                                        // an impossible morale counts as 150
    };
    for (const Case& c : cases)
        EXPECT_EQ(away::moraleOnReturn(c.morale, c.away), c.after) << c.morale << " away " << c.away;
}

TEST(AwayCredit, DecayTimeOfEachMorale) {
    EXPECT_EQ(away::moraleDecayTime(100), 18000);
    EXPECT_EQ(away::moraleDecayTime(150), 27000);
    EXPECT_EQ(away::moraleDecayTime(101), 18180);
    EXPECT_EQ(away::moraleDecayTime(51), 360);
    EXPECT_EQ(away::moraleDecayTime(50), 0);
    EXPECT_EQ(away::moraleDecayTime(0), -18000);
    EXPECT_EQ(away::moraleDecayTime(5000), 27000);  // capped
}

TEST(AwayCredit, MissilesAndKnockOutsCountOnlyTimesStrictlyInsideTheAbsence) {
    const int64_t away = 7200;
    EXPECT_EQ(away::countSpentMissiles({100, 3700, 7199}, away), 3);
    EXPECT_EQ(away::countSpentMissiles({7200}, away), 0);  // exactly A
    EXPECT_EQ(away::countSpentMissiles({0, -3, 9000}, away), 0);
    EXPECT_EQ(away::countSpentMissiles({}, away), 0);

    EXPECT_TRUE(away::attackLanded(1, away));
    EXPECT_TRUE(away::attackLanded(7199, away));
    EXPECT_FALSE(away::attackLanded(7200, away));
    EXPECT_FALSE(away::attackLanded(0, away));           // the reset value never fires
    EXPECT_FALSE(away::attackLanded(0, 31'536'000));
}

TEST(AwayCredit, EligibleCategoriesHaveBasesAndAreStanding) {
    std::array<int32_t, SaveRecord::kCategorySlots> bases{};
    std::array<bool, SaveRecord::kCategorySlots> disabled{};
    bases = {7, 3, 0, 1, 2, 0, 0, 0, 0, 0, 4};  // entry 0 (mother base) never counts
    disabled[4] = true;
    EXPECT_EQ(away::eligibleCategories(bases, disabled), (std::vector<int>{1, 3, 10}));
}

TEST(AwayCredit, TheShareCountdownOnlyMovesWhileRunning) {
    const away::ShareCredit running = away::creditShareCountdown(3000, 1000);
    EXPECT_TRUE(running.changed);
    EXPECT_FLOAT_EQ(running.countdown, 2000);
    EXPECT_FALSE(away::creditShareCountdown(0, 1000).changed);
    EXPECT_FLOAT_EQ(away::creditShareCountdown(-5, 1000).countdown, -5);
}

// --- points and hit points ------------------------------------------------------------

constexpr int64_t kBigMonster = 1'000'000'000;

away::BattleInput battle(int64_t awaySeconds, int morale, int64_t power, int64_t hp, int64_t regeneration = 0,
                         int64_t maxHp = kBigMonster) {
    return {awaySeconds, morale, power, hp, maxHp, regeneration};
}

TEST(AwayCredit, ZeroSecondsAwayCreditsNothing) {
    for (int morale : {50, 100, 150}) {
        const away::BattleCredit c = away::creditBattle(battle(0, morale, 5000, 123'456, 3000));
        EXPECT_EQ(c.points, 0) << morale;
        EXPECT_EQ(c.moraleSeconds, 0) << morale;
        EXPECT_EQ(c.lowMoraleSeconds, 0) << morale;
        EXPECT_EQ(c.hp, 123'456) << morale;
    }
}

TEST(AwayCredit, AnHourAwayAtMorale100RunsBothPhases) {
    // B = 500: m / 2 tenths of damage (cut) and m tenths of points a second at morale m, which
    // falls from 100 by one every 180 s; then 3550 low-morale seconds of 25 tenths.
    const away::BattleCredit c = away::creditBattle(battle(3600, 100, 500, kBigMonster));
    EXPECT_EQ(c.moraleSeconds, 3600);
    EXPECT_EQ(c.lowMoraleSeconds, 3550);
    int64_t points = 0, damage = 0;
    for (int m = 81; m <= 100; ++m) {
        points += 180 * m;
        damage += 180 * (m / 2);
    }
    EXPECT_EQ(c.points, points);
    EXPECT_EQ(c.hpAfterMoralePhase, kBigMonster - damage);
    EXPECT_EQ(c.hp, kBigMonster - damage - 3550 * 25);
    EXPECT_EQ(away::moraleOnReturn(100, 3600), 90);
}

TEST(AwayCredit, RegenerationNeverLiftsTheMonsterAboveItsMaximum) {
    // Full monster, 100 damage a second, 300 back every 5 s: the first tick would lift it
    // 200 above its maximum. Held at the maximum, the next four seconds start from there.
    const int64_t max = 50'000;
    const away::BattleCredit c = away::creditBattle(battle(5, 100, 1000, max, 300 * 30, max));
    EXPECT_EQ(c.hp, max - 400);
    EXPECT_EQ(away::creditBattleReference(battle(5, 100, 1000, max, 300 * 30, max)).hp, max - 400);

    // No damage at all: a year of regeneration leaves it exactly full.
    const away::BattleCredit idle = away::creditBattle(battle(31'536'000, 100, 0, max - 7, 3000, max));
    EXPECT_EQ(idle.hp, max);
    EXPECT_EQ(idle.lowMoraleSeconds, 31'536'000 - 100 + 50);

    // Stored above the maximum (never written by the game): taken as the maximum.
    EXPECT_EQ(away::creditBattle(battle(0, 100, 0, max * 3, 0, max)).hp, max);
}

TEST(AwayCredit, AFellMonsterStaysDownInTheMoralePhaseAndTheLowPhaseEndsAtZero) {
    // At 0 the morale phase does not regenerate; the low-morale phase's first tick does,
    // and then the damage takes it back to 0, which ends the phase.
    const away::BattleCredit c = away::creditBattle(battle(3600, 100, 500, 0, 30 * 40));
    EXPECT_EQ(c.hpAfterMoralePhase, 0);
    EXPECT_EQ(c.hp, 0);
    EXPECT_EQ(c.lowMoraleSeconds, 3);  // +40 → 40; −25 → 15; −25 → 0
    EXPECT_EQ(c, away::creditBattleReference(battle(3600, 100, 500, 0, 30 * 40)));
}

TEST(AwayCredit, HugeNumbersSaturateInsteadOfOverflowing) {
    // Battle power near the int64 limit: the float amounts are beyond int64 and saturate,
    // the points saturate, the monster falls at once.
    const away::BattleCredit c = away::creditBattle(battle(27000, 150, kInt64Max, kBigMonster));
    EXPECT_EQ(c.points, kInt64Max);
    EXPECT_EQ(c.hp, 0);
    EXPECT_EQ(c, away::creditBattleReference(battle(27000, 150, kInt64Max, kBigMonster)));
    // A monster whose maximum is the int64 limit and a regeneration that would overflow it.
    const away::BattleInput top = battle(400, 100, 0, kInt64Max - 5, kInt64Max, kInt64Max);
    EXPECT_EQ(away::creditBattle(top).hp, kInt64Max);
    EXPECT_EQ(away::creditBattle(top), away::creditBattleReference(top));
}

TEST(AwayCredit, InputsTheGameCannotProduceAreBroughtIntoRange) {
    // Negative battle power and regeneration count as 0: nothing changes.
    const away::BattleCredit c = away::creditBattle(battle(3600, 100, -500, 40'000, -3000));
    EXPECT_EQ(c.points, 0);
    EXPECT_EQ(c.hp, 40'000);
    // A morale above 150 counts as 150.
    EXPECT_EQ(away::creditBattle(battle(30000, 4000, 100, kBigMonster)),
              away::creditBattle(battle(30000, 150, 100, kBigMonster)));
}

TEST(AwayCredit, TheWholeCreditPutsThePartsTogether) {
    away::AwayInput in;
    in.away = 3600;
    in.unitCharges = 19;
    in.unitRecoverTime = 100;
    in.battle = battle(0, 100, 500, kBigMonster);  // its away is taken from the whole
    in.shareCountdown = 5000;
    in.missileTimes = {100, 3600, 3599};
    in.attackTimes = {{1, 3000}, {2, 0}, {3, 3600}, {5, 12}};
    const away::AwayCredit c = away::creditTimeAway(in);
    EXPECT_EQ(c.units.charges, 20);
    EXPECT_EQ(c.units.recoverTime, 100);
    EXPECT_EQ(c.battle, away::creditBattle(battle(3600, 100, 500, kBigMonster)));
    EXPECT_EQ(c.morale, 90);
    EXPECT_FLOAT_EQ(c.share.countdown, 1400);
    EXPECT_EQ(c.missilesSpent, 2);
    EXPECT_EQ(c.knockedOut, (std::vector<int>{1, 5}));
}

}  // namespace
