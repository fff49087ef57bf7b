/*
 * Copies the desktop settings into the game's GameSettings. One table pairs each text setting's
 * name with the field it fills, and both the reading and the list of names walk that table, so a
 * new text setting needs just a new row. The one numeric setting is handled beside it, with a
 * range check that can report a problem.
 */
#include "host/desktop/app/GameSettingsFromHost.h"

#include <array>
#include <limits>

#include "host/desktop/cli/TextNumbers.h"

namespace tg::desktop {
namespace {

struct TextSetting {
    const char* name;
    // A pointer to a member, not to a value: it is applied to a particular GameSettings with
    // `out.*s.field`.
    std::string GameSettings::*field;
};

// The size must match the rows: with too few, the rest would hold null names and null member
// pointers that the loops below would use.
constexpr std::array<TextSetting, 19> kTextSettings{{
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
    {"playhaven_placement", &GameSettings::playHavenPlacement},
    {"gamefeat_media_id", &GameSettings::gameFeatMediaId},
    {"play_games_key", &GameSettings::playGamesKey},
    {"leaderboard_id", &GameSettings::leaderboardId},
    {"login_server_url", &GameSettings::loginServerUrl},
    {"login_credentials", &GameSettings::loginCredentials},
    {"time_server_url", &GameSettings::timeServerUrl},
    {"time_credentials", &GameSettings::timeCredentials},
}};

// Kept out of the table because its field is an int and the rows can only point at strings.
constexpr const char* kAppExTradeNumber = "appextrade_number";

}  // namespace

GameSettings gameSettingsFrom(const Settings& settings, std::vector<std::string>& problems) {
    GameSettings out;
    for (const TextSetting& s : kTextSettings) out.*s.field = settings.get(s.name);
    if (std::string number = settings.get(kAppExTradeNumber); !number.empty()) {
        auto n = parseWholeNumber(number);
        // The upper limit is checked before the cast to int: with a 32-bit int, 2147483648 is
        // reported instead of being narrowed.
        if (n && *n >= 0 && *n <= std::numeric_limits<int>::max()) out.appExTradeNumber = int(*n);
        else problems.push_back(std::string("settings: ") + kAppExTradeNumber + " must be a whole number; using 0");
    }
    return out;
}

std::vector<std::string> gameSettingNames() {
    std::vector<std::string> names;
    for (const TextSetting& s : kTextSettings) names.push_back(s.name);
    names.push_back(kAppExTradeNumber);
    return names;
}

}  // namespace tg::desktop
