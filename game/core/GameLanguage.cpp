/*
 * Holds the process's language code, English until setCode replaces it.
 */
#include "game/core/GameLanguage.h"

namespace GameLanguage {
namespace {
int currentCode = kEnglish;
}

int code() { return currentCode; }
void setCode(int engineLanguageCode) { currentCode = engineLanguageCode; }

}  // namespace GameLanguage
