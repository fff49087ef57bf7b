#pragma once
// The battlefield manager's arithmetic: which category a spawn comes from, how many
// soldiers spawn, the mother-base spawn interval and the income per 0.1 s tick.
#include <cstdint>
#include <optional>
#include <span>

namespace field {

// GetCategory(n) over the visible buildings of categories 1..9 (element 0 is category 1):
// n ≤ 0 → 0; else subtract categories 1..8 in turn and return the first at which n ≤ 0;
// otherwise 9.
int GetCategory(int n, std::span<const int, 9> visibleBuildings);

// Forward-base soldiers per spawn second for b visible buildings: ((300 − b) / −10 + 29) + 1
// with truncating division; 0 when b < 1.
int forwardSpawnCount(int visibleBuildings);

// Delay before the next mother-base soldier:
// max(0.05, (1 − (float)battlePower / 2000) + (10 − openedCategories) × 0.02) seconds.
float motherBaseSpawnInterval(int64_t battlePower, int openedCategories);

// Soldiers already on the field when a returning player opens the battle:
// battlePower / 50, at most 200.
int initialSoldierCount(int64_t battlePower);

// Band b (0-based, y = 250·b + 280) of an initial soldier: draw mod the number of categories
// with bases. None when no category has a base (only the mother base is producing).
std::optional<int> initialSoldierBand(int categoriesWithBases, long randomDraw);

// Morale factor f = (float)(morale / 10) / 10: morale 100 → 1.0, 159 → 1.5, 95 → 0.9.
float moraleFactor(int morale);

// Points (in tenths) earned and damage (in tenths) dealt per 0.1 s tick:
// (int64)((float)battlePower × f), saturating.
int64_t tickAmountTenths(int64_t battlePower, int morale);

}  // namespace field
