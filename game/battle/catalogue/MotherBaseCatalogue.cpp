/*
 * Serves mother-base rows, cannon timings and missile prices from constants. Levels count from 1
 * but the callers' index counts from 0; motherBaseLevelByIndex bridges the two.
 */
#include "game/battle/catalogue/MotherBaseCatalogue.h"

#include <algorithm>

namespace catalogue {
namespace {

constexpr std::array<MotherBaseLevel, kMotherBaseLevels> kLevels{{
    {1, 1, 50, 0, {{{"", ""}, {"", ""}}}, 7},
    {2, 500, 5000, 200000,
     {{{"A large operation base equipped with 290mm", "290mmキャノンを装備した"},
       {"cannon", "大型作戦基地"}}},
     11},
    {3, 33333, 500000, 50000000,
     {{{"Advanced Photon Acceleration System", "先進光子加速システム"},
       {"(Beam Cannon)", "（ビームキャノン）"}}},
     12},
    {4, 2500000, 50000000, 20000000000,
     {{{"The ultimate anti-monster solution:", "究極の対モンスター兵器："},
       {"Spectrum Cannon", "スペクトラムキャノン"}}},
     15},
}};

// Nine bands with base 0.5 give 8 × 0.05 + 0.5 = 0.9 s. The shared slope keeps impact, beam
// explosion and closing in that order for any band count.
float cannonTimeForBands(int openedCategories, float base) {
    return static_cast<float>(openedCategories - 1) * 0.05f + base;
}

}  // namespace

const MotherBaseLevel& motherBaseLevel(int level) {
    return kLevels[std::clamp(level, 1, kMotherBaseLevels) - 1];
}

const MotherBaseLevel& motherBaseLevelByIndex(int levelIndex) {
    return motherBaseLevel(levelIndex + 1);
}

int64_t motherBaseLevelUpPrice(int levelIndex) {
    if (levelIndex < 0) levelIndex = 0;
    if (levelIndex >= kMotherBaseLevels - 1) return 0;
    // A row's price is the cost of reaching it, so index 0 reads the level 2 row, 200,000. The
    // checks above keep the index inside the table.
    return kLevels[levelIndex + 1].price;
}

int64_t cannonDamage(int levelIndex) { return motherBaseLevelByIndex(levelIndex).cannonDamage; }

std::optional<int64_t> missilePrice(int stock) {
    if (stock < 0 || stock >= kMaxMissiles) return std::nullopt;
    int64_t price = 10;
    // Stock 2 gives 10 × 10 × 10 = 1,000; stock 9 gives 10^10, which needs 64 bits.
    for (int s = 0; s < stock; ++s) price *= 10;
    return price;
}

float shellFlightTime(int openedCategories) { return cannonTimeForBands(openedCategories, 0.5f); }
float cannonCloseDelay(int openedCategories) { return cannonTimeForBands(openedCategories, 1.6f); }
float beamExplosionDelay(int openedCategories) { return cannonTimeForBands(openedCategories, 0.8f); }

}  // namespace catalogue
