#pragma once
// The user's folders by the XDG base-directory rules: data (saves, log, notifications)
// and configuration (settings.json). A relative or empty XDG variable is ignored, as the
// rules say.
#include <string>

namespace tg::desktop {

// $XDG_DATA_HOME/terraguard, else ~/.local/share/terraguard.
std::string defaultDataDir();
// $XDG_CONFIG_HOME/terraguard/settings.json, else ~/.config/terraguard/settings.json.
std::string defaultSettingsFile();

}  // namespace tg::desktop
