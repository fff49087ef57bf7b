/*
 * Plays the time away in two phases sharing one hp: decaying morale earns points and costs hp,
 * then low morale costs hp until it runs out. Regeneration restarts its period with each phase.
 */
#include "tests/support/away/AwayCreditReference.h"

#include <algorithm>

#include "game/core/Saturate.h"
#include "game/scenes/away/AwayArithmetic.h"

namespace away {

BattleCredit creditBattleReference(const BattleInput& raw) {
    const BattleInput in = arith::normalized(raw);
    const int64_t r = in.regeneration / kRegenerationDivisor;
    BattleCredit out;
    out.moraleSeconds = std::max<int64_t>(std::min(moraleDecayTime(in.morale), in.away), 0);

    int64_t hp = in.hp;
    for (int64_t i = 0; i < out.moraleSeconds; ++i) {
        const int64_t m = arith::moraleAt(in.morale, i);
        out.points = saturatingAdd(out.points, arith::moralePoints(in.battlePower, m));
        if (hp > 0) hp = saturatingSub(hp, arith::moraleDamage(in.battlePower, m));
        hp = std::max<int64_t>(hp, 0);
        // Hp at 0 stays there for this phase; the clamp above catches overshoot first.
        if (i % kRegenerationPeriod == 0 && hp != 0) hp = std::min(saturatingAdd(hp, r), in.maxHp);
    }
    out.hpAfterMoralePhase = hp;

    const int64_t low = arith::lowMoraleLength(in.away, in.morale);
    const int64_t damage = arith::lowMoraleDamage(in.battlePower);
    for (int64_t i = 0; i < low; ++i) {
        // Counted up front, so the second that empties hp is included.
        ++out.lowMoraleSeconds;
        if (hp > 0) hp = saturatingSub(hp, damage);
        // Runs before the zero check, so hp 5, damage 10 and r 8 leave 3 and the loop continues.
        if (i % kRegenerationPeriod == 0) hp = std::min(saturatingAdd(hp, r), in.maxHp);
        if (hp <= 0) {
            hp = 0;
            break;
        }
    }
    out.hp = hp;
    return out;
}

}  // namespace away
