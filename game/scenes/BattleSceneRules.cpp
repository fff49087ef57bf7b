/*
 * Holds the battle screen's arithmetic: morale display and growth, attack value, the power warning
 * and the unit recharge timer. The tick functions take the current values and return the new ones
 * with flags for what changed, so the caller must keep the result and pass it to the next tick.
 */
#include "game/scenes/BattleSceneRules.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Random.h"
#include "game/core/Saturate.h"

namespace battle_scene {

float moraleFactor(int morale) { return float(morale / 10) / 10; }

int64_t attackValue(int64_t battlePower, int morale) {
    return saturateToInt64(float(battlePower) * moraleFactor(morale));
}

// Maps kMoraleMin to 5 and a morale 100 above it to 100.
float moraleBarPercent(int morale) { return float(morale - kMoraleMin) / 100 * 95 + 5; }

std::string moraleMultiplierPicture(int morale) {
    // Pictures exist for 0.5 to 1.5; a stored morale outside that shows the nearest.
    morale = std::clamp(morale, kMoraleMin, kMoraleMax);
    char name[48];
    // 120 gives the digits 1 and 2, hence "UI/morale_12x.png".
    std::snprintf(name, sizeof name, "UI/morale_%d%dx.png", morale / 100, morale / 10 % 10);
    return name;
}

tg::Color3B myLabelColor(int morale) {
    // The multiplier as shown ("1.2"), in tenths.
    const int tenths = morale / 100 * 10 + morale / 10 % 10;
    if (tenths < 10) return {190, 13, 13};
    if (tenths <= 11) return {206, 232, 253};
    if (tenths <= 13) return {65, 181, 255};
    if (tenths <= 14) return {95, 225, 141};
    return {255, 252, 166};
}

MoraleTick moraleTick(int morale, bool tutorialFinished) {
    // From one below the cap upwards the result is the cap, and changed is false only if the
    // morale was already there.
    if (morale > kMoraleMax - 1) return {kMoraleMax, 1.0f, morale != kMoraleMax};
    MoraleTick tick{morale, 0, false};
    if (tutorialFinished) {
        tick.morale = morale + 1;
        tick.changed = true;
    }
    // Uses the raised morale, so the step from 99 to 100 already waits 6 seconds.
    tick.nextDelay = tick.morale < 100 ? 1.0f : 6.0f;
    return tick;
}

bool isUnderPowered(int64_t attack, int openedCategories, const std::array<int64_t, 10>& levels) {
    // Clamped to a valid index, so 0 opened categories use the first level.
    const size_t index = size_t(std::clamp(openedCategories - 1, 0, int(levels.size()) - 1));
    // Equality counts as under-powered: for a level of 1000, 200 does and 201 does not.
    return attack <= levels[index] / 5;
}

UnitTimerTick unitTimerTick(int charges, int recoverTime) {
    UnitTimerTick tick{charges, recoverTime, false, 0, false, false};
    if (tick.recoverTime > 0 && tick.charges < kUnitChargesMax) {
        --tick.recoverTime;
        tick.countdownChanged = true;
        tick.shownTime = tick.recoverTime;
    }
    // Runs after the countdown in the same tick: a recoverTime of 1 drops to 0, adds a charge and
    // restarts at kUnitRechargeSeconds, while shownTime stays 0.
    if (tick.recoverTime <= 0 && tick.charges < kUnitChargesMax) {
        ++tick.charges;
        tick.charged = true;
        tick.recoverTime = kUnitRechargeSeconds;
    }
    tick.frameVisible = tick.charges < kUnitChargesMax;
    return tick;
}

std::string unitCountdownText(int seconds) {
    seconds = std::max(seconds, 0);
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%d%d:%d%d", minutes / 10, minutes % 10, rest / 10, rest % 10);
    return text;
}

float fgRangeRand(float a, float b) {
    const double r = double(tg::random::lrand48());
    // The divisor is 2 to the power 31, one above lrand48's largest value, but the float cast can
    // round up to 1, so b itself can come out.
    return a + float(r / 2147483648.0) * (b - a);
}

}  // namespace battle_scene
