/*
 * Gives a new scene the director's visible size, read once in init().
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace tg {

RefPtr<Scene> Scene::create() { return createWithInit<Scene>(); }

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace tg
