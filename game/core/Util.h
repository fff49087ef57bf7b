#pragma once
// Screen constants every screen places its nodes with. Set once by init() (after the
// design resolution exists) and only read afterwards, so a later window resize keeps them.
#include <string>

#include "engine/base/Types.h"

class Util {
public:
    static int SCREEN_BASE_WIDTH;   // 640, design width
    static int SCREEN_BASE_HEIGHT;  // 960, design height
    // The visible area starts at (0, 0) and grows with the screen's aspect (taller phones,
    // wider tablets), so its top-right corner is also its extent.
    static tg::Vec2 POINT_CENTER;   // centre of the visible area
    static tg::Vec2 POINT_SCREEN;   // top-right corner of the visible area = its size
    static int LAYER_BG;            // 0: backgrounds
    static int LAYER_OBJ;           // 100: battlefield objects
    static int LAYER_UI;            // 500: buttons and labels
    static int LAYER_PAUSE;         // 1000: dialogs and overlays

    // Reads the director's visible area. The random generator is the host's to seed, once,
    // before the launch: a seed asked for (a test, a replayed run) is never overwritten.
    static void init();

    // True when the visible area is shorter than 16:9 (portrait).
    static bool checkScreenSize();
    // name + "_jp.png" in Japanese, name + ".png" otherwise.
    static std::string changeImageByLanguage(const std::string& name);
};
