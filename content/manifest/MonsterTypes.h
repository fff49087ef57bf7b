#pragma once
// Per-kind facts that decide how many pictures exist and how big they are.

#include <array>
#include <string>

namespace tg::content {

inline constexpr int kMonsterWidth = 420;
inline constexpr int kMonsterHeight = 400;

struct MonsterType {
    int type;
    const char* name;
    int idleFrames;
    int shadowFrames;
    int walkFrames;
    int fireballFrames;
    bool fireballShadow;
};

// The ten monsters with the frame counts the game animates.
inline const std::array<MonsterType, 10>& monsterTypes() {
    static const std::array<MonsterType, 10> types = {{
        {1, "Twin Tail", 1, 1, 4, 3, true},
        {2, "Clown Face", 4, 4, 0, 4, true},
        {3, "Ostrichpede", 1, 1, 2, 2, true},
        {4, "Angler Baby", 1, 1, 4, 2, true},
        {5, "Wiggler", 3, 1, 0, 2, true},
        {6, "Face Buddy", 1, 1, 4, 2, false},
        {7, "Vidoda Otoshi", 1, 1, 4, 4, true},
        {8, "Pheonixpede", 4, 1, 0, 2, true},
        {9, "Golden Face Buddy", 1, 1, 2, 4, false},
        {10, "Radovevire", 1, 1, 4, 4, false},
    }};
    return types;
}

struct MotherBaseLevel {
    int level;
    int width;
    int height;      // idle picture
    int openFrames;  // frames of the opening animation
    int openLift;    // the base sprite is shifted up by this while open, so open frames are 2x taller
};

inline const std::array<MotherBaseLevel, 4>& motherBaseLevels() {
    static const std::array<MotherBaseLevel, 4> levels = {{
        {1, 300, 250, 7, 72},
        {2, 320, 270, 11, 61},
        {3, 340, 290, 12, 2},
        {4, 360, 310, 15, 30},
    }};
    return levels;
}

}  // namespace tg::content
