/*
 * Works out the data folder and the settings path from the XDG variables, falling back to folders
 * under the user's home. It only builds strings; no folder is created or checked here.
 */
#include "host/desktop/settings/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tg::desktop {
namespace {

std::string absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string homeDir() {
    if (std::string home = absoluteEnv("HOME"); !home.empty()) return home;
    // Reached when HOME is unset or relative. getpwuid returns null for a user without a password
    // entry.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return ".";  // no home at all: the current folder
}

std::string baseDir(const char* variable, const char* underHome) {
    std::string base = absoluteEnv(variable);
    return base.empty() ? homeDir() + "/" + underHome : base;
}

}  // namespace

std::string defaultDataDir() { return baseDir("XDG_DATA_HOME", ".local/share") + "/terraguard"; }

std::string defaultSettingsFile() { return baseDir("XDG_CONFIG_HOME", ".config") + "/terraguard/settings.json"; }

}  // namespace tg::desktop
