#pragma once
// The look every screen shares, defined once: the two text colours of panels and dialogs
// and the pictures every overlay and window reuses.
#include "engine/base/Types.h"

namespace style {

inline constexpr tg::Color3B kHeadingText{210, 248, 255};  // captions, values, panel titles
inline constexpr tg::Color3B kBodyText{119, 166, 208};     // descriptions and row captions

// Labels standing on the battlefield start right of the battle screen's left column of buttons
// (16 + 80 wide, the screenshot button's BONUS badge reaching 122) and of the hero button (its
// picture ends 110 from the edge), which all stay on screen while the field scrolls under them.
inline constexpr float kFieldTextLeft = 124;

inline constexpr char kBlackoutPicture[] = "UI/bg_blackout.png";  // the dark shade behind overlays
inline constexpr char kCloseButtonPicture[] = "UI/btn_open_close.png";

}  // namespace style
