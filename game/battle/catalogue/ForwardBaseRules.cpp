/*
 * Computes prices and attack from the category, counts and flags passed in, reading the fixed
 * figures through forwardBase. An unknown category gives the largest int64 as a price and 0 as
 * attack, and products saturate instead of wrapping.
 */
#include "game/battle/catalogue/ForwardBaseRules.h"

#include "game/battle/catalogue/ForwardBaseCatalogue.h"
#include "game/core/Saturate.h"

#include <algorithm>

namespace catalogue {

int64_t growPrice(int64_t price, float growth) {
    // A float is exact for whole numbers up to 16,777,216; larger prices may be rounded too, so
    // switching to double would change them.
    const float grown = static_cast<float>(price) * growth;
    return saturateToInt64(grown);
}

int64_t priceForNextBase(int category, int64_t builtCount) {
    const ForwardBaseInfo* info = forwardBase(category);
    if (info == nullptr) return kInt64Max;
    if (builtCount <= 0) return info->firstPrice;
    // Category 1 costs 200, then 40, 46, 52, 59: 52.9 is cut to 52 before the next step, so a
    // single power formula would differ.
    int64_t price = info->secondPrice;
    // Once saturated the price cannot grow further, so huge counts end early.
    for (int64_t step = 1; step < builtCount && price != kInt64Max; ++step) {
        price = growPrice(price, info->growth);
    }
    return price;
}

int64_t upgradeMultiplier(std::span<const bool, 3> bought) {
    for (int k = kUpgradesPerCategory; k >= 1; --k) {
        // With the first two bought the result is 20, not 2 × 20.
        if (bought[k - 1]) return kUpgradeMultipliers[k - 1];
    }
    return 1;
}

int64_t categoryAttackPower(int category, int64_t quantity, std::span<const bool, 3> bought) {
    const ForwardBaseInfo* info = forwardBase(category);
    if (info == nullptr || quantity <= 0) return 0;
    return saturatingMul(saturatingMul(quantity, info->basePower), upgradeMultiplier(bought));
}

int64_t categoryAttackPerSecond(int category, int64_t quantity, std::span<const bool, 3> bought,
                                bool damaged) {
    return damaged ? 0 : categoryAttackPower(category, quantity, bought);
}

int64_t repairPrice(int category, int64_t scoreTenths, int64_t undamagedAttackPerSecond) {
    const ForwardBaseInfo* info = forwardBase(category);
    if (info == nullptr) return kInt64Max;
    // The points are taken in single precision; the factor is applied in double.
    const float pointsHeld = static_cast<float>(scoreTenths) / 10.0f;
    const double share = static_cast<double>(pointsHeld) * info->repairFactor;
    const int64_t byPoints = saturateToInt64(share);
    // The caller must pass the undamaged figure, since a damaged category's 0 would make the
    // repair free. Category 1 with 100,000 tenths and output 3 pays min(500, 300) = 300.
    const int64_t byOutput = saturatingMul(100, undamagedAttackPerSecond);
    return std::min(byPoints, byOutput);
}

}  // namespace catalogue
