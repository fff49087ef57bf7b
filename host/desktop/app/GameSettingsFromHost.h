#pragma once
// The game's identifiers, keys, addresses and credentials, taken from the desktop settings
// under lower-case names ("nend_api_key", "login_credentials", ...).
#include <string>
#include <vector>

#include "game/core/GameSettings.h"
#include "host/desktop/settings/Settings.h"

namespace tg::desktop {

// `problems` gets a line for a value that cannot be used (never the value itself).
GameSettings gameSettingsFrom(const Settings& settings, std::vector<std::string>& problems);
// The setting names read above, in table order.
std::vector<std::string> gameSettingNames();

}  // namespace tg::desktop
