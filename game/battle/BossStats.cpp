/*
 * Turns a monster's level or type into its numbers and picture names, from two constant tables and
 * without any state of its own. Levels 1 to 10 read their row directly, while higher ones start
 * from row 10 and apply one growth step per level. Type lookups clamp their argument first, so a
 * bad type picks an end row instead of reading outside the table.
 */
#include "game/battle/BossStats.h"

#include "game/core/Saturate.h"
#include "game/core/Tenths.h"

#include <algorithm>
#include <array>

namespace boss {
namespace {

// Shown HP, R, B and scale for levels 1..10.
struct LevelRow {
    // In shown points: levelStats converts it to tenths, so level 1's 3 comes out as 30.
    int64_t maxHp;
    int64_t regeneration;
    int64_t killBonus;
    float scale;
};

constexpr std::array<LevelRow, kTableLevels> kLevels{{
    {3, 0, 100, 0.8f},
    {10560, 25, 1260, 1.0f},
    {173760, 100, 12060, 1.0f},
    {3871800, 1000, 141060, 1.0f},
    {31580000, 7500, 1047000, 1.0f},
    {229000000, 40000, 12408000, 1.0f},
    {1180000000, 200000, 99422666, 1.0f},
    {6000000000, 750000, 948373333, 0.8f},
    {39400000000, 5000000, 19764500000, 0.8f},
    {866000000000, 75000000, 311075250000, 0.9f},
}};

constexpr float kHpGrowth = 1.05f;
constexpr float kRegenerationGrowth = 1.2f;
constexpr float kKillBonusGrowth = 1.2f;
constexpr float kScaleAboveTable = 1.0f;

constexpr std::array<TypeInfo, kTypeCount> kTypes{{
    {1, "Twin Tail", 80, 23, 130, 2.5f, 1, 1, 4, 3, true},
    {2, "Clown Face", 70, 54, 80, 2.55f, 4, 4, 0, 4, true},
    {3, "Ostrichpede", 55, 62, 110, 3.2f, 1, 1, 2, 2, true},
    {4, "Angler Baby", 80, 69, 80, 3.5f, 1, 1, 4, 2, true},
    {5, "Wiggler", 80, 70, 60, 3.53f, 3, 1, 0, 2, true},
    {6, "Face Buddy", 55, 50, 80, 3.2f, 1, 1, 4, 2, false},
    {7, "Vidoda Otoshi", -20, 6, 60, 4.01f, 1, 1, 4, 4, true},
    {8, "Pheonixpede", 0, -11, 130, 4.02f, 4, 1, 0, 2, true},
    {9, "Golden Face Buddy", 20, -10, 130, 2.72f, 1, 1, 2, 4, false},
    {10, "Radovevire", 15, -11, 150, 3.8f, 1, 1, 4, 4, false},
}};

// Applies `steps` growth steps, stopping once the value can no longer change.
int64_t grow(int64_t value, float factor, int steps) {
    // Every step truncates, so one multiplication by a power of the factor would give other
    // numbers. At the largest int64 the remaining steps are skipped.
    for (int i = 0; i < steps && value != kInt64Max; ++i) value = growStat(value, factor);
    return value;
}

}  // namespace

// Single precision is part of the result: 75000000 × 1.2f rounds to 90000000, level 11's
// regeneration. Computing in double would shift the values.
int64_t growStat(int64_t value, float factor) {
    return saturateToInt64(static_cast<float>(value) * factor);
}

LevelStats levelStats(int level) {
    level = std::max(level, 1);
    if (level <= kTableLevels) {
        const LevelRow& row = kLevels[level - 1];
        return {Tenths::fromPoints(row.maxHp).tenths(), row.regeneration, row.killBonus, row.scale};
    }
    const LevelRow& top = kLevels[kTableLevels - 1];
    const int steps = level - kTableLevels;
    // Hit points grow as tenths, so truncation acts on the stored value. Level 12 takes 2 steps
    // from row 10.
    return {grow(Tenths::fromPoints(top.maxHp).tenths(), kHpGrowth, steps), grow(top.regeneration, kRegenerationGrowth, steps),
            grow(top.killBonus, kKillBonusGrowth, steps), kScaleAboveTable};
}

const TypeInfo& typeInfo(int type) { return kTypes[std::clamp(type, 1, kTypeCount) - 1]; }

std::string typeCode(int type) {
    type = std::clamp(type, 1, kTypeCount);
    return std::to_string(type / 10) + std::to_string(type % 10);
}

std::string monsterPicture(int type, std::string_view frame) {
    return "Boss/monster" + typeCode(type) + "_" + std::string(frame) + ".png";
}

int typeForLevel(int level, int storedType, long randomDraw) {
    if (level == kTableLevels + 1) return 1;
    if (level <= kTableLevels) return isValidType(storedType) ? storedType : std::clamp(level, 1, kTypeCount);
    if (storedType != level && isValidType(storedType)) return storedType;
    // The remainder keeps the draw's sign: -23 gives -3 and then type 4, the same as 23.
    const int remainder = static_cast<int>(randomDraw % kTypeCount);
    return 1 + (remainder < 0 ? -remainder : remainder);
}

}  // namespace boss
