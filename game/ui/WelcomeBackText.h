#pragma once
// The welcome-back panel's words, as pure functions of what a return credited: no engine,
// no store. English or Japanese; numbers grouped as the other screens show them.
#include <cstdint>
#include <string>

#include "game/scenes/away/AwayRules.h"

namespace welcome {

// Shorter absences credit next to nothing; the panel would only be in the way.
inline constexpr int64_t kMinimumAwaySeconds = 60;

// Whether a credited return is worth the panel.
bool worthWelcoming(const away::AwayCreditOutcome& outcome);

// Whole minutes, then hours and days in front as they come: "45 min", "1 h 05 min",
// "2 d 3 h 05 min"; in Japanese "45分", "1時間05分", "2日3時間05分". Negative counts as 0.
std::string awayDurationText(int64_t seconds, bool japanese);

struct WelcomeBackLines {
    std::string title;
    std::string away;
    std::string points;
    std::string damage;
    std::string missiles;
    std::string bases;
    std::string dismiss;

    bool operator==(const WelcomeBackLines&) const = default;
};

// Points and damage are shown in whole units (the outcome holds tenths).
WelcomeBackLines welcomeBackLines(const away::AwayCreditOutcome& outcome, bool japanese);

}  // namespace welcome
