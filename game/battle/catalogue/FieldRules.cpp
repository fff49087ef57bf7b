/*
 * Pure arithmetic on the arguments with no stored state: band choice, soldier counts, the spawn
 * delay and the income per tick, where moraleFactor feeds tickAmountTenths.
 */
#include "game/battle/catalogue/FieldRules.h"

#include "game/core/Saturate.h"

#include <algorithm>

namespace field {

int GetCategory(int n, std::span<const int, 9> visibleBuildings) {
    if (n <= 0) return 0;
    // With counts 3 and 4 first and n = 5, 5 − 3 leaves 2 and 2 − 4 leaves −2, so the result is 2.
    // Category 9 takes the rest, its count never read.
    for (int category = 1; category <= 8; ++category) {
        n -= visibleBuildings[category - 1];
        if (n <= 0) return category;
    }
    return 9;
}

int forwardSpawnCount(int visibleBuildings) {
    if (visibleBuildings < 1) return 0;
    // b = 1 gives 299 / −10 = −29, so 1 soldier; b = 300 gives 30.
    return ((300 - visibleBuildings) / -10 + 29) + 1;
}

float motherBaseSpawnInterval(int64_t battlePower, int openedCategories) {
    const float byPower = 1.0f - static_cast<float>(battlePower) / 2000.0f;
    const double interval = byPower + (10 - openedCategories) * 0.02;
    return static_cast<float>(std::max(0.05, interval));
}

int initialSoldierCount(int64_t battlePower) {
    return static_cast<int>(std::clamp<int64_t>(battlePower / 50, 0, 200));
}

std::optional<int> initialSoldierBand(int categoriesWithBases, long randomDraw) {
    if (categoriesWithBases <= 0) return std::nullopt;
    const long band = randomDraw % categoriesWithBases;
    // The remainder keeps the draw's sign, so a negative one is flipped into a valid band.
    return static_cast<int>(band < 0 ? -band : band);
}

float moraleFactor(int morale) { return static_cast<float>(static_cast<double>(morale / 10) / 10.0); }

int64_t tickAmountTenths(int64_t battlePower, int morale) {
    return saturateToInt64(static_cast<float>(battlePower) * moraleFactor(morale));
}

}  // namespace field
