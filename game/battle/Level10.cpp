/*
 * Puts the closing wall on the battle layer and takes its state from the saved base count of
 * category 9: init sets it shut or open, and BuildForward slides it later. Until init has
 * succeeded, the later calls do nothing.
 */
#include "game/battle/Level10.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "game/battle/catalogue/ForwardBaseCatalogue.h"
#include "game/core/AppDelegate.h"
#include "game/core/SaveRecord.h"

namespace {
bool ninthCategoryBuilt() { return AppDelegate::getInstance()->getRecord()->baseCount[9] > 0; }
}  // namespace

Level10::~Level10() { wall.remove(); }

bool Level10::init(tg::Layer* layer, int band) {
    if (built || !layer || band != kBand) {
        tg::log::error("Level10: cannot build band %d here", band);
        return false;
    }
    wall.build(layer, kBand, catalogue::wallPicture(kBand));
    if (ninthCategoryBuilt()) wall.setClosed();
    else wall.setOpen();
    built = true;
    return true;
}

void Level10::BuildForward() {
    // The isClosed test keeps a repeated call from sliding a shut wall again.
    if (built && ninthCategoryBuilt() && !wall.isClosed()) wall.slideClosed();
}

void Level10::setVisableByEnableLevel(int level) {
    if (built) wall.getBandNode()->setVisible(level > 9);
}
