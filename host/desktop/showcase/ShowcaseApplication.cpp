/*
 * Sets up the Director, runs the showcase scene, and stops and restarts animation and audio as the
 * application leaves and returns.
 */
#include "host/desktop/showcase/ShowcaseApplication.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "game/services/CommonFunction.h"
#include "host/desktop/showcase/ShowcaseScene.h"

namespace tg::desktop {

bool ShowcaseApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    const bool tablet = CommonFunction::getInstance()->isTablet();
    director->setDesignResolutionSize(640, 960, tablet ? ResolutionPolicy::FixedHeight : ResolutionPolicy::FixedWidth);
    director->setAnimationInterval(1.0 / 60);
    auto scene = ShowcaseScene::create();
    if (!scene) return false;
    // A plain pointer for reading the tap count later; the Director's hold on the scene keeps it
    // alive. If creation failed it stays null.
    scene_ = scene.get();
    director->runWithScene(scene);
    log::info("showcase: running (%s layout)", tablet ? "tablet" : "phone");
    return true;
}

void ShowcaseApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    // Leaving can come without a scene, and then there is no count to store.
    if (scene_) Store::getInstance().setIntegerForKey(ShowcaseScene::kTapCountKey, scene_->taps());
    Audio::getInstance().pauseAll();
}

void ShowcaseApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    Audio::getInstance().resumeAll();
}

}  // namespace tg::desktop
