/*
 * Shows a picture on a layer and, after a fixed delay, asks sceneAfterSplash() for the scene to
 * switch to. The delay is an action of the layer itself, so it does not depend on the picture.
 */
#include "game/scenes/SplashScene.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "game/core/Util.h"
#include "game/scenes/SplashNext.h"

tg::RefPtr<tg::Scene> SplashScene::scene() {
    tg::RefPtr<tg::Scene> scene = tg::Scene::create();
    // If the layer could not be created, the scene is returned without it and no timer runs.
    if (tg::RefPtr<SplashScene> layer = create()) scene->addChild(layer);
    return scene;
}

tg::RefPtr<SplashScene> SplashScene::create() { return tg::createWithInit<SplashScene>(); }

bool SplashScene::init() {
    if (!tg::Layer::init()) return false;
    // A missing picture shows nothing; the timing still runs.
    if (tg::RefPtr<tg::Sprite> picture = tg::Sprite::create("splash.png")) {
        picture->setPosition(Util::POINT_CENTER);
        addChild(picture);
    }
    runAction(tg::Sequence::create(tg::DelayTime::create(kShowSeconds),
                                   tg::CallFunc::create([this] { gotoMain(); })));
    return true;
}

void SplashScene::gotoMain() {
    // A null result leaves the splash up for good, as the timer fires only once.
    if (tg::RefPtr<tg::Scene> next = sceneAfterSplash()) tg::Director::getInstance()->replaceScene(std::move(next));
}
