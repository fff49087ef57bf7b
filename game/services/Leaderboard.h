#pragma once
// Play games services for the game: set up at construction, every call forwarded to the
// host bridge.
#include <string>

class Leaderboard {
public:
    // Connects with the Play games key of the settings.
    Leaderboard();

    void signInGooglePlayServices();
    void signOutGooglePlayServices();
    bool hasSignedInGooglePlayServices();
    void showLeaderboard(const char* leaderboardId);
    void addRanking(int score, const char* leaderboardId);
    void showAchievements();
    void addAchievement(const char* achievementId);
    // The percentage is truncated to a whole number for the host.
    void addAchievementWithPercentage(const char* achievementId, float percent);
};
