#include "game/scenes/BattleHostScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "game/battle/BossAI.h"
#include "game/battle/GameNode.h"
#include "game/battle/LayerManager.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/SaveKeys.h"
#include "game/core/Util.h"
#include "game/ui/PopUpDialogForLayer.h"

BattleHostScene::BattleHostScene() = default;

BattleHostScene::~BattleHostScene() {
    tg::EventDispatcher* dispatcher = tg::Director::getInstance()->getEventDispatcher();
    if (touchListener) dispatcher->removeEventListener(touchListener.get());
    if (keyListener) dispatcher->removeEventListener(keyListener.get());
}

tg::RefPtr<tg::Scene> BattleHostScene::scene() {
    auto scene = tg::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

tg::RefPtr<BattleHostScene> BattleHostScene::create() { return tg::createWithInit<BattleHostScene>(); }

bool BattleHostScene::init() {
    if (!tg::Layer::init()) return false;
    finishTutorialForPlay();
    Game& g = game();
    g.morale = DataManager::loadData(SaveKey::MY_MORALE_SPEED, kMoraleDefault);

    gameNode = std::make_unique<GameNode>();
    if (!gameNode->init()) {
        tg::log::error("BattleHostScene: the battlefield could not be built");
        return false;
    }
    addChild(gameNode->getRoot(), Util::LAYER_BG);
    // The build dialog goes over the field unless the battlefield has placed it itself.
    PopUpDialogForLayer* dialog = gameNode->getLayerManager()->getDialog();
    if (dialog && dialog->getRoot() && !dialog->getRoot()->getParent()) addChild(dialog->getRoot(), Util::LAYER_PAUSE);
    addTouchListener();
    addKeyListener();
    scheduleUpdate();
    return true;
}

// Without the tutorial a fresh install would stay at status 0: no income, no damage.
void BattleHostScene::finishTutorialForPlay() {
    const int status = DataManager::loadData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, 0);
    if (status >= Game::kTutorialFinished) return;
    tg::log::info("BattleHostScene: tutorial status %d set to %d (no tutorial yet)", status, Game::kTutorialFinished);
    DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, Game::kTutorialFinished);
}

void BattleHostScene::addTouchListener() {
    touchListener = tg::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](tg::Touch* t, tg::Event* e) { return gameNode->onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](tg::Touch* t, tg::Event* e) { gameNode->onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](tg::Touch* t, tg::Event* e) { gameNode->onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](tg::Touch* t, tg::Event* e) { gameNode->onTouchCancelled(t, e); };
    tg::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void BattleHostScene::addKeyListener() {
    keyListener = tg::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](tg::KeyCode key, tg::Event*) { onKey(key); };
    tg::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener, this);
}

// The battle scene's up, down and focus buttons, as keys.
void BattleHostScene::onKey(tg::KeyCode key) {
    if (game().modalOpen) return;
    switch (key) {
        case tg::KeyCode::Up: gameNode->moveToTop(); break;
        case tg::KeyCode::Down: gameNode->moveToBottom(); break;
        case tg::KeyCode::F:
            if (gameNode->getLayerManager()->getBoss()->isFireEnemy()) gameNode->movetoEmemy();
            else gameNode->moveToTop();
            break;
        default: break;
    }
}

void BattleHostScene::update(float dt) {
    Game& g = game();
    gameNode->setTouchEnable(!g.modalOpen);
    gameNode->setWarningEnable(g.warningActive);
    // No cut-in to play yet: the cannon goes on at once.
    if (g.cannonFireRequested) {
        tg::log::info("BattleHostScene: cannon fire requested; no cut-in yet, firing");
        g.cannonFireRequested = false;
    }
    gameNode->update(dt);
    periodicSave(dt);
}

// Without it the points earned since the launch live only in memory until the game goes
// to the background, and the monster's hit points are stored only by its regeneration,
// which stops for the 30 s of the kill chance.
void BattleHostScene::periodicSave(float dt) {
    if (saveTimer > 0) {
        saveTimer -= dt;
        return;
    }
    saveTimer = kSavePeriod;
    Game& g = game();
    g.SaveProcess();
    DataManager::saveInt64(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, g.bossLevel),
                           gameNode->getLayerManager()->getBoss()->NowBossHp());
}
