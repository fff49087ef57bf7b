/*
 * Turns running totals into the figures and texts of one battle. currentTotals() packs the totals
 * held now, and makeBattleRecord() subtracts the previous set from them, clamps each difference at
 * 0 and formats the rows. The captions and names are fixed tables chosen by language.
 */
#include "game/scenes/BattleRecord.h"

#include <algorithm>

#include <cstdio>

#include "game/core/NumberText.h"
#include "game/core/Saturate.h"
#include "game/core/Tenths.h"
#include "game/scenes/ElapsedTime.h"

namespace {

// Row order must match r.values in makeBattleRecord(), in both languages.
constexpr std::array<const char*, BattleRecord::kRows> kCaptionsJa = {
    "Destroyed Monster:", "Total Dead in Mission:", "Total Pts in Mission:",
    "Current Attack Power:", "Mega Cannon:", "Total Battle Time:",
};
constexpr std::array<const char*, BattleRecord::kRows> kCaptionsEn = {
    "Monster Defeated:", "Total Casualties in this Battle:", "Total PTS Spent:",
    "Current Attack Power:", "No. of Times of Cannon Fired:", "Total Battle Time:",
};

// Entry 0 is monster type 1; both name tables must keep the same order.
constexpr std::array<const char*, BattleRecord::kMonsterTypes> kNamesJa = {
    "ツインテイル", "クラウンフェイス", "オストリッピード", "アングラーベイビィ", "ウィグラー",
    "フェイスバディ", "ポピプオトシ", "フェニックピード", "ゴールデン・フェイスバディ", "ゴリニャゴン",
};
constexpr std::array<const char*, BattleRecord::kMonsterTypes> kNamesEn = {
    "Twin Tail", "Clown Face", "Ostrichpede", "Angler Baby", "Wiggler",
    "Face Buddy", "Vidoda Otoshi", "Pheonixpede", "Golden Face Buddy", "Radovevire",
};

}  // namespace

BattleTotals currentTotals(int64_t casualties, int64_t totalScore, int64_t score, int64_t cannonShots, int64_t now) {
    return {casualties, saturatingSub(totalScore, score), cannonShots, now};
}

int64_t recordAttackPower(int64_t battlePower, int32_t morale) {
    // The integer division drops the last digit of morale first: 57 becomes 5, then 0.5, so a
    // power of 1000 shows as 500. Morale from 0 to 9 gives 0.
    const float factor = static_cast<float>(morale / 10) / 10.0f;
    // A float carries about seven digits, so large powers come out rounded.
    return saturateToInt64(static_cast<float>(battlePower) * factor);
}

std::string battleTimeText(int64_t seconds) {
    const ElapsedTime t = splitElapsed(seconds);
    char text[96];  // room for the widest int64 hours
    // 3725 seconds split into 1, 2 and 5 and print as "01:02:05".
    std::snprintf(text, sizeof text, "%lld%lld:%lld%lld:%lld%lld", static_cast<long long>(t.hours / 10),
                  static_cast<long long>(t.hours % 10), static_cast<long long>(t.minutes / 10),
                  static_cast<long long>(t.minutes % 10), static_cast<long long>(t.seconds / 10),
                  static_cast<long long>(t.seconds % 10));
    return text;
}

BattleRecord makeBattleRecord(const BattleTotals& now, const BattleTotals& previous, int64_t battlePower,
                              int32_t morale, const std::string& name) {
    BattleRecord r;
    // A battle's counts never go below 0: a stored total edited or restored below its
    // previous value (points held above points earned) would show a negative row.
    auto since = [](int64_t a, int64_t b) { return std::max<int64_t>(saturatingSub(a, b), 0); };
    r.casualties = since(now.casualties, previous.casualties);
    // Subtracts in tenths and converts last: 1205 - 1009 is 196 tenths, so 19 points, where
    // converting first would give 120 - 100 = 20.
    r.pointsSpent = Tenths(since(now.usedPoints, previous.usedPoints)).points();
    r.attackPower = recordAttackPower(battlePower, morale);
    r.cannonShots = since(now.cannonShots, previous.cannonShots);
    const int64_t elapsed = saturatingSub(now.finishTime, previous.finishTime);
    r.seconds = elapsed > 0 ? elapsed : 0;
    r.values = {name,
                GetStringByComment(r.casualties),
                GetStringByComment(r.pointsSpent),
                GetStringByComment(r.attackPower),
                GetStringByComment(r.cannonShots),
                battleTimeText(r.seconds)};
    return r;
}

const std::array<const char*, BattleRecord::kRows>& recordCaptions(bool japanese) {
    return japanese ? kCaptionsJa : kCaptionsEn;
}

std::string monsterName(int type, bool japanese) {
    // Keeps the index below inside the tables.
    if (type < 1 || type > BattleRecord::kMonsterTypes) return {};
    return (japanese ? kNamesJa : kNamesEn)[size_t(type - 1)];
}
