#pragma once
// Prices, attack per second and repair price of a forward-base category, from plain inputs.
// Amounts are displayed battle points unless a name says tenths.
#include <cstdint>
#include <span>

namespace catalogue {

// Price of the next base when `builtCount` bases exist (the dialog's getPriceForUpgrade):
// the first-base price at 0, else the second-base price grown builtCount − 1 times, each
// step in single precision and truncated. Saturates at the largest int64. A negative count
// counts as 0; an unknown category costs the largest int64 (never affordable).
int64_t priceForNextBase(int category, int64_t builtCount);

// One growth step of the rule above: (int64)((float)price × growth), saturating.
int64_t growPrice(int64_t price, float growth);

// 200, 20 or 2 when the third, second or first upgrade is bought (highest only), else 1.
int64_t upgradeMultiplier(std::span<const bool, 3> bought);

// quantity × base power × upgrade multiplier, saturating; what the band's label shows.
// 0 for an unknown category or a negative quantity.
int64_t categoryAttackPower(int category, int64_t quantity, std::span<const bool, 3> bought);

// The category's contribution to the battle power: its attack power, 0 while damaged.
int64_t categoryAttackPerSecond(int category, int64_t quantity, std::span<const bool, 3> bought,
                                bool damaged);

// Repair price fixed when the category is hit: the smaller of
// (int64)((float)scoreTenths / 10 × factor) — the points in single precision, the factor
// in double — and 100 × its undamaged attack per second,
// saturating; the largest int64 for an unknown category.
int64_t repairPrice(int category, int64_t scoreTenths, int64_t undamagedAttackPerSecond);

}  // namespace catalogue
