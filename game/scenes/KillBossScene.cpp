/*
 * Runs the result screen's life: entry, numbers and exit. scene() makes the layer, whose init
 * switches music and ads, and then hands it the picture, which triggers the layout and the reading
 * of the record. From there update watches for a finished share, and both it and the close button
 * end in gotoMain, where a flag lets the first call through. The exit undoes the ad changes,
 * stores new starting totals and changes scenes.
 */
#include "game/scenes/KillBossScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleEvents.h"
#include "game/core/AppDelegate.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/DeviceAndTutorial.h"
#include "game/core/GameLanguage.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/SoundFiles.h"
#include "game/core/Util.h"
#include "game/scenes/BattleRecordStore.h"
#include "game/scenes/EndingScene.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/CommonFunction.h"
#include "game/services/Services.h"

namespace {
// The first kill opens the second band; the assistant still covers the screen then.
constexpr int kOpenedAfterFirstKill = 2;
}  // namespace

// Points at a caption table from the start, so getCaptions() has something to return before
// initDesc picks the language.
KillBossScene::KillBossScene() : captions(&recordCaptions(false)) {}
KillBossScene::~KillBossScene() = default;

tg::RefPtr<tg::Scene> KillBossScene::scene(tg::Texture* texture, ModalStack& battleModal, BattleEvents* battle) {
    tg::RefPtr<tg::Scene> scene = tg::Scene::create();
    if (tg::RefPtr<KillBossScene> layer = create(battleModal)) {
        layer->battle = battle;
        layer->loadSp(texture);
        scene->addChild(layer);
    }
    return scene;
}

tg::RefPtr<KillBossScene> KillBossScene::create(ModalStack& battleModal) {
    // Built by hand because init() refuses to run without the modal stack, which must be set
    // between construction and init().
    tg::RefPtr<KillBossScene> layer = tg::RefPtr<KillBossScene>::adopt(new KillBossScene());
    layer->modal = &battleModal;
    if (!layer->init()) return nullptr;
    return layer;
}

bool KillBossScene::init() {
    if (!modal) {
        tg::log::error("KillBossScene: made without the battle's modal stack");
        return false;
    }
    if (!tg::Layer::init()) return false;
    startSound();
    adManager = services().adManager.get();
    adsWhileShown();
    scheduleUpdate();
    return true;
}

void KillBossScene::startSound() {
    AudioManager::stopBGM();
    AudioManager::playBGM(SoundFile::BGM_VICTORY, false);
}

void KillBossScene::adsWhileShown() {
    CommonFunction* host = CommonFunction::getInstance();
    host->hideWebViewIconAds();
    const bool tablet = isTablet();
    if (!tablet) host->showAdfurikunbanner();
    // Phones block these banners in every case; a tablet does so only when checkScreenSize() is
    // false.
    if (adManager && (!tablet || !Util::checkScreenSize())) adManager->setCanShowBannerAds(false);
}

void KillBossScene::adsAfterLeaving() {
    CommonFunction* host = CommonFunction::getInstance();
    const SaveRecord& g = game();
    // Three things keep the icon ads hidden: exactly 2 opened categories, a held modal stack, or a
    // tablet. The banner permission below returns regardless.
    if (g.openedCategories != kOpenedAfterFirstKill && !modal->isHeld() && !isTablet()) host->showWebViewIconAds();
    host->hideAdfurikunbanner();
    if (adManager) adManager->setCanShowBannerAds(true);
}

void KillBossScene::loadSp(tg::Texture* texture) {
    if (texture) {
        if (tg::RefPtr<tg::Sprite> sprite = tg::Sprite::createWithTexture(texture)) {
            screenshotSprite = sprite.get();
            addChild(sprite, Util::LAYER_BG);
        }
    } else {
        tg::log::error("KillBossScene: no battle picture to show");
    }
    // Runs with or without a picture, and after the sprite is added, since the layout centres and
    // flips it.
    initScene();
}

void KillBossScene::initDesc() {
    const SaveRecord& g = game();
    const bool japanese = GameLanguage::isJapanese();
    captions = &recordCaptions(japanese);
    // The kill has already counted the level up.
    const int type = storedMonsterType(g.bossLevel - 1);
    const std::string name = monsterName(type, japanese);
    if (name.empty()) tg::log::error("KillBossScene: monster type %d has no name", type);
    const BattleTotals now = currentTotals(g.casualties, g.totalScore, g.score, g.cannonShots, tg::clock::now());
    record = makeBattleRecord(now, loadPreviousTotals(g.firstStartTime), g.battlePower, g.morale, name);
}

void KillBossScene::update(float dt) {
    if (CommonFunction::getInstance()->GetShareHitsFlag()) {
        // Calling this on several frames does no harm to the scene stack, as gotoMain returns
        // early once it is leaving.
        gotoMain();
        if (battle) battle->shareReward = true;
    }
    if (adManager) adManager->tick(dt, this);
}

void KillBossScene::cancelBtnCallback(tg::Ref* /*sender*/) { gotoMain(); }

void KillBossScene::gotoMain() {
    if (leaving) return;
    leaving = true;
    adsAfterLeaving();
    SaveRecord& g = game();
    AudioManager::stopBGM();
    // Set before the pop, so the request is waiting when the battle resumes.
    if (battle) battle->musicRestart = true;
    tg::Director* director = tg::Director::getInstance();
    director->popScene();
    // The clock is read again here, so time spent on this screen is not counted in the next
    // battle: shown at 1000 and left at 1030, the next record starts from 1030.
    storeTotals(currentTotals(g.casualties, g.totalScore, g.score, g.cannonShots, tg::clock::now()));
    if (g.bossLevel == kEndingLevel) {
        // Pushed after the pop, so the ending lies directly on the battle and its own pop lands
        // there.
        director->pushScene(EndingScene::scene(battle));
        storeTutorialStatus(TutorialStatus::Cloned);
    }
}
