#pragma once
// The credit for the time the game was closed, as pure functions of plain values: no
// engine, store or clock (only the record's constants). TimeAway.cpp reads the record and the store, calls these and
// writes the results back. Nothing here fails; inputs the game cannot produce (a morale
// above 150, a negative battle power or regeneration) are brought back into range as
// documented on each function, and the caller logs them.
//
// Arithmetic: amounts worked out "in float" are computed in single precision and cut
// toward zero into int64 with saturateToInt64 (Saturate.h); hit points, points and times
// stay int64 throughout and every sum saturates, so no value goes through a float and
// nothing overflows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/SaveRecord.h"

namespace away {

inline constexpr int kFirstCategory = 1;
inline constexpr int kLastCategory = 10;
inline constexpr int kMoraleFloor = 50;
inline constexpr int kMoraleCeiling = 150;
inline constexpr int64_t kUnitRechargeSeconds = 3600;
inline constexpr int64_t kFullDecaySeconds = 27000;  // away longer: morale is at its floor
inline constexpr int kRegenerationPeriod = 5;        // seconds between regeneration ticks
inline constexpr int64_t kRegenerationDivisor = 30;  // r = R / 30 per tick while away

// A stored morale above the ceiling counts as the ceiling (the morale tick does the same).
int capMorale(int morale);

// Seconds until morale M falls to its floor: (M − 100) × 180 + 18000 above 100, else
// (M − 50) × 360 (negative below 50). M is capped first, so T ≤ 27,000.
int64_t moraleDecayTime(int morale);

// Categories 1..10 in ascending order that have bases and are not knocked out.
std::vector<int> eligibleCategories(const std::array<int32_t, SaveRecord::kCategorySlots>& baseCount,
                                    const std::array<bool, SaveRecord::kCategorySlots>& disabled);

// --- whether this frame credits -------------------------------------------------------

enum class AwayCheck {
    NotDue,                 // tutorial not finished, or this return was credited already
    ClockBeforeLeaving,     // the clock stands before the leaving time: try again next frame
    UnreadableLeavingTime,  // the stored leaving time is not a time: credit nothing
    Credit,                 // credit `away` seconds
};

struct AwayGate {
    AwayCheck check = AwayCheck::NotDue;
    int64_t away = 0;
};

// `leavingTimeText` is the stored leaving time, or nullopt when none is stored (which
// counts as leaving now: 0 s away). A readable time is a whole decimal number of Unix
// seconds above 0, digits only, as the leaving half writes it.
AwayGate checkAway(bool tutorialFinished, bool awayCredited, const std::optional<std::string>& leavingTimeText,
                   int64_t now);

// --- the parts of the credit ------------------------------------------------------------

struct UnitCredit {
    int32_t charges = 0;
    int32_t recoverTime = 0;
    bool chargesCredited = false;  // the away time passed the recharge: charges were stored
};

// One charge when the running recharge ends, one more per full hour after it, at most 20;
// the new recharge time is what is left of the hour under way.
UnitCredit creditUnits(int32_t charges, int32_t recoverTime, int64_t away);

// Morale on return: 50 after more than 27,000 s; else falling 1 per 180 s while above 100
// and 1 per 360 s below, never under 50.
int32_t moraleOnReturn(int morale, int64_t away);

// The share countdown after `away` seconds (only a running countdown moves).
struct ShareCredit {
    float countdown = 0;
    bool changed = false;
};
ShareCredit creditShareCountdown(float countdown, int64_t away);

// Missiles whose pre-rolled time lies strictly between 0 and `away`.
int32_t countSpentMissiles(const std::vector<int32_t>& missileTimes, int64_t away);

// A pre-rolled attack knocks its category out when 0 < time < away.
bool attackLanded(int64_t attackTime, int64_t away);

// --- points and the monster's hit points ----------------------------------------------------

struct BattleInput {
    int64_t away = 0;          // A, seconds
    int32_t morale = 100;      // M, capped at 150
    int64_t battlePower = 0;   // B, negative counts as 0
    int64_t hp = 0;            // H, tenths (the stored value); taken within 0..maxHp
    int64_t maxHp = 0;         // the monster's maximum, tenths
    int64_t regeneration = 0;  // R, shown HP per 5 s tick; negative counts as 0
};

struct BattleCredit {
    int64_t points = 0;              // tenths to add in one addCoin (saturated sum)
    int64_t moraleSeconds = 0;       // N = min(T(M), A)
    int64_t hpAfterMoralePhase = 0;  // H once the morale phase has run (stored with the points)
    int64_t lowMoraleSeconds = 0;    // seconds of the low-morale phase actually run
    int64_t hp = 0;                  // H at the end, within 0..maxHp

    bool operator==(const BattleCredit&) const = default;
};

// The morale phase, then the low-morale phase, one simulated second at a time in effect:
// the result is exactly creditBattleReference's (tests/support/away/AwayCreditReference.h),
// reached by whole stretches of equal seconds and of 5-second regeneration cycles, so a
// year away costs microseconds.
//
// Morale phase, second i < N: f = i / 180, m = M − f while f ≤ 50, else M − (i − 50) / 360
// (integer divisions); points += B × (m / 100) / 5 and, while H > 0, H −= B × (m / 100) / 10
// (float, cut); H is never below 0; every 5th second a monster with hit points regains
// r = R / 30, never above its maximum.
// Low-morale phase, when A ≥ M − 49, for i = 0 .. A − M + 49: while H > 0, H −= B × 50 / 100
// / 10 (B × 50 an integer, then float, cut); every 5th second H += r, never above the
// maximum; the phase ends when H is 0 or less (H is then 0). No points.
BattleCredit creditBattle(const BattleInput& input);

// --- the whole credit ---------------------------------------------------------------------------

struct AwayInput {
    int64_t away = 0;
    int32_t unitCharges = 0;
    int32_t unitRecoverTime = 0;
    BattleInput battle;  // battle.away is set from `away`
    float shareCountdown = 0;
    std::vector<int32_t> missileTimes;                    // for missile 0 .. defenseLevel − 1
    std::vector<std::pair<int, int64_t>> attackTimes;  // (eligible category, stored time)
};

struct AwayCredit {
    UnitCredit units;
    BattleCredit battle;
    int32_t morale = 0;
    ShareCredit share;
    int32_t missilesSpent = 0;
    std::vector<int> knockedOut;  // categories, in the order given
};

AwayCredit creditTimeAway(const AwayInput& input);

// What one return credited, as the welcome-back panel tells it. Points and damage are in
// tenths, as stored; damage is the monster's net loss (its regeneration while away counted
// against it), never below 0.
struct AwayCreditOutcome {
    int64_t awaySeconds = 0;
    int64_t points = 0;
    int64_t monsterDamage = 0;
    int32_t missilesSpent = 0;
    int32_t basesKnockedOut = 0;

    bool operator==(const AwayCreditOutcome&) const = default;
};

}  // namespace away
