#pragma once
// The battle screen's small rules as pure functions: morale's factor, display and tick,
// the attack value and the under-powered threshold, the label colour by morale, the
// special-unit timer's tick and its countdown text, and the random range of the screen
// shake. TitleScene applies them to its nodes; the tests check them as tables.
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Types.h"

namespace battle_scene {

inline constexpr int kMoraleDefault = 100;
inline constexpr int kMoraleMin = 50;
inline constexpr int kMoraleMax = 150;
inline constexpr int kUnitChargesMax = 20;
inline constexpr int kUnitRechargeSeconds = 3600;

// (morale / 10) / 10: 100-109 give 1.0, 150 gives 1.5.
float moraleFactor(int morale);
// battlePower × the morale factor, cut to an integer (saturating).
int64_t attackValue(int64_t battlePower, int morale);
// The morale bar: 5 % at 50, 100 % at 150.
float moraleBarPercent(int morale);
// "UI/morale_%d%dx.png" of morale / 100 and morale / 10 modulo 10 (125 → morale_12x),
// morale taken within 50-150.
std::string moraleMultiplierPicture(int morale);
// The attack value label's colour for the multiplier morale shows.
tg::Color3B myLabelColor(int morale);

// One morale tick: the new morale and the seconds until the next tick. Morale climbs only
// once the tutorial is over, one point a tick, and never past 150.
struct MoraleTick {
    int morale = 0;
    float nextDelay = 0;
    bool changed = false;  // to be stored
};
MoraleTick moraleTick(int morale, bool tutorialFinished);

// Attack-power levels by opened categories (index openedCategories − 1).
inline constexpr std::array<int64_t, 10> kNeededPower = {0,      25,     100,    1000,    7500,
                                                         40000,  200000, 750000, 5000000, 75000000};
// The under-powered sign: the attack value is not above the level for the opened
// categories divided by 5. Counts outside 1-10 use the nearest level.
bool isUnderPowered(int64_t attack, int openedCategories,
                    const std::array<int64_t, 10>& levels = kNeededPower);

// One second of the special-unit timer (charges up to 20, one an hour).
struct UnitTimerTick {
    int charges = 0;
    int recoverTime = 0;
    bool countdownChanged = false;  // show shownTime
    int shownTime = 0;              // the countdown after this second (before a recharge)
    bool charged = false;           // a charge was added (store both, refresh the button)
    bool frameVisible = false;      // the recharge frame and countdown
};
UnitTimerTick unitTimerTick(int charges, int recoverTime);
// "%d%d:%d%d": minutes tens and units, seconds tens and units (3599 → "59:59").
std::string unitCountdownText(int seconds);

// a + r × 2⁻³¹ × (b − a), r the next draw of the process's 48-bit generator.
float fgRangeRand(float a, float b);

}  // namespace battle_scene
