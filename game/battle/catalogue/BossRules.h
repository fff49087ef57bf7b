#pragma once
// The monster's arithmetic: damage and the kill chance, regeneration, point rewards,
// fireball flight and interception, and the camera's fireball height. Hit points are in
// tenths; R, B and cannon damage in shown points.
#include "engine/base/Types.h"

#include <cstdint>
#include <span>

namespace boss {

// Result of getAttack on the hit points.
struct DamageResult {
    int64_t hpTenths;
    bool applied;      // false: the monster was at ≤ 9 tenths or already killed by the cannon
    bool killChance;   // the hit left less than one point: HP is 0 and only the cannon can finish
};

// hp −= damage (saturating); below 10 tenths HP becomes 0 and the kill chance begins.
DamageResult applyDamage(int64_t hpTenths, int64_t damageTenths, bool killedByCannon);

// Hit points as the monster holds them: within 0..maxHp, and below one shown point (10
// tenths) exactly 0, the kill chance, wherever the value comes from.
int64_t settleHp(int64_t hpTenths, int64_t maxHpTenths);

// One regeneration tick of R shown HP: full HP when maxHp/10 < hp/10 + R, else hp + 10·R.
int64_t regenerate(int64_t hpTenths, int64_t maxHpTenths, int64_t regeneration);

// HP bar fill in percent (hp / maxHp × 100); 0 for a non-positive maximum.
float hpBarPercent(int64_t hpTenths, int64_t maxHpTenths);

// A reward: what is added to score (tenths) and the pendingChange the scene shows (its
// negation in shown points is the gain on screen).
struct Reward {
    int64_t scoreTenths;
    int64_t pendingChange;
};

Reward fireballShotDownReward(int64_t regeneration);  // 10·R shown points
Reward cannonHitReward(int64_t cannonDamage);         // C shown points
Reward killReward(int64_t killBonus);                 // B shown points
// The rating reward is 20,000 shown points and its floating text says 20,000.
Reward rateReward();
// A hundred seconds of income: P × (morale/10)/10 × 100 shown points, single precision.
Reward shareReward(int64_t battlePower, int morale);

// Flight time of a fireball at `category` with `openedCategories` bands open:
// (opened − 1 − category) × 3 + 5 seconds in single precision, never below 0.
float fireballFlightTime(int openedCategories, int category);

// Where a fireball aimed at `category` lands, for the draw r: (centerX − 150 + r mod 300,
// category × 250 + 450).
tg::Vec2 fireballTarget(int category, float centerX, long randomDraw);

// trunc((targetY − fireballY) × 0.5 / 9); the rocket leads the fireball by this much.
int interceptionLead(float targetCoordinate, float fireballCoordinate);

// A fireball can be shot down while it is at least 126 units above its target (lead < −6).
bool canShootDown(float targetY, float fireballY);

// Start of the kill sequence's explosions after the killing blow:
// (openedCategories − 1) × 0.05 + 0.5 seconds.
float killExplosionDelay(int openedCategories);

// Monster's home height: above the highest opened band.
float homeY(int openedCategories);

// The camera's fireball point (myEnemyPoint's y) from the y of every active fireball in
// slot order; 0 when none is active.
float fireballCameraY(std::span<const float> activeFireballYs, float centerY);

}  // namespace boss
