// The time-away credit for 1 hour, 30 days and 1 year away, the game's credit beside the
// plain per-second reference, and the leaving schedule. The monsters are the costly kind:
// they hold out for the whole absence (regeneration a little under, equal to, or above
// five seconds of damage), so the reference walks every second. Read the medians.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/scenes/away/AwayRules.h"
#include "game/scenes/away/LeavingSchedule.h"
#include "tests/support/away/AwayCreditReference.h"

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kThirtyDays = 30 * 24 * kHour;
constexpr int64_t kYear = 365 * 24 * kHour;

// A late monster (8.66 trillion shown HP) under 10 million battle power: 25 million tenths
// of low-morale damage a second.
away::BattleInput lateBattle(int64_t awaySeconds, double regenerationPerFiveSecondsOfDamage) {
    const int64_t power = 500'000'000;
    const int64_t lowDamage = power * 50 / 1000;
    const int64_t maxHp = 86'600'000'000'000;
    const auto r = int64_t(double(lowDamage) * 5 * regenerationPerFiveSecondsOfDamage);
    return {awaySeconds, 150, power, maxHp, maxHp, r * 30};
}

template <class Credit>
void runCredit(benchmark::State& state, Credit credit) {
    const int64_t awaySeconds = state.range(0);
    const double balance = double(state.range(1)) / 100.0;
    const away::BattleInput in = lateBattle(awaySeconds, balance);
    for (auto _ : state) {
        away::BattleCredit c = credit(in);
        benchmark::DoNotOptimize(c);
    }
    state.counters["away_s"] = double(awaySeconds);
}

void BM_CreditFast(benchmark::State& state) { runCredit(state, away::creditBattle); }
void BM_CreditReference(benchmark::State& state) { runCredit(state, away::creditBattleReference); }

// (seconds away, regeneration as percent of five seconds of low-morale damage)
void absences(benchmark::internal::Benchmark* b) {
    for (int64_t a : {kHour, kThirtyDays, kYear})
        for (int64_t balance : {99, 100, 130}) b->Args({a, balance});
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_CreditFast)->Apply(absences);
BENCHMARK(BM_CreditReference)->Apply(absences);

// The longest schedule: morale 150 (27,000 seconds), a monster with hit points and
// regeneration, every milestone still to come, ten missiles and nine eligible bands.
void BM_LeavingSchedule(benchmark::State& state) {
    away::LeavingInput in;
    in.storedMorale = 150;
    in.hp = 86'600'000'000'000;
    in.regeneration = 75'000'000;
    in.score = 1000;
    in.battlePower = 20'000;
    in.defenseLevel = 10;
    in.openedCategories = 10;
    in.eligible = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    int64_t next = 12345;
    const away::RandomSource draw = [&next] { return next = (next * 1103515245 + 12345) & 0x7fffffff; };
    for (auto _ : state) {
        away::LeavingPlan plan = away::planLeaving(in, draw);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_LeavingSchedule)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
