#include "game/core/AppDelegate.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/plugin/PlaceholderAdsPlugin.h"
#include "engine/scene/Scene.h"
#include "game/core/AudioManager.h"
#include "game/core/Fonts.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "game/scenes/SplashScene.h"
#include "game/scenes/away/TimeAway.h"
#include "game/services/CommonFunction.h"
#include "game/services/Heart.h"
#include "game/services/Services.h"

AppDelegate* AppDelegate::instance_ = nullptr;

AppDelegate::AppDelegate() : game_(std::make_unique<SaveRecord>()), services_(std::make_unique<Services>()) {
    instance_ = this;
}

AppDelegate::~AppDelegate() {
    services_.reset();
    game_.reset();
    if (instance_ == this) instance_ = nullptr;
}

AppDelegate* AppDelegate::getInstance() { return instance_; }

SaveRecord& game() { return *AppDelegate::getInstance()->getRecord(); }
Services& services() { return *AppDelegate::getInstance()->getServices(); }

bool AppDelegate::applicationDidFinishLaunching() {
    // The rendering view is the host's: it exists before this hook runs.
    tg::Director* director = tg::Director::getInstance();
    director->setDesignResolutionSize(640, 960, director->getResolutionPolicy());
    tg::FileUtils::getInstance().setSearchPaths({"hd"});
    // A tablet shows the whole design height, a phone the whole design width.
    const bool tablet = CommonFunction::getInstance()->isTablet();
    director->setDesignResolutionSize(640, 960, tablet ? tg::ResolutionPolicy::FixedHeight
                                                       : tg::ResolutionPolicy::FixedWidth);
    // The scenes lay themselves out once for this area: a window resized or made fullscreen
    // later shows it whole, between bars.
    director->keepVisibleArea();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    // Before any scene: a background save must schedule the time away even from the splash.
    SaveRecord::setAwayScheduler(TimeAway::scheduleOnLeaving);
    launch();
    tg::RefPtr<tg::Scene> splash = SplashScene::scene();

    CommonFunction::getInstance()->startAidSDKLoading();
    CommonFunction::getInstance()->resetNotification();

    director->runWithScene(std::move(splash));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    tg::Director::getInstance()->stopAnimation();
    // Saving comes before the sound and ad calls, so the record is handed over first.
    game_->saveData();
    AudioManager::pauseSound();
    CommonFunction::getInstance()->stopAidSDKLoading();
}

void AppDelegate::setForegroundHook(const void* owner, std::function<void()> hook) {
    foregroundOwner_ = owner;
    foregroundHook_ = std::move(hook);
}

void AppDelegate::clearForegroundHook(const void* owner) {
    if (owner != foregroundOwner_) return;
    foregroundOwner_ = nullptr;
    foregroundHook_ = nullptr;
}

void AppDelegate::applicationWillEnterForeground() {
    tg::Director::getInstance()->startAnimation();
    game_->loadData();
    AudioManager::resumeSound();
    if (foregroundHook_) foregroundHook_();
    CommonFunction::getInstance()->startAidSDKLoading();
    if (services_->heart) services_->heart->updateServerTime();
}

void AppDelegate::launch() {
    Util::init();
    services_->start();
    game_->load();
    tg::plugin::PlaceholderAdsPlugin::setLabelFont(fonts::regular());
    AudioManager::preloadLaunchSounds();
}
