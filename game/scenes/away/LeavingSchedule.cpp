/*
 * Plans what should happen after the player leaves: notices with their delays, missile times and
 * base-attack times. planLeaving first walks the morale decay second by second, carrying a running
 * score estimate and the monster's hit points. It then extrapolates from where that walk ended,
 * and last draws the random times. The plan is only returned, so the caller does the storing and
 * the scheduling. Missile draws are taken before attack draws, so reordering them changes the plan
 * that a given random sequence yields.
 */
#include "game/scenes/away/LeavingSchedule.h"

#include <algorithm>
#include <limits>

#include "game/core/Saturate.h"
#include "game/core/SaveRecord.h"
#include "game/scenes/away/AwayRules.h"

namespace away {
namespace {

struct NoticeTexts {
    NoticeRole role;
    const char* english;
    const char* japanese;
};

constexpr NoticeTexts kNoticeTexts[] = {
    {NoticeRole::MoraleLow, "The morale is low! Come back and give them a push!",
     "防衛軍兵士の士気が下がっています！戦場に復帰をお願いします！"},
    {NoticeRole::MonsterWeakened, "The monster is weakened! Please authorize the use of mega cannon!",
     "モンスターを倒すチャンスです！[メガ・キャノン]の発射許可を！"},
    {NoticeRole::BaseDamaged, "Warning: Forward base damaged. Repair immediately!",
     "Warning:施設が被害を受けています。速やかに修復を！"},
    {NoticeRole::Million, "1 million battle points reached! Congratulations!",
     "おめでとうございます！Battle Ptsが100万Ptsを超えました！"},
    {NoticeRole::Billion, "1 billion battle points reached! Congratulations!",
     "おめでとうございます！Battle Ptsが10億Ptsを超えました！"},
    {NoticeRole::Trillion, "1 trillion battle points reached! Congratulations!",
     "おめでとうございます！Battle Ptsが1兆Ptsを超えました！"},
    {NoticeRole::MissilesUsedUp, "All Auto Defense Missiles are used! Bases in danger!",
     "防衛ミサイルの残弾数が0になりました！ベースが危険です、直ちに再配備を！"},
};

constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kHourSeconds = 3600;

// Pins a time to the 32-bit range instead of wrapping it. Missile and attack times rely on this at
// the upper end, while notify drops a time that is too late before it gets here.
int32_t toInt32(int64_t value) { return int32_t(std::clamp(value, kIntMin, kIntMax)); }

}  // namespace

// Returns pointers to string literals, which live as long as the program, so a Notice can hold the
// bare pointer. A role missing from the table gives an empty text.
const char* noticeText(NoticeRole role, bool japanese) {
    for (const NoticeTexts& t : kNoticeTexts)
        if (t.role == role) return japanese ? t.japanese : t.english;
    return "";
}

LeavingPlan planLeaving(const LeavingInput& in, const RandomSource& draw) {
    LeavingPlan plan;
    auto notify = [&](NoticeRole role, int64_t seconds) {
        if (seconds > kIntMax) return;  // never seen: the host counts in int seconds
        plan.notices.push_back({toInt32(seconds), role, noticeText(role, in.japanese)});
    };
    // Brings a draw into 0..3599 even if the source returns a negative number: -1 % 3600 is -1,
    // and adding 3600 before the second modulo makes it 3599.
    auto hourDraw = [&draw] { return ((draw() % kHourSeconds) + kHourSeconds) % kHourSeconds; };

    const int morale = capMorale(in.storedMorale);
    const float power = static_cast<float>(std::max<int64_t>(in.battlePower, 0));
    // At the cap of 150 this is 50 × 180 + 18000 = 27,000 s. A morale below 50 makes it negative
    // (0 gives -18,000): the loop below is then skipped and the morale notice is due at once.
    const int64_t decay = moraleDecayTime(morale);
    notify(NoticeRole::MoraleLow, decay);

    struct Milestone {
        int64_t threshold;
        bool shown;
        NoticeRole role;
    };
    const Milestone milestones[] = {
        {SaveRecord::kMillionTenths, in.millionShown, NoticeRole::Million},
        {SaveRecord::kBillionTenths, in.billionShown, NoticeRole::Billion},
        {SaveRecord::kTrillionTenths, in.trillionShown, NoticeRole::Trillion},
    };

    // At most 27,000 seconds (morale is capped), so the plain per-second walk is cheap.
    int64_t hp = in.hp;
    const int64_t regain = in.regeneration / kRegenerationDivisor;
    int64_t estimate = in.score;
    int64_t announced = 0;
    bool weakened = false;
    for (int64_t s = 0; s < decay; ++s) {
        const int64_t m = morale - s / 180;
        const float rate = m > 100 ? static_cast<float>(m) : static_cast<float>(morale - s / 360);
        // The fraction is cut off each second, not carried over. With power 100 and rate 150 a
        // second adds 100 × 150 / 10 = 1500 tenths.
        estimate = saturatingAdd(estimate, saturateToInt64(power * rate / 10.0f));
        for (const Milestone& k : milestones) {
            // The second test leaves out a milestone the score had already reached on leaving.
            // Once one is announced, `announced` holds its threshold, so the same test stops it
            // from being announced again in later seconds.
            if (estimate > k.threshold && saturatingAdd(in.score, announced) < k.threshold && !k.shown) {
                notify(k.role, s);
                announced = k.threshold;
            }
        }
        if (hp != 0) {
            hp = saturatingSub(hp, saturateToInt64(power * rate / 100.0f / 10.0f));
            // Second 0 counts as a tick. The regain comes after the damage and before the check
            // for zero: 5 hit points less 10 plus 20 leaves 15, so no notice is made in that
            // second.
            if (s % kRegenerationPeriod == 0) hp = saturatingAdd(hp, regain);
            if (hp <= 0 && !weakened) {
                notify(NoticeRole::MonsterWeakened, s);
                weakened = true;
            }
        }
    }

    const float halfPower = power * 0.5f;
    for (const Milestone& k : milestones) {
        if (estimate > k.threshold || k.shown) continue;
        const int64_t t = saturateToInt64(static_cast<float>(saturatingSub(k.threshold, estimate)) / halfPower);
        if (t > 0) notify(k.role, t);
    }
    const float damagePerSecond = power * 0.5f / 10.0f;
    const float regainPerSecond = static_cast<float>(in.regeneration / 150);
    // The first test keeps the divisor below above zero. Example: power 1000 does 50 a second,
    // regeneration 1500 gives back 10, so 4000 hit points last 100 s; morale 100 adds 50, and the
    // notice is set for 150 s.
    if (damagePerSecond > regainPerSecond && hp >= 0) {
        notify(NoticeRole::MonsterWeakened,
               saturateToInt64(static_cast<float>(hp) / (damagePerSecond - regainPerSecond) +
                               static_cast<float>(morale - kMoraleFloor)));
    }

    // Without a base to hit, both time lists stay empty, and the caller then leaves the stored
    // times as they are.
    if (in.eligible.empty()) return plan;

    for (int32_t i = 0; i < in.defenseLevel; ++i) {
        // Each missile gets its own hour, so the times rise with i and the last missile is the
        // latest: i = 2 with a draw of 100 gives 7300 s.
        const int64_t t = int64_t(i) * kHourSeconds + hourDraw();
        plan.missileTimes.push_back(toInt32(t));
        if (i == in.defenseLevel - 1) notify(NoticeRole::MissilesUsedUp, t);
    }
    // Rounds down: five eligible categories give two attacks, a single one gives none.
    const size_t attacks = in.eligible.size() / 2;
    for (size_t k = 0; k < attacks; ++k) {
        const int n = in.eligible[k];
        const int64_t x = hourDraw();
        const int64_t flight = (int64_t(in.openedCategories) - n - 1) * 3 + 5;
        // Attacks start after the hours taken by the missiles. With 5 categories opened, n = 2, k
        // = 1 and 3 missiles, the flight is (5 - 2 - 1) × 3 + 5 = 11 s and t = 11 + 4 × 3600 + x.
        const int64_t t = flight + (int64_t(k) + in.defenseLevel) * kHourSeconds + x;
        plan.attackTimes.emplace_back(n, toInt32(t));
        if (k == 0) notify(NoticeRole::BaseDamaged, flight + int64_t(in.defenseLevel) * kHourSeconds + x);
    }
    return plan;
}

}  // namespace away
