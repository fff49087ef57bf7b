#pragma once
// Pictures and fonts for the showcase: the content folder's files when they exist, drawn
// placeholders otherwise, so the showcase runs on a tree that has no content yet.
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"

namespace tg::desktop::showcase {

// The picture `file`, or a rounded block of `size` and `colour` when it is missing.
RefPtr<Sprite> pictureOr(const std::string& file, Size size, Color4B colour);
// A font with Latin and Japanese glyphs: the content's, else a system font; "" if none.
std::string japaneseFont();
// A bold Latin font, same rule.
std::string titleFont();

// A digit strip (cells of kDigitWidth × kDigitHeight for "0".."9"): the content's number
// strip when present, else a seven-segment strip drawn into the writable folder.
struct DigitStrip {
    std::string file;
    int cellWidth = 0, cellHeight = 0;
    char firstChar = '0';
};
DigitStrip digitStrip();

}  // namespace tg::desktop::showcase
