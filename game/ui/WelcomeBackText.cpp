/*
 * Turns a credited return into the panel's wording. The duration and the four amounts are
 * formatted first, then set into an English or a Japanese group of lines. The minimum absence is a
 * separate check: the text functions don't apply it, so a caller has to ask first.
 */
#include "game/ui/WelcomeBackText.h"

#include <algorithm>
#include <cstdio>

#include "game/core/NumberText.h"
#include "game/core/Tenths.h"

namespace welcome {

// The limit is inclusive: 60 s qualifies, 59 s does not.
bool worthWelcoming(const away::AwayCreditOutcome& outcome) { return outcome.awaySeconds >= kMinimumAwaySeconds; }

std::string awayDurationText(int64_t seconds, bool japanese) {
    // Leftover seconds are dropped, not rounded. 183900 s gives 3065 minutes: 2 days, 51 % 24 = 3
    // hours, 5 minutes.
    const int64_t minutesTotal = std::max<int64_t>(seconds, 0) / 60;
    const int64_t days = minutesTotal / (24 * 60);
    const int hours = int(minutesTotal / 60 % 24);
    const int minutes = int(minutesTotal % 60);
    char buffer[96];
    // The largest non-zero unit picks the form, so exactly one day still shows its zeros: "1 d 0 h
    // 00 min". Both languages share one argument list, so their placeholders must agree in type
    // and order.
    if (days > 0)
        std::snprintf(buffer, sizeof buffer, japanese ? "%lld日%d時間%02d分" : "%lld d %d h %02d min",
                      static_cast<long long>(days), hours, minutes);
    else if (hours > 0)
        std::snprintf(buffer, sizeof buffer, japanese ? "%d時間%02d分" : "%d h %02d min", hours, minutes);
    else
        std::snprintf(buffer, sizeof buffer, japanese ? "%d分" : "%d min", minutes);
    return buffer;
}

WelcomeBackLines welcomeBackLines(const away::AwayCreditOutcome& outcome, bool japanese) {
    const std::string duration = awayDurationText(outcome.awaySeconds, japanese);
    const std::string points = GetStringByScore(Tenths(outcome.points).points());
    const std::string damage = GetStringByScore(Tenths(outcome.monsterDamage).points());
    const std::string missiles = GetStringByScore(outcome.missilesSpent);
    const std::string bases = GetStringByScore(outcome.basesKnockedOut);
    // Both lists fill WelcomeBackLines by position. All fields are strings, so a swapped pair
    // would still compile.
    if (japanese)
        return {"おかえりなさい",
                "留守の時間: " + duration,
                "獲得ポイント: " + points,
                "モンスターへのダメージ: " + damage,
                "使ったミサイル: " + missiles,
                "破壊された基地: " + bases,
                "タップして閉じる"};
    return {"WELCOME BACK",
            "You were away " + duration,
            "Points earned: " + points,
            "Damage to the monster: " + damage,
            "Missiles spent: " + missiles,
            "Bases knocked out: " + bases,
            "Tap to close"};
}

}  // namespace welcome
