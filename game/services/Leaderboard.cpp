/*
 * Forwards the game's ranking and achievement calls to the CommonFunction singleton and keeps no
 * state of its own; ids and scores pass unchanged, and only the achievement percentage is
 * converted.
 */
#include "game/services/Leaderboard.h"

#include "game/core/GameSettings.h"
#include "game/services/CommonFunction.h"

namespace {
CommonFunction* host() { return CommonFunction::getInstance(); }
}  // namespace

// The key is read here once, so the settings must be in place before a Leaderboard is constructed.
Leaderboard::Leaderboard() { host()->initLeaderboard(GameSettings::current().playGamesKey.c_str(), 1); }

void Leaderboard::signInGooglePlayServices() { host()->signInGooglePlayServices(); }
void Leaderboard::signOutGooglePlayServices() { host()->signOutGooglePlayServices(); }
bool Leaderboard::hasSignedInGooglePlayServices() { return host()->hasSignedInGooglePlayServices(); }
void Leaderboard::showLeaderboard(const char* leaderboardId) { host()->showLeaderboard(leaderboardId); }
void Leaderboard::addRanking(int score, const char* leaderboardId) { host()->addRanking(score, leaderboardId); }
void Leaderboard::showAchievements() { host()->showAchievements(); }
void Leaderboard::addAchievement(const char* achievementId) { host()->addAchievement(achievementId); }

void Leaderboard::addAchievementWithPercentage(const char* achievementId, float percent) {
    // Truncated toward zero; a value outside the int range (or NaN) is clamped, not UB.
    int whole = 0;
    // As a float this limit rounds to 2147483648, so the comparison must be >=. NaN fails all
    // three tests and leaves 0; 99.9 gives 99.
    if (percent >= 2147483647.0f) whole = 2147483647;
    else if (percent <= -2147483648.0f) whole = -2147483647 - 1;
    else if (percent == percent) whole = static_cast<int>(percent);
    host()->addAchievementWithPercentage(achievementId, whole);
}
