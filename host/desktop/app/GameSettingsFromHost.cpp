/*
 * Copies the host's named settings into the game's GameSettings. Text values go through a table
 * that pairs each name with its field; the one number is parsed and range-checked apart. Trouble
 * is appended to the caller's list and never stops the conversion, so a result always comes back.
 * The list of names is built from the same table, which keeps it in step with what is read.
 */
#include "host/desktop/app/GameSettingsFromHost.h"

#include <array>
#include <limits>

#include "host/desktop/cli/TextNumbers.h"

namespace tg::desktop {
namespace {

struct TextSetting {
    const char* name;
    std::string GameSettings::*field;
};

// The size is written out: raise it with each new row. Too many rows fail to compile, but too few
// leave an entry with a null name and a null field pointer.
constexpr std::array<TextSetting, 20> kTextSettings{{
    {"share_url", &GameSettings::shareUrl},
    {"aid_sdk_app_id", &GameSettings::aidSdkAppId},
    {"appextrade_key", &GameSettings::appExTradeKey},
    {"adstir_media_id", &GameSettings::adstirMediaId},
    {"smartmad_id1", &GameSettings::smartMadId1},
    {"smartmad_id2", &GameSettings::smartMadId2},
    {"adfurikun_banner_id", &GameSettings::adfurikunBannerId},
    {"nend_api_key", &GameSettings::nendApiKey},
    {"nend_spot_id", &GameSettings::nendSpotId},
    {"playhaven_token", &GameSettings::playHavenToken},
    {"playhaven_secret", &GameSettings::playHavenSecret},
    {"interstitial_placement", &GameSettings::interstitialPlacement},
    {"more_games_placement", &GameSettings::moreGamesPlacement},
    {"gamefeat_media_id", &GameSettings::gameFeatMediaId},
    {"play_games_key", &GameSettings::playGamesKey},
    {"leaderboard_id", &GameSettings::leaderboardId},
    {"login_server_url", &GameSettings::loginServerUrl},
    {"login_credentials", &GameSettings::loginCredentials},
    {"time_server_url", &GameSettings::timeServerUrl},
    {"time_credentials", &GameSettings::timeCredentials},
}};

constexpr const char* kAppExTradeNumber = "appextrade_number";
// Once one placement for both the full-screen ad and the more-games button.
constexpr const char* kRetiredPlacement = "playhaven_placement";

}  // namespace

GameSettings gameSettingsFrom(const Settings& settings, std::vector<std::string>& problems) {
    GameSettings out;
    // An empty value leaves the game's own default (the placements have one).
    for (const TextSetting& s : kTextSettings)
        if (std::string value = settings.get(s.name); !value.empty()) out.*s.field = std::move(value);
    // The old value is reported, not carried over to either placement.
    if (settings.isSet(kRetiredPlacement))
        problems.push_back(std::string("settings: ") + kRetiredPlacement +
                           " is not read any more; set interstitial_placement and more_games_placement");
    // An empty number counts as not given and raises no problem.
    if (std::string number = settings.get(kAppExTradeNumber); !number.empty()) {
        auto n = parseWholeNumber(number);
        // The range is checked before narrowing to int: 2147483647 passes, while -1 and 2147483648
        // are reported like unreadable text and leave the field untouched.
        if (n && *n >= 0 && *n <= std::numeric_limits<int>::max()) out.appExTradeNumber = int(*n);
        else problems.push_back(std::string("settings: ") + kAppExTradeNumber + " must be a whole number; using 0");
    }
    return out;
}

// Table order first, then the number, which has no row. The retired placement is left out.
std::vector<std::string> gameSettingNames() {
    std::vector<std::string> names;
    for (const TextSetting& s : kTextSettings) names.push_back(s.name);
    names.push_back(kAppExTradeNumber);
    return names;
}

}  // namespace tg::desktop
