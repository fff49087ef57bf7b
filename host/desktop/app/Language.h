#pragma once
// The game language: "ja" or "en", chosen by the command line, else the settings, else the
// system locale (LC_ALL, LC_MESSAGES, LANG).
#include <optional>
#include <string>

namespace tg::desktop {

// `fromCommandLine` and `fromSettings` may be empty; a settings value other than en/ja is
// reported in `problem` and skipped.
std::string chooseLanguage(const std::optional<std::string>& fromCommandLine, const std::string& fromSettings,
                           std::string& problem);
// The language's own name, as a device reports it ("English", "日本語").
std::string languageDisplayName(const std::string& code);
// The engine's language code: 9 for Japanese, 0 for English.
int engineLanguageCode(const std::string& code);

}  // namespace tg::desktop
