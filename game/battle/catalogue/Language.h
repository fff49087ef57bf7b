#pragma once
// The two languages the catalogue texts come in; the engine's language code 9 is Japanese.

namespace catalogue {

enum class Language { English, Japanese };

constexpr int kJapaneseLanguageCode = 9;

constexpr Language languageFromEngineCode(int code) {
    return code == kJapaneseLanguageCode ? Language::Japanese : Language::English;
}

// One text in both languages.
struct Text {
    const char* english;
    const char* japanese;
    constexpr const char* in(Language language) const {
        return language == Language::Japanese ? japanese : english;
    }
};

}  // namespace catalogue
