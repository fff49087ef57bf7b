#pragma once
// Mother-base levels 1..4 (attack, cannon damage, prices, texts) and the auto-defence missiles.
#include "game/battle/catalogue/Language.h"

#include <array>
#include <cstdint>
#include <optional>

namespace catalogue {

constexpr int kMotherBaseLevels = 4;
constexpr int kMaxMissiles = 10;

struct MotherBaseLevel {
    int level;
    int64_t attackPerSecond;  // added to the battle power
    int64_t cannonDamage;     // shown HP per shot; also the panel's "ATTACK POWER"
    int64_t price;            // to reach this level; 0 for level 1
    std::array<Text, 2> description;  // shown when this level is offered; empty for level 1
    int openFrames;           // frames of the cannon's opening animation
};

// Row of level 1..4, clamped into that range.
const MotherBaseLevel& motherBaseLevel(int level);

// The row for the mother-base level index baseCount[0] (0..3, clamped).
const MotherBaseLevel& motherBaseLevelByIndex(int levelIndex);

// Price of the next level for level index baseCount[0]: 200,000, 50,000,000,
// 20,000,000,000; 0 at index 3 (level 4 reached) and beyond.
int64_t motherBaseLevelUpPrice(int levelIndex);

// Cannon damage per shot in shown HP by level index (0..3, clamped).
int64_t cannonDamage(int levelIndex);

// 10^(stock + 1) for stock 0..9; nothing once the stock is full (and for a negative stock).
std::optional<int64_t> missilePrice(int stock);

// Seconds from the cannon's fire to the shell's impact, to its closing, and to the beam's
// explosion, for openedCategories bands.
float shellFlightTime(int openedCategories);
float cannonCloseDelay(int openedCategories);
float beamExplosionDelay(int openedCategories);

}  // namespace catalogue
