#pragma once
// The engine language code the game runs in (9 = Japanese, every other code English).
// The host sets it once before the launch hook; it is read wherever a text or a picture
// is picked by language.
namespace GameLanguage {

inline constexpr int kJapanese = 9;
inline constexpr int kEnglish = 0;

int code();
void setCode(int engineLanguageCode);
inline bool isJapanese() { return code() == kJapanese; }

}  // namespace GameLanguage
