/*
 * Turns damage, healing, rewards and fireball geometry into plain values without keeping any
 * state. Hit points stay in tenths throughout, while rewards start from shown points and are
 * converted once, in a shared helper or in the morale formula. Integer amounts saturate, and
 * floats are bounded before they become integers, so extreme input yields a limit value rather
 * than undefined behaviour.
 */
#include "game/battle/catalogue/BossRules.h"

#include "game/core/Saturate.h"
#include "game/core/Tenths.h"

#include <algorithm>
#include <cmath>

namespace boss {
namespace {

constexpr int64_t kKillChanceBelowTenths = 10;
constexpr int64_t kIgnoreDamageAtOrBelowTenths = 9;
constexpr int kShootDownLeadLimit = -6;
constexpr int64_t kRateRewardShown = 20000;

// The two fields differ in unit and sign: 20,000 shown points give 200,000 tenths of score and a
// pending change of -20,000.
Reward rewardForShown(int64_t shownPoints) {
    return {Tenths::fromPoints(shownPoints).tenths(), saturatingMul(shownPoints, -1)};
}

}  // namespace

DamageResult applyDamage(int64_t hpTenths, int64_t damageTenths, bool killedByCannon) {
    // A monster at 9 tenths or less is left untouched, so the kill chance is reported only by the
    // hit that crosses the limit. From 25 tenths, 15 damage leaves 10 and no chance; 16 leaves 9,
    // which becomes 0 with the chance.
    if (hpTenths <= kIgnoreDamageAtOrBelowTenths || killedByCannon) return {hpTenths, false, false};
    const int64_t hp = saturatingSub(hpTenths, damageTenths);
    if (hp < kKillChanceBelowTenths) return {0, true, true};
    return {hp, true, false};
}

int64_t settleHp(int64_t hpTenths, int64_t maxHpTenths) {
    // The inner max keeps the upper bound from falling below 0, because std::clamp is undefined
    // when its bounds are reversed.
    const int64_t hp = std::clamp<int64_t>(hpTenths, 0, std::max<int64_t>(maxHpTenths, 0));
    return hp < kKillChanceBelowTenths ? 0 : hp;
}

int64_t regenerate(int64_t hpTenths, int64_t maxHpTenths, int64_t regeneration) {
    if (Tenths(maxHpTenths).points() < saturatingAdd(Tenths(hpTenths).points(), regeneration)) return maxHpTenths;
    return saturatingAdd(hpTenths, Tenths::fromPoints(regeneration).tenths());
}

float hpBarPercent(int64_t hpTenths, int64_t maxHpTenths) {
    if (maxHpTenths <= 0) return 0.0f;
    return static_cast<float>(hpTenths) / static_cast<float>(maxHpTenths) * 100.0f;
}

Reward fireballShotDownReward(int64_t regeneration) {
    return rewardForShown(saturatingMul(10, regeneration));
}

Reward cannonHitReward(int64_t cannonDamage) { return rewardForShown(cannonDamage); }

Reward killReward(int64_t killBonus) { return rewardForShown(killBonus); }

Reward rateReward() { return rewardForShown(kRateRewardShown); }

Reward shareReward(int64_t battlePower, int morale) {
    // Integer division drops the last digit of morale: 159 gives q = 15 and m = 1.5, so a battle
    // power of 200 yields 30,000 shown points and 300,000 tenths.
    const int q = std::max(morale, 0) / 10;
    const float m = static_cast<float>(static_cast<double>(q) / 10.0);
    const float power = static_cast<float>(std::max<int64_t>(battlePower, 0));
    const float shown = power * m * 100.0f;
    const float tenths = power * static_cast<float>(q) * 100.0f;
    // Kept above the lowest int64 so that the scene can negate it.
    return {saturateToInt64(tenths), std::max(saturateToInt64(-shown), -kInt64Max)};
}

float fireballFlightTime(int openedCategories, int category) {
    const float t = static_cast<float>(openedCategories - 1 - category) * 3.0f + 5.0f;
    return std::max(t, 0.0f);
}

tg::Vec2 fireballTarget(int category, float centerX, long randomDraw) {
    // The remainder of a negative draw is negative, so it is shifted into 0..299: a draw of -1
    // becomes 299.
    const long offset = ((randomDraw % 300) + 300) % 300;
    return {centerX - 150.0f + static_cast<float>(offset), static_cast<float>(category * 250 + 450)};
}

int interceptionLead(float targetCoordinate, float fireballCoordinate) {
    const float distance = targetCoordinate - fireballCoordinate;
    // NaN would pass through the clamp below, and converting it to int is undefined.
    if (std::isnan(distance)) return 0;
    const double lead = (static_cast<double>(distance) * 0.5) / 9.0;
    return static_cast<int>(std::clamp(lead, -1.0e9, 1.0e9));
}

bool canShootDown(float targetY, float fireballY) {
    // Truncation sets the edge: a difference of -125 gives -6.94, cut to -6 and refused, while
    // -126 gives -7 and passes.
    return interceptionLead(targetY, fireballY) < kShootDownLeadLimit;
}

float killExplosionDelay(int openedCategories) {
    return static_cast<float>(openedCategories - 1) * 0.05f + 0.5f;
}

float homeY(int openedCategories) { return static_cast<float>((openedCategories + 1) * 250 + 555); }

float fireballCameraY(std::span<const float> activeFireballYs, float centerY) {
    float y = 0.0f;
    for (float fireballY : activeFireballYs) {
        if (fireballY < y || y == 0.0f) y = fireballY - centerY;
    }
    return y;
}

}  // namespace boss
