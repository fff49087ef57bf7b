#include "game/scenes/away/AwayRules.h"

#include <algorithm>
#include <cctype>

#include "game/core/Saturate.h"
#include "game/scenes/away/AwayArithmetic.h"

namespace away {
namespace {

__extension__ typedef __int128 Wide;  // products of a count of seconds and an amount

constexpr Wide kWideMax = Wide(kInt64Max);
constexpr Wide kWideMin = Wide(kInt64Min);

// --- walking a phase in whole regeneration cycles ------------------------------------
//
// Within one stretch of constant damage d (and the constant r and maximum) a second's
// outcome depends only on H and on whether the second is a regeneration second. From a
// regeneration second, a 5-second cycle in which no rule bites (no test against 0 flips,
// no clamp at the maximum, no saturation) moves H by exactly r − 5d. The H for which a
// cycle is such a plain one form one interval, so as long as the cycle starts stay inside
// it they can be taken in one jump. Outside it the seconds are stepped one by one; a cycle
// that leaves H where it was (at 0, or held at the maximum) repeats for the rest of the
// stretch. With d and r not negative a cycle is a non-decreasing function of its starting
// H, so H only ever heads one way: out of the plain interval it falls to 0 (or ends the
// low-morale phase) or is held at the maximum within a cycle or two, and a stretch of any
// length costs a handful of steps.

enum class Phase { Morale, LowMorale };

// One second i; false when the low-morale phase ends on it (H is then 0).
bool stepSecond(Phase phase, int64_t& hp, int64_t i, int64_t d, int64_t r, int64_t maxHp) {
    const bool regenerates = i % kRegenerationPeriod == 0;
    if (phase == Phase::Morale) {
        if (hp > 0) hp = saturatingSub(hp, d);
        hp = std::max<int64_t>(hp, 0);
        if (regenerates && hp != 0) hp = std::min(saturatingAdd(hp, r), maxHp);
        return true;
    }
    if (hp > 0) hp = saturatingSub(hp, d);
    if (regenerates) hp = std::min(saturatingAdd(hp, r), maxHp);
    if (hp > 0) return true;
    hp = 0;
    return false;
}

struct Interval {
    Wide lo;
    Wide hi;
    bool contains(int64_t v) const { return Wide(v) >= lo && Wide(v) <= hi; }
};

// The starting H of a plain cycle: H > 0; every value the cycle reaches is above 0 where
// the phase tests it (the morale phase also tests H − d before regenerating), H − d + r is
// at most the maximum, and every intermediate value fits int64.
Interval plainCycleStarts(Phase phase, int64_t d, int64_t r, int64_t maxHp) {
    Interval range{1, Wide(maxHp) - (Wide(r) - Wide(d))};
    auto aboveZero = [&](Wide offset) { range.lo = std::max(range.lo, 1 - offset); };
    auto fits = [&](Wide offset) {
        range.lo = std::max(range.lo, kWideMin - offset);
        range.hi = std::min(range.hi, kWideMax - offset);
    };
    fits(0);
    fits(-Wide(d));
    if (phase == Phase::Morale) aboveZero(-Wide(d));
    for (int k = 0; k < kRegenerationPeriod; ++k) {
        const Wide offset = Wide(r) - Wide(d) - Wide(k) * Wide(d);
        aboveZero(offset);
        fits(offset);
    }
    return range;
}

struct PhaseRun {
    int64_t hp;
    int64_t seconds;  // seconds run (fewer than asked when the low-morale phase ended)
};

PhaseRun runPhase(Phase phase, int64_t hp, int64_t start, int64_t length, int64_t d, int64_t r, int64_t maxHp) {
    const int64_t end = saturatingAdd(start, length);
    const Interval plain = plainCycleStarts(phase, d, r, maxHp);
    const Wide drift = Wide(r) - Wide(kRegenerationPeriod) * Wide(d);
    int64_t i = start;
    while (i < end) {
        if (i % kRegenerationPeriod != 0 || end - i < kRegenerationPeriod) {
            if (!stepSecond(phase, hp, i, d, r, maxHp)) return {hp, i + 1 - start};
            ++i;
            continue;
        }
        const int64_t cycles = (end - i) / kRegenerationPeriod;
        if (plain.contains(hp)) {
            Wide jump = cycles;
            if (drift < 0) jump = std::min(jump, (Wide(hp) - plain.lo) / -drift + 1);
            if (drift > 0) jump = std::min(jump, (plain.hi - Wide(hp)) / drift + 1);
            hp = int64_t(Wide(hp) + jump * drift);
            i += int64_t(jump) * kRegenerationPeriod;
            continue;
        }
        const int64_t before = hp;
        for (int k = 0; k < kRegenerationPeriod; ++k, ++i)
            if (!stepSecond(phase, hp, i, d, r, maxHp)) return {hp, i + 1 - start};
        if (hp == before) i += (cycles - 1) * kRegenerationPeriod;
    }
    return {hp, length};
}

// A whole decimal number of seconds above 0, nothing else.
std::optional<int64_t> parseLeavingTime(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        if (value > (kInt64Max - (c - '0')) / 10) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value <= 0) return std::nullopt;
    return value;
}

}  // namespace

int capMorale(int morale) { return std::min(morale, kMoraleCeiling); }

int64_t moraleDecayTime(int morale) {
    const int64_t m = capMorale(morale);
    if (m > 100) return (m - 100) * 180 + 18000;
    return (m - kMoraleFloor) * 360;
}

std::vector<int> eligibleCategories(const std::array<int32_t, SaveRecord::kCategorySlots>& baseCount,
                                    const std::array<bool, SaveRecord::kCategorySlots>& disabled) {
    std::vector<int> out;
    for (int n = kFirstCategory; n <= kLastCategory; ++n)
        if (baseCount[size_t(n)] > 0 && !disabled[size_t(n)]) out.push_back(n);
    return out;
}

AwayGate checkAway(bool tutorialFinished, bool awayCredited, const std::optional<std::string>& leavingTimeText,
                   int64_t now) {
    if (!tutorialFinished || awayCredited) return {AwayCheck::NotDue, 0};
    int64_t left = now;
    if (leavingTimeText) {
        const std::optional<int64_t> parsed = parseLeavingTime(*leavingTimeText);
        if (!parsed) return {AwayCheck::UnreadableLeavingTime, 0};
        left = *parsed;
    }
    if (left > now) return {AwayCheck::ClockBeforeLeaving, 0};
    return {AwayCheck::Credit, saturatingSub(now, left)};
}

UnitCredit creditUnits(int32_t charges, int32_t recoverTime, int64_t away) {
    if (away <= recoverTime) return {charges, int32_t(recoverTime - away), false};
    const int64_t past = saturatingSub(away, recoverTime);
    const int64_t gained = saturatingAdd(past / kUnitRechargeSeconds, 1);
    const int64_t total = std::min<int64_t>(saturatingAdd(charges, gained), SaveRecord::kMaxUnitCharges);
    return {int32_t(total), int32_t(kUnitRechargeSeconds - past % kUnitRechargeSeconds), true};
}

int32_t moraleOnReturn(int morale, int64_t away) {
    if (away > kFullDecaySeconds) return kMoraleFloor;
    const int m = capMorale(morale);
    const float a = static_cast<float>(away);
    float value = 0;
    if (away < int64_t(m - 100) * 180)
        value = static_cast<float>(m) - a / 180.0f;
    else if (m > 100)
        value = 100.0f - a / 360.0f;
    else
        value = static_cast<float>(m) - a / 360.0f;
    return int32_t(std::max<int64_t>(saturateToInt64(value), kMoraleFloor));
}

ShareCredit creditShareCountdown(float countdown, int64_t away) {
    if (!(countdown > 0)) return {countdown, false};
    return {countdown - static_cast<float>(away), true};
}

int32_t countSpentMissiles(const std::vector<int32_t>& missileTimes, int64_t away) {
    return int32_t(std::count_if(missileTimes.begin(), missileTimes.end(),
                                 [away](int32_t t) { return t > 0 && t < away; }));
}

bool attackLanded(int64_t attackTime, int64_t away) { return attackTime > 0 && attackTime < away; }

BattleCredit creditBattle(const BattleInput& raw) {
    const BattleInput in = arith::normalized(raw);
    const int64_t r = in.regeneration / kRegenerationDivisor;
    BattleCredit out;
    out.moraleSeconds = std::max<int64_t>(std::min(moraleDecayTime(in.morale), in.away), 0);

    // Points are the same every second of a stretch and never negative: their sum only
    // needs clamping once.
    Wide points = 0;
    int64_t hp = in.hp;
    for (int64_t i = 0; i < out.moraleSeconds;) {
        const int64_t end = std::min(out.moraleSeconds, arith::moraleStretchEnd(i));
        const int64_t m = arith::moraleAt(in.morale, i);
        points += Wide(end - i) * arith::moralePoints(in.battlePower, m);
        hp = runPhase(Phase::Morale, hp, i, end - i, arith::moraleDamage(in.battlePower, m), r, in.maxHp).hp;
        i = end;
    }
    out.points = int64_t(std::min(points, kWideMax));
    out.hpAfterMoralePhase = hp;

    const int64_t low = arith::lowMoraleLength(in.away, in.morale);
    if (low > 0) {
        const PhaseRun run = runPhase(Phase::LowMorale, hp, 0, low, arith::lowMoraleDamage(in.battlePower), r, in.maxHp);
        hp = run.hp;
        out.lowMoraleSeconds = run.seconds;
    }
    out.hp = hp;
    return out;
}

AwayCredit creditTimeAway(const AwayInput& input) {
    AwayCredit out;
    out.units = creditUnits(input.unitCharges, input.unitRecoverTime, input.away);
    BattleInput battle = input.battle;
    battle.away = input.away;
    out.battle = creditBattle(battle);
    out.morale = moraleOnReturn(input.battle.morale, input.away);
    out.share = creditShareCountdown(input.shareCountdown, input.away);
    out.missilesSpent = countSpentMissiles(input.missileTimes, input.away);
    for (const auto& [category, time] : input.attackTimes)
        if (attackLanded(time, input.away)) out.knockedOut.push_back(category);
    return out;
}

}  // namespace away
