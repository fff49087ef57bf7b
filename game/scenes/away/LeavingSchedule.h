#pragma once
// The leaving half of the time away, as a pure function: the local notifications to
// schedule (seconds after leaving and text, in the order they are scheduled) and the
// pre-rolled times at which missiles are spent and the monster knocks bases out. No
// engine, store or clock; the random draws come from the source passed in.
// TimeAway::scheduleOnLeaving reads the inputs and hands the results to the host and the
// store. Nothing here fails; a notice whose time does not fit the host's int seconds
// (a milestone that zero battle power never reaches) is left out.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace away {

enum class NoticeRole { MoraleLow, MonsterWeakened, BaseDamaged, Million, Billion, Trillion, MissilesUsedUp };

// The notice's text in English or Japanese (the one table of the seven texts).
const char* noticeText(NoticeRole role, bool japanese);

struct Notice {
    int seconds = 0;  // after leaving; negative means at once
    NoticeRole role = NoticeRole::MoraleLow;
    const char* text = "";

    bool operator==(const Notice& o) const { return seconds == o.seconds && role == o.role; }
};

struct LeavingInput {
    int32_t storedMorale = 0;  // MY_MORALE_SPEED (0 when none is stored); capped at 150
    int64_t hp = 0;            // the stored hit points of the current monster, tenths
    int64_t regeneration = 0;  // R, shown HP per 5 s tick
    int64_t score = 0;         // tenths
    int64_t battlePower = 0;   // B; negative counts as 0
    bool millionShown = false, billionShown = false, trillionShown = false;
    int32_t defenseLevel = 0;  // missiles in stock
    int32_t openedCategories = 1;
    std::vector<int> eligible;  // eligibleCategories (AwayRules.h)
    bool japanese = false;
};

struct LeavingPlan {
    std::vector<Notice> notices;          // in scheduling order, after one reset
    std::vector<int32_t> missileTimes;    // for missile 0 .. defenseLevel − 1 (none: keep the old)
    std::vector<std::pair<int, int32_t>> attackTimes;  // (category, seconds), first half of eligible
};

// Non-negative integers, as lrand48 gives them.
using RandomSource = std::function<int64_t()>;

// 1. T = T(M); the morale-low notice at T.
// 2. Each second s < T: the estimate E (from score) grows by B × m / 10 while m = M − s / 180
//    is above 100, else by B × (M − s / 360) / 10 (float, cut); a milestone (1 million,
//    billion, trillion points, not yet shown) is announced at the first s where E passes it,
//    unless score + the milestone last announced has reached it. While H ≠ 0 it falls by a
//    hundredth of that, regains R / 30 every 5th second, and the first s where it is 0 or
//    less announces the monster weakened.
// 3. After the loop the milestones E has not passed, at (threshold − E) / (B × 0.5) when
//    that is above 0; the monster weakened at H / (B × 0.5 / 10 − (R / 150)) + (M − 50)
//    when B × 0.5 / 10 > R / 150 and H ≥ 0.
// 4. With eligible categories only: missile i at i × 3600 + x (x = draw mod 3600), the last
//    one announced; for the first half of the eligible categories, category n (k-th in the
//    list) at b + (k + defenseLevel) × 3600 + x with b = (opened − n − 1) × 3 + 5, the
//    first one announced at b + defenseLevel × 3600 + x.
// Times that do not fit a 32-bit int are held at its largest value.
LeavingPlan planLeaving(const LeavingInput& input, const RandomSource& draw);

}  // namespace away
