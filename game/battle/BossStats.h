#pragma once
// The monster's numbers: per-level hit points, regeneration and kill bonus (levels above 10
// grow from level 10 in single precision), and the per-type table of the ten monster types.
#include <cstdint>
#include <string>
#include <string_view>

namespace boss {

constexpr int kTypeCount = 10;
constexpr int kTableLevels = 10;

struct LevelStats {
    int64_t maxHpTenths;   // stored hit points (shown HP × 10)
    int64_t regeneration;  // R: shown HP restored per tick, base of the fireball reward
    int64_t killBonus;     // B: shown points paid for the killing blow
    float scale;           // sprite scale
};

// Stats of monster level `level` (1 and up; anything lower counts as 1). Above level 10 each
// level multiplies the previous value in single precision (HP ×1.05, R and B ×1.2) and
// truncates; a value beyond the int64 range stays at the largest int64.
LevelStats levelStats(int level);

// Growth step used above level 10: (int64)((float)value × factor), saturating.
int64_t growStat(int64_t value, float factor);

struct TypeInfo {
    int type;
    const char* name;
    int hpFrameLift;      // added to the HP frame's y
    int addLayerY;        // added to the monster sprite's depth
    int attackArea;       // soldiers spread this wide around the monster
    float attackScaleY;
    int idleFrames;       // 1: no idle animation
    int shadowFrames;
    int walkFrames;       // 0: no walk animation
    int fireballFrames;
    bool fireballShadow;
};

// Row of type 1..10, clamped into that range.
const TypeInfo& typeInfo(int type);

// The type as two digits for picture names ("%d%d" of type / 10, type % 10): 1 → "01".
// monsterPicture(1, "idle01") is "Boss/monster01_idle01.png".
std::string typeCode(int type);
std::string monsterPicture(int type, std::string_view frame);

constexpr bool isValidType(int type) { return type >= 1 && type <= kTypeCount; }

// The type of monster level `level` given the stored "MY_BOSS_TYPE_[level]" value (read with
// the level as default) and a random draw used only when a new type must be drawn:
// levels 1..10 keep the stored type, level 11 is always 1, later levels draw
// 1 + draw mod 10 while nothing is stored (stored == level). A stored value outside 1..10
// is not a type: levels up to 10 then use their own number and later levels draw afresh.
int typeForLevel(int level, int storedType, long randomDraw);

}  // namespace boss
