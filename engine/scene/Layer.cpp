/*
 * Sizes a new layer to the director's visible size when init() runs.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"

namespace tg {

RefPtr<Layer> Layer::create() { return createWithInit<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace tg
