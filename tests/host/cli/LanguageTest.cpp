/*
 * Checks which language is chosen: the command-line flag first, then the setting, then the system
 * locale, and English if none of them settles it. The locale is read from the process environment,
 * so the test changes those variables and puts them back at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "host/desktop/app/Language.h"

using namespace tg::desktop;

TEST(Language, CommandLineThenSettingsThenTheSystemLocale) {
    // Remembers a variable when made and restores it when the scope ends, also after a failure.
    // The empty optional keeps "was not set" apart from "was set to nothing".
    struct Saved {
        std::string name; std::optional<std::string> value;
        explicit Saved(std::string n) : name(std::move(n)) { if (const char* v = getenv(name.c_str())) value = v; }
        ~Saved() { value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str()); }
    } all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
    // LC_ALL and LC_MESSAGES take precedence over LANG, so either one would hide the locale that
    // each row sets.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");

    struct Case { std::optional<std::string> flag; const char* setting; const char* locale; const char* expected; bool problem; };
    // The unknown "fr" is reported but does not stop the choice: it moves on to the locale, ja_JP,
    // and gives ja.
    const Case cases[] = {
        {"ja", "en", "en_US.UTF-8", "ja", false},
        {std::nullopt, "ja", "en_US.UTF-8", "ja", false},
        {std::nullopt, "", "ja_JP.UTF-8", "ja", false},
        {std::nullopt, "", "de_DE.UTF-8", "en", false},
        {std::nullopt, "", "", "en", false},
        {std::nullopt, "fr", "ja_JP.UTF-8", "ja", true},
    };
    for (const Case& c : cases) {
        setenv("LANG", c.locale, 1);
        std::string problem;
        EXPECT_EQ(chooseLanguage(c.flag, c.setting, problem), c.expected) << c.setting << " " << c.locale;
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
    }
    EXPECT_EQ(engineLanguageCode("ja"), 9);
    EXPECT_EQ(engineLanguageCode("en"), 0);
    EXPECT_EQ(languageDisplayName("ja"), "日本語");
    EXPECT_EQ(languageDisplayName("en"), "English");
}
