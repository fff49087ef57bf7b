// The battle screen's build order and its frame.
//
//   scene / create / init ........ the build, in its fixed order
//   onEnter ...................... clear colour and the advertisement switches
//   update ....................... the frame's twenty steps
//   loading overlay .............. Loading, LoadingCallback, the dots
//   frame steps .................. camera request, share countdown, music, periodic save,
//                                  rating dialog, web-view icon ads
//   hooks ........................ record dialog, rating dialog
#include "game/core/Fonts.h"
#include "game/scenes/TitleScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BossAI.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/battle/GameNode.h"
#include "game/battle/LayerManager.h"
#include "game/battle/SpecialUnitOpening.h"
#include "game/core/AppDelegate.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/SaveRecord.h"
#include "game/core/GameLanguage.h"
#include "game/core/SaveKeys.h"
#include "game/core/SoundFiles.h"
#include "game/core/TutorialStatus.h"
#include "game/core/Util.h"
#include "game/scenes/BattleSceneRules.h"
#include "game/scenes/CannonCutIn.h"
#include "game/scenes/TutorialDialog.h"
#include "game/scenes/away/TimeAway.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/CommonFunction.h"
#include "game/services/Services.h"
#include "game/ui/NodeBuilders.h"
#include "game/ui/PopUpDialogForLayer.h"
#include "game/ui/RateDialog.h"
#include "game/ui/RecordDialog.h"
#include "game/ui/WelcomeBackPanel.h"
#include "game/ui/WelcomeBackText.h"
#include "game/ui/Style.h"

namespace {

constexpr char kLoadingText[] = "Connecting to Central Command Interface";
constexpr tg::Color3B kLoadingColour = style::kHeadingText;
constexpr char kTapFinger[] = "UI/tap_finger.png";
constexpr int kLoadingTag = 0x7501;
constexpr float kLoadingMargin = 12;

}  // namespace

TitleScene::TitleScene() = default;

TitleScene::~TitleScene() {
    if (AppDelegate* app = AppDelegate::getInstance()) app->clearForegroundHook(this);
    tg::EventDispatcher* dispatcher = tg::Director::getInstance()->getEventDispatcher();
    if (touchListener) dispatcher->removeEventListener(touchListener.get());
    if (keyListener) dispatcher->removeEventListener(keyListener.get());
    tg::Director::getInstance()->removeBeforeDraw(&fadeOwed);
}

tg::RefPtr<tg::Scene> TitleScene::scene() {
    auto scene = tg::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

tg::RefPtr<TitleScene> TitleScene::create() { return tg::createWithInit<TitleScene>(); }

float TitleScene::visibleTop() { return Util::POINT_SCREEN.y; }

bool TitleScene::init() {
    if (!tg::Layer::init()) return false;
    resumeTutorial();

    AudioManager::playBGM(SoundFile::BGM_BATTLE_START, false);
    soundOn = AudioManager::loadSoundSettings();
    adManager = services().adManager.get();

    if (!buildCamera()) return false;
    tg::Director::getInstance()->setBeforeDraw(&fadeOwed, [this] {
        if (fadeOwed) fadeFieldTextUnderHud();
        fadeOwed = false;
        placePtsLabel();
    });
    tutorialDialog = TutorialDialog::create(modal, battle());
    if (!tutorialDialog) return false;
    addChild(tutorialDialog->getRoot(), Util::LAYER_PAUSE);
    recordDialog = RecordDialog::create(modal);
    if (!recordDialog) return false;
    addChild(recordDialog->getRoot(), Util::LAYER_PAUSE);
    welcomePanel = WelcomeBackPanel::create(modal);
    addChild(welcomePanel->getRoot(), Util::LAYER_PAUSE);
    Loading();
    buildWarningGlows();
    buildTopBar();
    buildPointsGlow();
    buildMorale();
    buildLabels();
    MoraleAddSpeedCallback();
    buildButtonMenu();
    shareCountdown = DataManager::loadData(SaveKey::SCREEN_CAPTURE_COURT, 0.0f);
    buildScreenshotBonus();
    buildMiniHp();
    setWarningEnable(false);
    if (!buildCutIn()) return false;
    firing = false;
    initNeededPower();
    buildTapFinger();
    initAppiraterDialog();
    if (!buildSpecialUnitOpening()) return false;
    spUnitInit();
    addListeners();
    if (AppDelegate* app = AppDelegate::getInstance()) app->setForegroundHook(this, [this] { restartBattleMusic(); });
    scheduleUpdate();
    return true;
}

// A stored status the game never writes (an edited or damaged save) would leave the
// tutorial waiting for a page that never comes: no income, no damage, no way on. It
// resumes at the named status before it, before the battlefield reads it.
void TitleScene::resumeTutorial() {
    const int stored = toInt(tutorialStatus());
    const TutorialStatus resumed = resumeTutorialStatus(stored);
    if (toInt(resumed) == stored) return;
    tg::log::error("TitleScene: stored tutorial status %d is not one the game writes; resuming at %d", stored,
                   toInt(resumed));
    storeTutorialStatus(resumed);
}

bool TitleScene::buildCamera() {
    gameNode = std::make_unique<GameNode>(modal);
    if (!gameNode->init()) {
        tg::log::error("TitleScene: the battlefield could not be built");
        return false;
    }
    addChild(gameNode->getRoot(), Util::LAYER_BG);
    addChild(gameNode->getOverlay(), Util::LAYER_UI + 10);
    fieldHome = gameNode->getContentLayer()->getPosition();
    // The build dialog goes over everything unless the battlefield has placed it itself.
    PopUpDialogForLayer* dialog = gameNode->getLayerManager()->getDialog();
    if (dialog && dialog->getRoot() && !dialog->getRoot()->getParent()) addChild(dialog->getRoot(), Util::LAYER_PAUSE);
    return true;
}

bool TitleScene::buildCutIn() {
    cutIn = std::make_unique<CannonCutIn>(battle());
    if (!cutIn->init()) {
        tg::log::error("TitleScene: the cannon cut-in could not be built");
        return false;
    }
    addChild(cutIn->getRoot(), Util::LAYER_UI + 10);
    return true;
}

void TitleScene::buildTapFinger() {
    auto finger = tg::Sprite::create(kTapFinger);
    if (!finger) return;
    finger->setPosition(Util::POINT_CENTER);
    finger->setVisible(false);
    tapFinger = finger.get();
    addChild(finger, Util::LAYER_PAUSE);
}

bool TitleScene::buildSpecialUnitOpening() {
    spOpening = std::make_unique<SpecialUnitOpening>();
    if (!spOpening->init()) {
        tg::log::error("TitleScene: the special unit's cut-in could not be built");
        return false;
    }
    addChild(spOpening->getRoot(), Util::LAYER_PAUSE);
    return true;
}

void TitleScene::addListeners() {
    touchListener = tg::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](tg::Touch* t, tg::Event* e) {
        gameNode->onTouchBegan(t, e);
        return true;
    };
    touchListener->onTouchMoved = [this](tg::Touch* t, tg::Event* e) { gameNode->onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](tg::Touch* t, tg::Event* e) { gameNode->onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](tg::Touch* t, tg::Event* e) { gameNode->onTouchCancelled(t, e); };
    tg::EventDispatcher* dispatcher = tg::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener, this);
    keyListener = tg::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](tg::KeyCode key, tg::Event*) { onKeyReleased(key); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener, this);
}

void TitleScene::onEnter() {
    tg::Layer::onEnter();
    tg::Director::getInstance()->setClearColor({0, 0, 0, 255});
    if (adManager) {
        adManager->setcanShowIconAds(false);
        adManager->setCanShowHouseAds(true);
        adManager->setCanShowDialogAds(true);
        adManager->setCanShowBannerAds(true);
        adManager->setCanShowWebViewIconAds(false);
        adManager->setWebViewIconsGravity(1);
    }
}

// --- the frame ----------------------------------------------------------------------

void TitleScene::update(float dt) {
    BattleState& state = battle();
    // What the battle recorded since the last frame; each is acted on at its step below.
    const BattleEvents events = state.events.take();           // 0
    buttonMenu->setEnabled(!modal.isHeld());                   // 1
    gameNode->setTouchEnable(!modal.isHeld());
    gameNode->setWarningEnable(state.warningActive);           // 2
    setWarningEnable(state.warningActive);
    if (state.cannonFireRequested && !firing) {                // 3
        firing = true;
        Fire();
    }
    refreshLabels();                                           // 4
    checkSaveProcress();                                       // 5
    refreshUnderPowered();                                     // 6
    shakeScreen(dt);                                           // 7
    refreshCameraButtons();                                    // 8
    BossHpProress();                                           // 9
    followCameraRequest(events.killStarted);                   // 10
    shareCountdownStep(dt, events.shareReward);                // 11
    if (loading) loadingDots(dt);                              // 12
    else TutorialProcess();
    gameNode->update(dt, events.dialog);                       // 13
    // The fade is only seen: a step nobody draws or reads leaves it to the next drawn frame.
    fadeOwed = shownLater();
    if (!fadeOwed) fadeFieldTextUnderHud();
    recordDialogProcess();                                     // 14
    if (adManager) adManager->tick(dt, this);                  // 15
    musicStep(events.musicRestart);                            // 16
    periodicSave(dt);                                          // 17
    spUnitprocess();                                           // 18
    rateDialogStep(events.rateAsked);                          // 19
    iconAdsStep();                                             // 20
}

BattleState& TitleScene::battle() const { return gameNode->getLayerManager()->state(); }

void TitleScene::restartBattleMusic() { battle().events.musicRestart = true; }

bool TitleScene::shownLater() const {
    const tg::Director* director = tg::Director::getInstance();
    // The kill's capture is a picture too.
    return director->fastPathsEnabled() && !director->showsThisStep() && !(gameNode && gameNode->captureComing());
}

void TitleScene::fadeFieldTextUnderHud() {
    const float ceiling = convertToWorldSpace({0, statusRowBottom()}).y;
    LayerManager* layers = gameNode->getLayerManager();
    for (int category = 1; category <= LayerManager::kForwardCategories; ++category)
        if (ForwardBaseLayer* band = layers->getForwardBase(category)) band->fadeTextAbove(ceiling);
}

void TitleScene::Fire() {
    cutIn->Fire([this] { firing = false; });
}

void TitleScene::checkSaveProcress() {
    away::AwayCreditOutcome outcome;
    if (TimeAway::checkSaveProcress(game(), *gameNode->getLayerManager()->getBoss(), shareCountdown, &outcome)) {
        refreshLabels();
        refreshMoraleDisplay();
        refreshUnitButton();  // charges come back while away
        // A newer return replaces one not yet shown: its numbers are the ones that count now.
        if (welcome::worthWelcoming(outcome)) pendingWelcome = outcome;
    }
    welcomeBackStep();
}

// Waits while anything holds the battle (the loading overlay, a dialog, the camera after a
// kill) or the tutorial runs, so the panel never covers another dialog or a tutorial page.
void TitleScene::welcomeBackStep() {
    if (!pendingWelcome || loading || modal.isHeld() || dialogCovers()) return;
    if (!isTutorialFinished(tutorialStatus())) return;
    welcomePanel->show(*pendingWelcome);
    pendingWelcome.reset();
}

void TitleScene::SaveBossHpProcess() {
    const SaveRecord& g = game();
    DataManager::saveInt64(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, g.bossLevel),
                           gameNode->getLayerManager()->getBoss()->NowBossHp());
}

// --- loading overlay ----------------------------------------------------------------

void TitleScene::Loading() {
    const bool japanese = GameLanguage::isJapanese();
    if (auto splash = tg::Sprite::create(japanese ? "UI/Splash_jp.jpg" : "UI/Splash.jpg")) {
        splash->setPosition(Util::POINT_CENTER);
        // Covers a screen wider than the picture (tablets) as well.
        const tg::Size s = splash->getContentSize();
        if (s.width > 0 && s.height > 0)
            splash->setScale(std::max({1.0f, Util::POINT_SCREEN.x / s.width, Util::POINT_SCREEN.y / s.height}));
        loadingSplash = splash.get();
        addChild(splash, Util::LAYER_PAUSE);
    }
    const tg::Vec2 centre = loadingSplash ? loadingSplash->getPosition() : Util::POINT_CENTER;
    loadingLabel = addLabel(this, std::string(kLoadingText) + "......", fonts::bold(), japanese ? 20.0f : 30.0f,
                            kLoadingColour, {0, 0.5f}, {0, 0});
    if (loadingLabel) {
        // Placed by its longest text; kept inside the screen whatever the font's width.
        const float room = Util::POINT_SCREEN.x - 2 * kLoadingMargin;
        float width = loadingLabel->getContentSize().width;
        if (width > room && width > 0) {
            loadingLabel->setScale(room / width);
            width = room;
        }
        // Its centre stands 110 right of the splash's; a label too wide to stand there inside the
        // screen is centred on the screen instead (pushed against the edge it looked misplaced).
        float x = centre.x + 110 - width / 2 - (japanese ? 10.0f : 0.0f);
        if (x < kLoadingMargin || x + width > Util::POINT_SCREEN.x - kLoadingMargin)
            x = (Util::POINT_SCREEN.x - width) / 2;
        loadingLabel->setPosition(x, centre.y - 316);
        loadingLabel->setLocalZOrder(Util::LAYER_PAUSE + 1);
    }
    loadingHold = modal.hold("loading");
    loading = true;
    dotTimer = 0;
    tg::Action* wait = runAction(tg::Sequence::create(tg::DelayTime::create(kLoadingSeconds),
                                                      tg::CallFunc::create([this] { LoadingCallback(); })));
    if (wait) wait->setTag(kLoadingTag);
}

void TitleScene::LoadingCallback() {
    if (!loading) return;
    stopActionByTag(kLoadingTag);
    loadingHold.release();
    loading = false;
    for (tg::Node* node : {static_cast<tg::Node*>(loadingSplash), static_cast<tg::Node*>(loadingLabel)}) {
        if (!node) continue;
        node->setVisible(false);
        node->removeFromParent();
    }
    loadingSplash = nullptr;
    loadingLabel = nullptr;
}

void TitleScene::loadingDots(float dt) {
    dotTimer -= dt;
    if (dotTimer >= 0) return;
    dotTimer = kDotPeriod;
    dotCount = dotCount >= kDotsMax ? 1 : dotCount + 1;
    setText(loadingLabel, std::string(kLoadingText) + std::string(size_t(dotCount), '.'));
}

// --- frame steps --------------------------------------------------------------------

void TitleScene::shakeScreen(float dt) {
    float& shakeTime = battle().screenShakeTime;
    if (shakeTime <= 0) return;
    tg::Node* field = gameNode->getContentLayer();
    shakeTime -= dt;
    if (shakeTime > 0) {
        const float x = fgRangeRand(-kShakeRange, kShakeRange);
        const float y = fgRangeRand(-kShakeRange, kShakeRange);
        field->setPosition(fieldHome + tg::Vec2{x, y});
    } else {
        field->setPosition(fieldHome);
    }
}

// The monster's kill sequence asks for the camera: the view goes up and the screen takes
// no touches until the next monster is placed (the camera holds the battle until then).
void TitleScene::followCameraRequest(bool killStarted) {
    if (!killStarted) return;
    gameNode->holdUntilNextMonster();
    gameNode->moveToTop();
}

void TitleScene::shareCountdownStep(float dt, bool shareReported) {
    if (shareCountdown > 0) {
        // Stored when the whole second changes: the countdown has to outlive the game being
        // closed, but a durable write every frame is sixty disk syncs a second for an hour.
        const float before = shareCountdown;
        shareCountdown -= dt;
        if (std::ceil(shareCountdown) != std::ceil(before) || shareCountdown <= 0)
            DataManager::saveData(SaveKey::SCREEN_CAPTURE_COURT, shareCountdown);
    }
    // Asked every frame, so a share reported during the cooldown is spent, not kept.
    const bool sharedHere = CommonFunction::getInstance()->GetShareHitsFlag() && shareCountdown <= 0;
    if (sharedHere || shareReported) {
        shareCountdown = kShareCooldown;
        DataManager::saveData(SaveKey::SCREEN_CAPTURE_COURT, shareCountdown);
        gameNode->getLayerManager()->getBoss()->PressShareAddRecoveryPoint();
    }
    if (screenshotBonus && isTutorialFinished(tutorialStatus()))
        screenshotBonus->setVisible(shareCountdown <= 0);
}

void TitleScene::musicStep(bool restart) {
    if (!loopMusicStarted && !tg::Audio::getInstance().isBackgroundMusicPlaying()) {
        loopMusicStarted = true;
        AudioManager::stopBGM();
        AudioManager::playBGM(SoundFile::BGM_BATTLE_LOOP, true);
    }
    if (restart) {
        loopMusicStarted = false;
        AudioManager::stopBGM();
        AudioManager::playBGM(SoundFile::BGM_BATTLE_START, false);
    }
}

// The first save comes five seconds after the build, not in the first frame.
void TitleScene::periodicSave(float dt) {
    if (saveTimer > 0) {
        saveTimer -= dt;
        return;
    }
    saveTimer = kSavePeriod;
    // The six keys belong together (score and total, the monster's hit points): one
    // transaction, so a crash never leaves half a save, and one commit instead of six.
    tg::Store& store = tg::Store::getInstance();
    {
        tg::Store::Batch batch(store);
        game().save(batch);
        SaveBossHpProcess();
    }
    // The one durable sync of the period: it covers the monster's and the morale's commits
    // since the last save too. The log goes into the file every few periods.
    if (!store.checkpointIfDue()) store.sync();
}

// The other dialogs close first (each letting go of its own hold); the rating dialog holds
// the battle from its show().
void TitleScene::rateDialogStep(bool asked) {
    if (!asked) return;
    recordDialog->hide();
    welcomePanel->hide();
    PopUpDialogForLayer* buildDialog = gameNode->getLayerManager()->getDialog();
    if (buildDialog && buildDialog->isOpen()) buildDialog->hide();
    showRateDialog();
    CommonFunction::getInstance()->hideWebViewIconAds();
}

// The web-view icon ads stand aside while a house advertisement shows; once it has closed
// they come back (phones only), so they are marked not shown when hidden.
void TitleScene::iconAdsStep() {
    const bool houseAd = adManager && adManager->isHouseAdsShowing();
    CommonFunction* host = CommonFunction::getInstance();
    if (!houseAd && !iconAdsShown && !loading) {
        iconAdsShown = true;
        if (!host->isTablet()) host->showWebViewIconAds();
    } else if (houseAd && iconAdsShown) {
        iconAdsShown = false;
        host->hideWebViewIconAds();
    }
}

bool TitleScene::dialogCovers() const {
    const PopUpDialogForLayer* buildDialog = gameNode->getLayerManager()->getDialog();
    return recordDialog->isVisible() || (rateDialog && rateDialog->isVisible()) || (buildDialog && buildDialog->isOpen()) ||
           welcomePanel->isVisible();
}

// --- hooks for the parts that come later ---------------------------------------------

void TitleScene::recordDialogProcess() {
    if (!recordDialog->isVisible()) return;
    recordDialog->update();
    if (recordDialog->takeShareRequest()) captureBtnCallback(nullptr);
}

void TitleScene::showRecordDialog() { recordDialog->show(); }

void TitleScene::showRateDialog() { showAppiraterDialog(); }
