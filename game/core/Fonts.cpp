/*
 * Maps the game language to font file paths, kept in function statics built on first use, so the
 * returned references stay valid.
 */
#include "game/core/Fonts.h"

#include "game/core/GameLanguage.h"

namespace fonts {

const Faces& forLanguage(bool japanese) {
    static const Faces kJapanese{"fonts/HiraPro W3.otf", "fonts/HiraPro W3.otf", "fonts/Hiragino Kaku Gothic ProN W6.otf"};
    static const Faces kEnglish{"fonts/AGENCYR.TTF", "fonts/AGENCYB.TTF", "fonts/Neoterique.ttf"};
    return japanese ? kJapanese : kEnglish;
}

const Faces& current() { return forLanguage(GameLanguage::isJapanese()); }

}  // namespace fonts
