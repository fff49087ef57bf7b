// The credit takes whole stretches of seconds at once; it must give exactly what the plain
// per-second reference gives, on random states and on the states where a shortcut could
// slip: regeneration balancing the damage, a monster at its maximum or at a few tenths,
// phases of a handful of seconds, saturation.
#include "tests/support/away/AwayCreditReference.h"
#include "game/scenes/away/AwayRules.h"
#include "game/core/Saturate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

namespace {

std::string describe(const away::BattleInput& in) {
    std::ostringstream s;
    s << "A=" << in.away << " M=" << in.morale << " B=" << in.battlePower << " H=" << in.hp << " max=" << in.maxHp
      << " R=" << in.regeneration;
    return s.str();
}

std::string describe(const away::BattleCredit& c) {
    std::ostringstream s;
    s << "points=" << c.points << " N=" << c.moraleSeconds << " H1=" << c.hpAfterMoralePhase
      << " low=" << c.lowMoraleSeconds << " H=" << c.hp;
    return s.str();
}

void expectSame(const away::BattleInput& in) {
    const away::BattleCredit fast = away::creditBattle(in);
    const away::BattleCredit reference = away::creditBattleReference(in);
    EXPECT_EQ(fast, reference) << describe(in) << "\n fast " << describe(fast) << "\n  ref " << describe(reference);
    EXPECT_GE(fast.hp, 0) << describe(in);
    EXPECT_LE(fast.hp, std::max<int64_t>(in.maxHp, 0)) << describe(in);
}

// A number spread evenly over the orders of magnitude up to 10^maxDigits.
int64_t logUniform(std::mt19937_64& rng, double maxDigits) {
    std::uniform_real_distribution<double> digits(0.0, maxDigits);
    return int64_t(std::pow(10.0, digits(rng)));
}

TEST(FastCredit, EqualsThePerSecondReferenceOnSeededRandomStates) {
    std::mt19937_64 rng(20261224);
    constexpr int kStates = 1200;
    for (int n = 0; n < kStates; ++n) {
        away::BattleInput in;
        const int shape = int(rng() % 4);
        in.away = shape == 0 ? int64_t(rng() % 30'000) : shape == 1 ? int64_t(rng() % 300'000)
                                                      : shape == 2 ? int64_t(rng() % 3'000'000) : int64_t(rng() % 60);
        in.morale = int(rng() % 110) + 45;  // a few below 50
        in.battlePower = (rng() % 8 == 0) ? 0 : logUniform(rng, 12);
        in.maxHp = (rng() % 16 == 0) ? int64_t(rng() % 20) : logUniform(rng, 15);
        const int hpShape = int(rng() % 5);
        in.hp = hpShape == 0   ? in.maxHp
                : hpShape == 1 ? int64_t(rng() % 30)
                : hpShape == 2 ? in.maxHp - int64_t(rng() % 1000)
                               : int64_t(rng() % uint64_t(std::max<int64_t>(in.maxHp, 1)));
        // Regeneration around five seconds of low-morale damage, where the monster neither
        // clearly falls nor clearly climbs, or anywhere.
        const int64_t lowDamage = saturateToInt64(float(saturatingMul(in.battlePower, 50)) / 100.0f / 10.0f);
        const double factors[] = {0.0, 0.5, 0.98, 1.0, 1.02, 2.0};
        const int regenShape = int(rng() % 8);
        if (regenShape < 6)
            in.regeneration = int64_t(double(lowDamage) * 5.0 * factors[regenShape] * 30.0) + int64_t(rng() % 31);
        else
            in.regeneration = logUniform(rng, 13);
        expectSame(in);
        if (HasFailure()) break;  // one state is enough to read
    }
}

TEST(FastCredit, EqualsTheReferenceAtTheEdges) {
    const int64_t max = 1'000'000;
    const away::BattleInput edges[] = {
        {0, 100, 500, max, max, 0},
        {1, 100, 500, max, max, 0},
        {4, 100, 500, max, max, 9000},
        {5, 100, 500, max, max, 9000},
        {6, 100, 500, max, max, 9000},
        {51, 100, 500, max, max, 0},            // the low-morale phase's first second
        {50, 100, 500, max, max, 0},
        {9180, 100, 1000, max, max, 0},         // where m stops falling by 1 per 180 s
        {9181, 100, 1000, max, max, 0},
        {18000, 100, 20, 300, max, 30 * 50},    // regeneration equal to five seconds of damage
        {18000, 150, 20, 9, max, 30 * 50},      // below one shown point
        {100'000, 100, 20, max, max, 30 * 5},   // held at the maximum for the whole absence
        {100'000, 100, 20, max, max, 30 * 4},   // just under: falls slowly
        {100'000, 100, 20, max, max, 30 * 6},
        {200'000, 100, 1, 1, 1, 30},            // the smallest monster
        {27001, 150, 999'999, max, max, 30 * 249'999},
        {1'000'000, 60, 12'345, 987'654, max, 30 * 3086},
        {3600, 100, 500, 0, max, 30 * 40},      // fallen: the low phase's first tick lifts it
        {3600, 100, 500, -70, max, 30 * 40},    // a negative stored value
        {3600, 100, 500, 5 * max, max, 0},      // stored above the maximum
        {5000, 48, 500, max, max, 30},          // a morale below 50: no morale phase
        {500'000, 100, kInt64Max / 1000, kInt64Max, kInt64Max, kInt64Max / 2},
        {500'000, 100, 0, kInt64Max - 3, kInt64Max, kInt64Max},
        {500'000, 100, kInt64Max, kInt64Max, kInt64Max, kInt64Max},
        {500'000, 100, -5, max, max, -700},     // negative power and regeneration
        {500'000, 900, 7, max, max, 30 * 35},   // an impossible morale
    };
    for (const away::BattleInput& in : edges) expectSame(in);
}

TEST(FastCredit, ALongAbsenceEndsTheSameWayAsTheReference) {
    // Monsters that hold out for weeks: the reference walks every second once.
    const int64_t thirtyDays = 30LL * 24 * 3600;
    const away::BattleInput held[] = {
        {thirtyDays, 100, 20, 5'000'000, 5'000'000, 30 * 5},   // stands still at the maximum
        {thirtyDays, 120, 20, 5'000'000, 5'000'000, 30 * 4},   // −1 every 5 s
        {thirtyDays, 150, 40, 1'000'000'000, 1'000'000'000, 30 * 9},
    };
    for (const away::BattleInput& in : held) expectSame(in);
}

}  // namespace
