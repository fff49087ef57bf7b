#pragma once
// The play record's nine rows as text, from a plain snapshot of the counters: pure
// functions, no store and no nodes. The record dialog fills the snapshot from the saved
// record and the store's memory each frame and shows what these return.
#include <array>
#include <cstdint>
#include <string>

namespace record {

inline constexpr int kRowCount = 9;

// Everything the rows show. Points are in tenths, as the record holds them; times are
// Unix seconds.
struct Counters {
    int64_t casualties = 0;
    int64_t totalScore = 0;
    int64_t score = 0;
    int64_t cannonShots = 0;
    int64_t cannonPointsTenths = 0;  // TOTAL_CANNON_ATTACK_ADD_COIN
    int64_t monsterAttacks = 0;      // TOTAL_BOSS_ATTACK_COURT
    int64_t projectilesShot = 0;     // TOTAL_KILL_ENEMY_COURT
    int64_t missilesUsed = 0;        // TOTAL_AUTO_DEFEMSE_MISSILES_COURT
    int64_t firstStartTime = 0;
    int64_t now = 0;
    std::string startDate;           // SAVE_START_GAME_TIME as stored
};

// Row captions (row 0..8) in the language asked for.
const char* rowCaption(int row, bool japanese);

// The nine value texts, in row order. Points spent read "0" once the total has saturated
// at the largest int64 (the difference means nothing then) and never go below 0; the
// countered attacks add up without wrapping.
std::array<std::string, kRowCount> rowValues(const Counters& counters);

// Hours, minutes and seconds of `elapsed` seconds, each as tens and units digit
// ("%d%d:%d%d:%d%d"; hours above 99 print their tens as a longer number: 100 h is
// "100:00:00"). A negative span (a clock set back before the first start) reads 00:00:00.
std::string battleTimeText(int64_t elapsed);

// The levels whose victories the ten portrait slots show, latest first: slot 1 is
// bossLevel − 1, down to at most ten levels and never below level 1. Entry s − 1 holds
// the level of slot s; 0 marks an empty slot.
std::array<int, 10> victorySlots(int bossLevel);

}  // namespace record
