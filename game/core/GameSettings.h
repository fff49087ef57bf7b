#pragma once
// Identifiers, keys, addresses and credentials the game hands to the host features and the
// servers. None is compiled in but the two placements' defaults: the host fills them from
// its settings before the launch hook; an unset value is "" (or 0, or the placement's
// default) and the feature it feeds simply gets that.
// Secret values must never be logged.
#include <string>

struct GameSettings {
    // Sharing (start-up placeholder info).
    std::string shareUrl;
    // Advertising networks.
    std::string aidSdkAppId;
    int appExTradeNumber = 0;
    std::string appExTradeKey;
    std::string adstirMediaId;
    std::string smartMadId1, smartMadId2;
    std::string adfurikunBannerId;
    std::string nendApiKey, nendSpotId;
    std::string playHavenToken, playHavenSecret;
    // The full-screen ad between monsters and the more-games button are two placements.
    std::string interstitialPlacement = "terraguardads";
    std::string moreGamesPlacement = "ruduvizuzaveverodar";
    std::string gameFeatMediaId;
    // Play games services.
    std::string playGamesKey;
    std::string leaderboardId;
    // Servers (login and ad configuration; trusted time).
    std::string loginServerUrl, loginCredentials;
    std::string timeServerUrl, timeCredentials;

    // The process's settings (defaults until the host installs its own).
    static const GameSettings& current();
    static void install(GameSettings settings);
};
