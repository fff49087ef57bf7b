/*
 * Turns one snapshot of the counters into display strings and keeps nothing between calls. Row
 * order is fixed twice, in the caption table and in the list rowValues returns, and a row moved in
 * one must move in the other, or captions stand beside the wrong values. Amounts held in tenths
 * pass through Tenths before they become text, while plain counts are formatted directly.
 */
#include "game/ui/RecordRows.h"

#include <algorithm>
#include <cstdio>

#include "game/core/NumberText.h"
#include "game/core/Saturate.h"
#include "game/core/Tenths.h"

namespace record {
namespace {

struct Caption {
    const char* japanese;
    const char* other;
};

// The Japanese column is in English as well: those are the words the Japanese screen uses.
constexpr std::array<Caption, kRowCount> kCaptions{{
    {"Total Dead:", "Total Casualties:"},
    {"Total PTS Gained:", "Total PTS Gained:"},
    {"Total PTS Spent:", "Total PTS Spent:"},
    {"Mega Cannon:", "No. of Times of Cannon Firing:"},
    {"Total Damage by Cannon:", "Damage Dealt by Cannon:"},
    {"Monster Attack:", "No. of Times of Monster Attacking:"},
    {"Counterattack:", "No. of Monster's Attack Countered:"},
    {"Total Battle Time:", "Total War Time:"},
    {"Battle Start Date:", "Starting Date - Time of the War:"},
}};

// With totals in tenths, 500 gained and 380 left gives 120, shown as 12 points. A score above the
// total gives a negative difference, which the clamp turns into 0.
std::string pointsSpentText(int64_t totalScore, int64_t score) {
    if (totalScore == kInt64Max) return "0";
    return GetStringByComment(Tenths(std::max<int64_t>(0, saturatingSub(totalScore, score))).points());
}

}  // namespace

const char* rowCaption(int row, bool japanese) {
    if (row < 0 || row >= kRowCount) return "";
    const Caption& c = kCaptions[size_t(row)];
    return japanese ? c.japanese : c.other;
}

// Each unit is what remains after the larger ones are taken out: 3725 gives h = 1, m = 62 - 60 = 2
// and s = 3725 - 3720 = 5, so "01:02:05".
std::string battleTimeText(int64_t elapsed) {
    elapsed = std::max<int64_t>(0, elapsed);
    const int64_t h = elapsed / 3600;
    const int64_t m = elapsed / 60 - 60 * h;
    const int64_t s = elapsed - 60 * (elapsed / 60);
    char text[64];
    std::snprintf(text, sizeof text, "%lld%lld:%lld%lld:%lld%lld", static_cast<long long>(h / 10),
                  static_cast<long long>(h % 10), static_cast<long long>(m / 10), static_cast<long long>(m % 10),
                  static_cast<long long>(s / 10), static_cast<long long>(s % 10));
    return text;
}

std::array<std::string, kRowCount> rowValues(const Counters& c) {
    return {
        GetStringByComment(c.casualties),
        GetStringByComment(Tenths(c.totalScore).points()),
        pointsSpentText(c.totalScore, c.score),
        GetStringByComment(c.cannonShots),
        GetStringByComment(Tenths(c.cannonPointsTenths).points()),
        GetStringByComment(c.monsterAttacks),
        GetStringByComment(saturatingAdd(c.projectilesShot, c.missilesUsed)),
        battleTimeText(saturatingSub(c.now, c.firstStartTime)),
        c.startDate,
    };
}

// For bossLevel 4 the loop runs over levels 1 to 3 and stores them at indexes 2, 1 and 0, leaving
// seven zeros. Starting no lower than bossLevel - 10 keeps the index at 9 or below; at bossLevel 1
// the loop never runs.
std::array<int, 10> victorySlots(int bossLevel) {
    std::array<int, 10> slots{};
    for (int level = std::max(1, bossLevel - 10); level <= bossLevel - 1; ++level) slots[size_t(bossLevel - level - 1)] = level;
    return slots;
}

}  // namespace record
