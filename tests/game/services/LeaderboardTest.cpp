// The leaderboard facade: set-up with the Play games key, every call forwarded to the host,
// the achievement percentage truncated to a whole number without undefined conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameSettings.h"
#include "game/services/CommonFunction.h"
#include "game/services/Leaderboard.h"

namespace {

// Stands in for the platform and writes each forwarded call down as text, in order, so that one
// vector comparison checks names, arguments, order and the absence of extra calls.
class PlayGamesHost : public CommonFunction {
public:
    std::vector<std::string> calls;
    bool signedIn = true;
    void initLeaderboard(const char* key, int flag) override {
        calls.push_back(std::string("initLeaderboard(") + key + "," + std::to_string(flag) + ")");
    }
    void signInGooglePlayServices() override { calls.push_back("signIn"); }
    void signOutGooglePlayServices() override { calls.push_back("signOut"); }
    // Answers without recording, which is why the sign-in queries do not show in the expected
    // list.
    bool hasSignedInGooglePlayServices() override { return signedIn; }
    void showLeaderboard(const char* id) override { calls.push_back(std::string("showLeaderboard(") + id + ")"); }
    void addRanking(int score, const char* id) override {
        calls.push_back("addRanking(" + std::to_string(score) + "," + id + ")");
    }
    void showAchievements() override { calls.push_back("showAchievements"); }
    void addAchievement(const char* id) override { calls.push_back(std::string("addAchievement(") + id + ")"); }
    void addAchievementWithPercentage(const char* id, int percent) override {
        calls.push_back(std::string("addAchievementWithPercentage(") + id + "," + std::to_string(percent) + ")");
    }
};

class LeaderboardTest : public ::testing::Test {
protected:
    // Settings and host must be in place before a test creates its Leaderboard, because the
    // constructor already reads the key and calls the host.
    void SetUp() override {
        GameSettings settings;
        settings.playGamesKey = "0123456789abcdef0123456789abcdef01234567";
        GameSettings::install(settings);
        auto fake = std::make_unique<PlayGamesHost>();
        // install() takes over the owning pointer. This plain one is only for looking at the host
        // and must not be used after TearDown.
        host = fake.get();
        CommonFunction::install(std::move(fake));
    }
    void TearDown() override {
        // Both are process-wide, so they are put back to empty for the tests that follow.
        CommonFunction::install(nullptr);
        GameSettings::install({});
    }
    PlayGamesHost* host = nullptr;
};

TEST_F(LeaderboardTest, SetsUpWithTheKeyAndForwardsEveryCall) {
    Leaderboard board;
    board.signInGooglePlayServices();
    board.signOutGooglePlayServices();
    EXPECT_TRUE(board.hasSignedInGooglePlayServices());
    // Changed between two queries to show that the answer comes from the host each time and is not
    // remembered by the board.
    host->signedIn = false;
    EXPECT_FALSE(board.hasSignedInGooglePlayServices());
    board.showLeaderboard("CgkI0123456789AB");
    board.addRanking(123456, "CgkI0123456789AB");
    board.showAchievements();
    board.addAchievement("first-kill");
    // The first entry comes from constructing the board; no test line asks for it.
    EXPECT_EQ(host->calls, (std::vector<std::string>{
                               "initLeaderboard(0123456789abcdef0123456789abcdef01234567,1)", "signIn", "signOut",
                               "showLeaderboard(CgkI0123456789AB)", "addRanking(123456,CgkI0123456789AB)",
                               "showAchievements", "addAchievement(first-kill)"}));
}

TEST_F(LeaderboardTest, PercentageIsTruncatedAndKeptInRange) {
    Leaderboard board;
    // Fractions are cut towards zero, so 99.9 gives 99 and -12.7 gives -12. The range kept is that
    // of int, not 0 to 100: 1e10 is above 2147483647 and becomes that maximum, infinity likewise,
    // and NaN becomes 0.
    const std::pair<float, int> cases[] = {
        {99.9f, 99}, {50.0f, 50}, {0.4f, 0}, {-0.5f, 0}, {-12.7f, -12},
        {1e10f, std::numeric_limits<int>::max()}, {-1e10f, std::numeric_limits<int>::min()},
        {std::nanf(""), 0}, {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
    };
    for (auto [percent, sent] : cases) {
        // Drops the set-up call of the constructor and the entry of the previous case, leaving one
        // call to compare.
        host->calls.clear();
        board.addAchievementWithPercentage("half-way", percent);
        EXPECT_EQ(host->calls, std::vector<std::string>{"addAchievementWithPercentage(half-way," + std::to_string(sent) + ")"})
            << percent;
    }
}

}  // namespace
