/*
 * Holds the shared screen measures and layer orders, and picks image names by language. The values
 * below stand until init() replaces the two points with the director's real visible area.
 */
#include "game/core/Util.h"

#include "engine/core/Director.h"
#include "game/core/GameLanguage.h"

int Util::SCREEN_BASE_WIDTH = 640;
int Util::SCREEN_BASE_HEIGHT = 960;
tg::Vec2 Util::POINT_CENTER{320, 480};
tg::Vec2 Util::POINT_SCREEN{640, 960};
int Util::LAYER_BG = 0;
int Util::LAYER_OBJ = 100;
int Util::LAYER_UI = 500;
int Util::LAYER_PAUSE = 1000;

void Util::init() {
    auto* director = tg::Director::getInstance();
    const tg::Size size = director->getVisibleSize();
    const tg::Vec2 origin = director->getVisibleOrigin();

    SCREEN_BASE_WIDTH = 640;
    SCREEN_BASE_HEIGHT = 960;
    POINT_CENTER = tg::Vec2(origin.x + size.width * 0.5f, origin.y + size.height * 0.5f);
    POINT_SCREEN = tg::Vec2(origin.x + size.width, origin.y + size.height);
    LAYER_BG = 0;
    LAYER_OBJ = 100;
    LAYER_UI = 500;
    LAYER_PAUSE = 1000;
}

// Compares height to width against 16/9, using what init() stored; before init() the 640 by 960
// start values give 1.5, so true.
bool Util::checkScreenSize() { return POINT_SCREEN.y / POINT_SCREEN.x < 1.7777778f; }

std::string Util::changeImageByLanguage(const std::string& name) {
    return name + (GameLanguage::isJapanese() ? "_jp.png" : ".png");
}
