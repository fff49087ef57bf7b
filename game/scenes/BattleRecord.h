#pragma once
// The record of one battle as the result screen shows it: pure rules from the totals held
// now and the totals stored when the previous result screen was closed. A "battle" is the
// stretch since then (or since the first start). Nothing here reads the store or the clock.
#include <array>
#include <cstdint>
#include <string>

struct BattleTotals {
    int64_t casualties = 0;
    int64_t usedPoints = 0;   // tenths: total earned minus still held
    int64_t cannonShots = 0;
    int64_t finishTime = 0;   // Unix seconds
};

struct BattleRecord {
    static constexpr int kRows = 6;
    static constexpr int kMonsterTypes = 10;

    int64_t casualties = 0;   // soldiers lost in this battle
    int64_t pointsSpent = 0;  // shown points
    int64_t attackPower = 0;  // per second, with the morale factor
    int64_t cannonShots = 0;
    int64_t seconds = 0;      // battle time, never negative
    std::array<std::string, kRows> values;  // the six row texts
};

// Totals of the record now: `totalScore` − `score` saturates instead of wrapping.
BattleTotals currentTotals(int64_t casualties, int64_t totalScore, int64_t score, int64_t cannonShots, int64_t now);

// The six values: monster name, soldiers lost, points spent, attack power, cannon shots,
// battle time. A clock set back before the previous finish counts as no time at all.
BattleRecord makeBattleRecord(const BattleTotals& now, const BattleTotals& previous, int64_t battlePower,
                              int32_t morale, const std::string& monsterName);

// Attack power as the record shows it: battlePower × ((morale / 10) / 10), truncated.
int64_t recordAttackPower(int64_t battlePower, int32_t morale);

// "%d%d:%d%d:%d%d": hours, minutes and seconds as tens and units; 100 hours or more keep
// their full tens ("123:04:05"). Negative input reads as 0.
std::string battleTimeText(int64_t seconds);

// The row captions in the current language.
const std::array<const char*, BattleRecord::kRows>& recordCaptions(bool japanese);
// The name of monster type 1-10, or "" for any other type.
std::string monsterName(int type, bool japanese);
