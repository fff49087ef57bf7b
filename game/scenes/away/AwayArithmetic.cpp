/*
 * Computes the amounts for single seconds of an absence, and the lengths of its stretches and
 * low-morale phase, as pure functions. Callers pass their input through normalized() first.
 */
#include "game/scenes/away/AwayArithmetic.h"

#include <algorithm>

#include "game/core/Saturate.h"

namespace away::arith {
namespace {

constexpr int64_t kFirstStretchSeconds = 180;
constexpr int64_t kLateStretchSeconds = 360;
constexpr int64_t kLastFirstStretch = 50;  // f = i / 180 up to 50 uses the first rule
constexpr int64_t kLateStretchOffset = 50;
constexpr int64_t kLateRuleFrom = (kLastFirstStretch + 1) * kFirstStretchSeconds;  // 9180

}  // namespace

BattleInput normalized(const BattleInput& input) {
    BattleInput out = input;
    out.morale = capMorale(input.morale);
    out.battlePower = std::max<int64_t>(input.battlePower, 0);
    out.regeneration = std::max<int64_t>(input.regeneration, 0);
    out.maxHp = std::max<int64_t>(input.maxHp, 0);
    // Needs out.maxHp from the line above: a clamp with an upper bound below 0 would be undefined.
    out.hp = std::clamp<int64_t>(input.hp, 0, out.maxHp);
    out.away = std::max<int64_t>(input.away, 0);
    return out;
}

int64_t moraleAt(int morale, int64_t second) {
    const int64_t f = second / kFirstStretchSeconds;
    if (f <= kLastFirstStretch) return morale - f;
    return morale - (second - kLateStretchOffset) / kLateStretchSeconds;
}

int64_t moraleStretchEnd(int64_t second) {
    if (second < kLateRuleFrom) return (second / kFirstStretchSeconds + 1) * kFirstStretchSeconds;
    // Second 9180 gives 50 + (25 + 1) * 360 = 9410, the first second at which the quotient in
    // moraleAt() becomes 26.
    return kLateStretchOffset + ((second - kLateStretchOffset) / kLateStretchSeconds + 1) * kLateStretchSeconds;
}

int64_t moralePoints(int64_t battlePower, int64_t morale) {
    return saturateToInt64(static_cast<float>(battlePower) * (static_cast<float>(morale) / 100.0f) / 5.0f);
}

int64_t moraleDamage(int64_t battlePower, int64_t morale) {
    return saturateToInt64(static_cast<float>(battlePower) * (static_cast<float>(morale) / 100.0f) / 10.0f);
}

int64_t lowMoraleDamage(int64_t battlePower) {
    return saturateToInt64(static_cast<float>(saturatingMul(battlePower, 50)) / 100.0f / 10.0f);
}

int64_t lowMoraleLength(int64_t away, int morale) {
    // With morale 100, 50 seconds away give 0 and 51 give 51 - 100 + 50 = 1.
    if (away < int64_t(morale) - 49) return 0;
    return saturatingAdd(saturatingSub(away, morale), 50);
}

}  // namespace away::arith
