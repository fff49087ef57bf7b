#pragma once
// The per-second amounts of the time-away credit, shared by the credit (AwayRules.cpp) and
// its per-second reference (tests/support/away/AwayCreditReference.cpp) so that both
// compute every second the same way and differ only in how they walk through the seconds.
// Internal to game/scenes/away and that reference.
#include <cstdint>

#include "game/scenes/away/AwayRules.h"

namespace away::arith {

// The input as the credit uses it: morale capped, negative battle power and regeneration
// taken as 0, a negative maximum as 0, and the hit points within 0..maximum.
BattleInput normalized(const BattleInput& input);

// m of morale-phase second i: M − i / 180 while i / 180 ≤ 50, else M − (i − 50) / 360.
int64_t moraleAt(int morale, int64_t second);
// The first second after i whose m may differ (the stretches of 180 and 360 seconds).
int64_t moraleStretchEnd(int64_t second);

// B × (m / 100) / 5 and B × (m / 100) / 10, single precision, cut (tenths).
int64_t moralePoints(int64_t battlePower, int64_t morale);
int64_t moraleDamage(int64_t battlePower, int64_t morale);
// (B × 50 as an integer, then float) / 100 / 10, cut.
int64_t lowMoraleDamage(int64_t battlePower);
// Seconds of the low-morale phase: A − M + 50 when A ≥ M − 49, else 0.
int64_t lowMoraleLength(int64_t away, int morale);

}  // namespace away::arith
