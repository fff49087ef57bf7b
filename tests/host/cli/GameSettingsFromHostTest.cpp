/*
 * Checks the step from host settings to the GameSettings the game reads. Settings::load takes a
 * file path, a set of environment values and a list of problems; gameSettingsFrom then fills the
 * fields and adds to the same list. The tests therefore pass one list through both calls and judge
 * it only after the second.
 */
#include <gtest/gtest.h>

#include "host/desktop/app/GameSettingsFromHost.h"

using namespace tg::desktop;

TEST(GameSettingsFromHost, EveryNameReachesItsFieldAndSecretsAreKnownAsSuch) {
    std::vector<std::string> problems;
    // The path does not exist, so the values can come only from the environment given here. The
    // empty problem list below also shows that an absent settings file is not reported.
    Settings s = Settings::load("/nonexistent/settings.json",
                                {{"TERRAGUARD_LOGIN_SERVER_URL", "https://login.example/"},
                                 {"TERRAGUARD_LOGIN_CREDENTIALS", "u:p"},
                                 {"TERRAGUARD_TIME_CREDENTIALS", "t:q"},
                                 {"TERRAGUARD_NEND_API_KEY", "nk"},
                                 {"TERRAGUARD_APPEXTRADE_NUMBER", "42"},
                                 {"TERRAGUARD_SHARE_URL", "https://share.example/"}},
                                problems);
    GameSettings g = gameSettingsFrom(s, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(g.loginServerUrl, "https://login.example/");
    EXPECT_EQ(g.loginCredentials, "u:p");
    EXPECT_EQ(g.timeCredentials, "t:q");
    EXPECT_EQ(g.nendApiKey, "nk");
    EXPECT_EQ(g.appExTradeNumber, 42);
    EXPECT_EQ(g.shareUrl, "https://share.example/");
    // Nothing set this one, so it is empty and causes no problem entry.
    EXPECT_EQ(g.playGamesKey, "");

    // Every name is a valid setting name, and the credential-bearing ones are redacted.
    for (const std::string& name : gameSettingNames()) EXPECT_TRUE(isSettingName(name)) << name;
    // Secrecy is asked for by the lower-case setting name, without the TERRAGUARD_ prefix the
    // environment uses.
    for (const char* secret : {"login_credentials", "time_credentials", "nend_api_key", "appextrade_key",
                               "playhaven_token", "playhaven_secret", "play_games_key"})
        EXPECT_TRUE(Settings::isSecret(secret)) << secret;
    for (const char* open : {"login_server_url", "leaderboard_id", "share_url", "nend_spot_id"})
        EXPECT_FALSE(Settings::isSecret(open)) << open;
}

// The two placements keep the game's defaults unless set (an empty value is unset); the one
// name that once served both is reported, not read.
TEST(GameSettingsFromHost, PlacementsDefaultUnlessSetAndTheRetiredNameIsReported) {
    struct Case {
        const char* name;
        Settings::Environment environment;
        const char* ad;
        const char* moreGames;
        bool reported;
    };
    const Case cases[] = {
        {"unset", {}, "terraguardads", "ruduvizuzaveverodar", false},
        {"empty", {{"TERRAGUARD_INTERSTITIAL_PLACEMENT", ""}}, "terraguardads", "ruduvizuzaveverodar", false},
        {"both set",
         {{"TERRAGUARD_INTERSTITIAL_PLACEMENT", "ad-x"}, {"TERRAGUARD_MORE_GAMES_PLACEMENT", "more-y"}},
         "ad-x", "more-y", false},
        {"the retired name", {{"TERRAGUARD_PLAYHAVEN_PLACEMENT", "old"}}, "terraguardads", "ruduvizuzaveverodar", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each row; a shared one would carry the report of an earlier row into
        // the count below.
        std::vector<std::string> problems;
        Settings s = Settings::load("/nonexistent/settings.json", c.environment, problems);
        GameSettings g = gameSettingsFrom(s, problems);
        EXPECT_EQ(g.interstitialPlacement, c.ad);
        EXPECT_EQ(g.moreGamesPlacement, c.moreGames);
        // Fatal, because problems[0] is read next and must exist. The count also proves that an
        // empty value is unset silently, while the retired name gives one report and leaves both
        // defaults in place.
        ASSERT_EQ(problems.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_NE(problems[0].find("playhaven_placement"), std::string::npos);
        }
    }
}

TEST(GameSettingsFromHost, ABadNumberIsReportedAndZero) {
    // A word, a negative number, a number too large and a fraction are all refused whole: 4.5
    // gives 0, not 4.
    for (const char* bad : {"many", "-1", "99999999999", "4.5"}) {
        std::vector<std::string> problems;
        Settings s = Settings::load("/nonexistent", {{"TERRAGUARD_APPEXTRADE_NUMBER", bad}}, problems);
        GameSettings g = gameSettingsFrom(s, problems);
        EXPECT_EQ(g.appExTradeNumber, 0) << bad;
        // One entry for the two calls together, so the same bad value is not reported twice.
        ASSERT_EQ(problems.size(), 1u) << bad;
        EXPECT_EQ(problems[0].find(bad), std::string::npos) << "the value stays out of the message";
    }
}
