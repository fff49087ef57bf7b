/*
 * Picks the game language from the sources in order of priority and turns the code into the forms
 * a device and the engine use. Any code other than "ja" is treated as English by both conversions.
 */
#include "host/desktop/app/Language.h"

#include <cstdlib>

namespace tg::desktop {
namespace {

std::string systemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(variable);
        // The first variable that is set and not empty decides alone: LC_ALL=C gives "en" even
        // when LANG is ja_JP.UTF-8.
        if (v && *v) return std::string(v).rfind("ja", 0) == 0 ? "ja" : "en";
    }
    return "en";
}

}  // namespace

std::string chooseLanguage(const std::optional<std::string>& fromCommandLine, const std::string& fromSettings,
                           std::string& problem) {
    // Returned unchecked, unlike the settings value, so the caller must pass only a supported
    // code.
    if (fromCommandLine) return *fromCommandLine;
    if (fromSettings == "en" || fromSettings == "ja") return fromSettings;
    if (!fromSettings.empty()) problem = "settings: language must be en or ja; using the system's";
    return systemLanguage();
}

std::string languageDisplayName(const std::string& code) { return code == "ja" ? "日本語" : "English"; }

int engineLanguageCode(const std::string& code) { return code == "ja" ? 9 : 0; }

}  // namespace tg::desktop
