#pragma once
// Screen constants every screen places its nodes with. Set once by init() (after the
// design resolution exists) and only read afterwards, so a later window resize keeps them.
#include "engine/base/Types.h"

class Util {
public:
    static int SCREEN_BASE_WIDTH;   // 640, design width
    static int SCREEN_BASE_HEIGHT;  // 960, design height
    static tg::Vec2 POINT_CENTER;   // centre of the visible area
    static tg::Vec2 POINT_SCREEN;   // top-right corner of the visible area
    // The visible area itself: the engine centres it on the design rectangle, so its origin
    // is not (0, 0) when the screen's aspect differs from 2:3 and POINT_SCREEN is then a
    // corner, not the extent.
    static tg::Vec2 VISIBLE_ORIGIN;
    static tg::Size VISIBLE_SIZE;
    static int LAYER_BG;            // 0: backgrounds
    static int LAYER_OBJ;           // 100: battlefield objects
    static int LAYER_UI;            // 500: buttons and labels
    static int LAYER_PAUSE;         // 1000: dialogs and overlays

    // Reads the director's visible area and seeds the process's random generator with the
    // wall clock (seconds).
    static void init();
};
