/*
 * Shows the battlefield through a vertical scroll view and moves the camera over it, with the
 * blinking warning bars on a separate overlay root. init builds the manager first, then the roots,
 * background, bars and field, and the scroll view last. Each update lets the manager run its
 * frame, then handles a kill it reports, then moves the bars and the camera; the two pins come
 * last so that their offset wins. A kill runs through afterKill, which places the next monster,
 * and one second later nextMonsterReady, which captures the screen, opens the result scene and
 * lets the field move again.
 */
#include "game/battle/GameNode.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/core/DeviceAndTutorial.h"
#include "game/battle/BossAI.h"
#include "game/battle/LayerManager.h"
#include "game/battle/SpecialUnitManager.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/FramePace.h"
#include "game/core/SaveRecord.h"
#include "game/core/SaveKeys.h"
#include "game/core/Util.h"
#include "game/scenes/KillBossScene.h"

namespace {

constexpr char kWallPicture[] = "BG/wall00.png";
constexpr char kGroundPicture[] = "BG/ground_loop.png";
constexpr char kWarningBarPicture[] = "effects/warning_screen_bar.png";
constexpr char kCaptureFile[] = "boss_defeated_capture.png";
constexpr int kGroundTiles = 11;
constexpr float kWarningBarStep = 195;   // the bar picture's height the count is planned with
constexpr float kTopBarCut = 100 - 5;    // the head-up display's top bar covers this much
// The tags let a new timer replace one still pending: the first runs on gameRoot, the second on
// the scroll view.
constexpr int kScrollBusyTag = 0x6e01;
constexpr int kNextMonsterTag = 0x6e02;

// Tutorial statuses that hold the camera (Part of the tutorial's script).

}  // namespace

// Only the reference is kept, so the modal stack has to outlive this object.
GameNode::GameNode(ModalStack& modal) : modal(modal) {}

GameNode::~GameNode() {
    // The manager also holds a reference to the scroll view, so the view may live on for a while
    // and must not call back into this object.
    if (scrollView) scrollView->setDelegate(nullptr);
    if (gameRoot) gameRoot->removeFromParent();
    if (overlayRoot) overlayRoot->removeFromParent();
}

// With 3 bands opened this is 4 × 250 + 905 = 1905.
float GameNode::contentHeightFor(int openedCategories) {
    return float(openedCategories + 1) * kBandHeight + kContentExtra;
}

tg::Size GameNode::viewSize() { return {Util::POINT_SCREEN.x, Util::POINT_SCREEN.y - kTopBarCut}; }

bool GameNode::init() {
    // The manager doubles as the "already built" mark. When its creation fails it stays null,
    // nothing else is built, and update does nothing.
    if (layerManager) {
        tg::log::error("GameNode::init called twice");
        return false;
    }
    layerManager = LayerManager::create(modal);
    if (!layerManager) {
        tg::log::error("GameNode: the battlefield manager could not be built");
        return false;
    }
    gameRoot = tg::Node::create();
    overlayRoot = tg::Node::create();
    contentLayer = tg::Layer::create();
    // The scroll view moves its container; the field sits inside it at (0, 0), so the
    // screen shake can move the field without fighting the scroll.
    scrollContainer = tg::Layer::create();
    scrollContainer->addChild(contentLayer);
    buildBackground();
    addWarningEffect();
    // The field is built before there is a scroll view; the manager's offset readers give 0 until
    // buildScrollView hands the view over.
    layerManager->addLayerByScene(contentLayer.get());
    buildScrollView();
    return true;
}

void GameNode::buildBackground() {
    auto wall = tg::Sprite::create(kWallPicture);
    // The ground starts at the wall's top edge, or at 0 without a wall. With a wall 400 high and
    // tiles 300 high, the first tile is centred at 550 and the second at 850.
    float groundBase = 0;
    if (wall) {
        const float h = wall->getContentSize().height;
        wall->setPosition(Util::POINT_CENTER.x, h * 0.5f);
        groundBase = h;  // wall y + half its height
        // Ten depths below the points particles, which the manager adds at LAYER_UI + 4655, so
        // they fly in front of the wall.
        contentLayer->addChild(wall, Util::LAYER_UI + 4645);
    }
    for (int i = 0; i < kGroundTiles; ++i) {
        auto tile = tg::Sprite::create(kGroundPicture);
        // Each tile uses the same picture, so once it fails to load the remaining turns would gain
        // nothing.
        if (!tile) break;
        const float h = tile->getContentSize().height;
        tile->setPosition(Util::POINT_CENTER.x, groundBase + h * 0.5f + float(i) * h);
        contentLayer->addChild(tile, Util::LAYER_BG);
    }
}

void GameNode::buildScrollView() {
    SaveRecord& g = game();
    scrollView = tg::ScrollView::create(viewSize(), scrollContainer);
    scrollView->setPosition(0, 0);
    scrollView->setContentSize({viewSize().width, contentHeightFor(g.openedCategories)});
    scrollView->setDirection(tg::ScrollView::Direction::Vertical);
    scrollView->setBounceable(false);
    scrollView->setDelegate(this);
    scrollView->setContentOffset({0, 0});
    gameRoot->addChild(scrollView, Util::LAYER_BG);
    layerManager->AddScrollViewForPos(scrollView.get());
}

// --- warning bars --------------------------------------------------------------------

void GameNode::addWarningEffect() {
    // The lists hold plain pointers to children of overlayRoot, so the bars are taken off their
    // parent before the lists are emptied.
    for (tg::Sprite* bar : upBars) bar->removeFromParent();
    for (tg::Sprite* bar : downBars) bar->removeFromParent();
    upBars.clear();
    downBars.clear();
    // A view 865 high gives 865 / 195 + 1 = 5.4, so i runs from 0 to 5 and each column gets six
    // bars.
    const float limit = viewSize().height / kWarningBarStep + 1;
    for (int i = 0; float(i) < limit; ++i) {
        auto up = tg::Sprite::create(kWarningBarPicture);
        auto down = tg::Sprite::create(kWarningBarPicture);
        if (!up || !down) break;
        barHeight = up->getContentSize().height;
        // The first bar is centred half its height below 0, so it starts just under the lower edge
        // and slides in when the column moves.
        const float y = -barHeight * 0.5f + float(i) * barHeight;
        up->setPosition(Util::POINT_CENTER.x + 245, y);
        down->setPosition(Util::POINT_CENTER.x - 245, y);
        down->setRotation(180);
        for (auto* bar : {up.get(), down.get()}) {
            bar->setOpacity(255);
            bar->setVisible(false);
        }
        upBars.push_back(up.get());
        downBars.push_back(down.get());
        overlayRoot->addChild(up, Util::LAYER_UI);
        overlayRoot->addChild(down, Util::LAYER_UI);
    }
    // The new bars are hidden, so the flag must say so; left true, the next setWarningEnable(true)
    // would return early and show nothing.
    warningOn = false;
}

void GameNode::setWarningEnable(bool on) {
    // A repeated call with the same value must not restart the fade.
    if (on == warningOn) return;
    for (auto* bars : {&upBars, &downBars}) {
        for (tg::Sprite* bar : *bars) {
            bar->setVisible(on);
            // The fade repeats forever, so it has to be stopped explicitly; the opacity it leaves
            // behind is reset at the next switch-on.
            bar->stopAllActions();
            if (on) {
                bar->setOpacity(255);
                bar->runAction(tg::RepeatForever::create(
                    tg::Sequence::create(tg::FadeTo::create(1.0f, 0), tg::FadeTo::create(1.0f, 255))));
            }
        }
    }
    warningOn = on;
}

void GameNode::moveWarningBars(float dt) {
    const float h = barHeight;
    // Six bars 195 high give a span of 975. A right-hand bar that rises past 1072.5 returns to
    // -97.5 plus the step, and a left-hand bar that sinks below -97.5 returns to 1072.5 minus the
    // step. The distance between those ends is 1170, the height of all six bars.
    const float span = float(upBars.size() - 1) * h;
    const float step = pace::travel(kWarningBarSpeed, dt);
    for (tg::Sprite* bar : upBars) {
        bar->setPositionY(bar->getPositionY() + step);
        if (bar->getPositionY() - h * 0.5f > span) bar->setPositionY(-h * 0.5f + step);
    }
    for (tg::Sprite* bar : downBars) {
        bar->setPositionY(bar->getPositionY() - step);
        if (bar->getPositionY() - h * 0.5f < -h) bar->setPositionY(h * 0.5f + span - step);
    }
}

// --- camera --------------------------------------------------------------------------

float GameNode::GetOffsetY() const { return scrollView ? scrollView->getContentOffset().y : 0; }
// Offset 0 shows the bottom of the field, and going up makes it smaller, so the minimum is the
// top.
float GameNode::GetMinOffsetY() const { return scrollView ? scrollView->minContainerOffset().y : 0; }

// Before the manager or its unit manager exists the answer is no, and the camera is free.
bool GameNode::specialUnitInUse() const {
    SpecialUnitManager* units = layerManager ? layerManager->getSpUnitManager() : nullptr;
    return units && units->checkUsingSpUnit();
}

void GameNode::moveToTop() { scrollToEnd(GetMinOffsetY()); }

void GameNode::moveToBottom() { scrollToEnd(0); }

void GameNode::scrollToEnd(float offsetY) {
    // The busy flag drops further presses while the animated move runs; a timer on gameRoot clears
    // it after half a second.
    if (!scrollView || scrollBusy || specialUnitInUse()) return;
    scrollBusy = true;
    scrollView->setContentOffset({0, offsetY}, true);
    // isPressMoveBtnCallback is public and can clear the flag early. A timer left from that
    // earlier move would then end the new move's lock too soon.
    gameRoot->stopActionByTag(kScrollBusyTag);
    gameRoot->runAction(tg::Sequence::create(tg::DelayTime::create(kScrollBusySeconds),
                                             tg::CallFunc::create([this] { isPressMoveBtnCallback(); })))
        ->setTag(kScrollBusyTag);
}

void GameNode::isPressMoveBtnCallback() { scrollBusy = false; }

void GameNode::movetoEmemy() {
    if (!scrollView || specialUnitInUse()) return;
    // A field height becomes an offset by changing its sign. With the view at -200 and the
    // fireball at height 1200 the target is -1200, so mode 1 lowers the offset, which moves the
    // view up; mode 2 moves it down. Mode 0 means no scroll.
    const float target = -layerManager->getBoss()->myEnemyPoint().y;
    enemyScrollMode = GetOffsetY() > target ? 1 : 2;
    enemyScrollStep = kEnemyScrollFirstStep;
}

void GameNode::MoveToEnemyAction() {
    if (enemyScrollMode == 0 || !scrollView) return;
    const float before = GetOffsetY();
    // The step count grows by one each frame, so the scroll covers 30 units, then 35, then 40,
    // whatever the frame time is.
    const float delta = float(enemyScrollStep) * kEnemyScrollUnit;
    scrollView->setContentOffset({0, enemyScrollMode == 1 ? before - delta : before + delta});
    // The offset is read back, so the arrival test uses what the scroll view really took. The
    // target is read anew as well, because the fireball moves.
    const float now = GetOffsetY();
    const float target = -layerManager->getBoss()->myEnemyPoint().y;
    // A fireball still above the field's end keeps the view at the top until it comes down.
    // Downward the scroll also ends at the bottom: a target of 0 (the fireball was shot
    // down on the way) can never be passed and would hold the view there for good.
    const bool arrived = enemyScrollMode == 1 ? now <= target
                                              : now > target || now >= scrollView->maxContainerOffset().y;
    if (arrived) enemyScrollMode = 0;
    ++enemyScrollStep;
}

void GameNode::setScrollTouch(bool on) {
    // This changes the scrolling alone, unlike setTouchEnable, so the bands keep their touches
    // while the view is pinned.
    if (scrollView) scrollView->setTouchEnabled(on);
}

void GameNode::setTouchEnable(bool on) {
    if (!scrollView || scrollView->isTouchEnabled() == on) return;
    scrollView->setTouchEnabled(on);
    layerManager->setTouchEnable(on);
}

void GameNode::pinForSpecialUnit() {
    if (!specialUnitInUse()) return;
    // The pins only switch scrolling off; it is setTouchEnable(true) that switches it on again.
    setScrollTouch(false);
    scrollView->setContentOffset({0, GetMinOffsetY()});
}

void GameNode::pinForTutorial() {
    const TutorialStatus status = tutorialStatus();
    // In these four steps the player cannot scroll. ShootFireball also holds the view at the top
    // and BuildFirstBase at the bottom; the other two leave the offset alone, so the camera's own
    // moves still work.
    if (status != TutorialStatus::ChargeCannon && status != TutorialStatus::BuildFirstBase &&
        status != TutorialStatus::Repair && status != TutorialStatus::ShootFireball)
        return;
    setScrollTouch(false);
    if (status == TutorialStatus::ShootFireball) scrollView->setContentOffset({0, GetMinOffsetY()});
    if (status == TutorialStatus::BuildFirstBase) scrollView->setContentOffset({0, 0});
}

void GameNode::show() {
    if (scrollView) scrollView->setContentOffset({0, 0});
    for (tg::Node* root : {gameRoot.get(), overlayRoot.get()})
        if (root) root->setVisible(true);
}

void GameNode::hide() {
    for (tg::Node* root : {gameRoot.get(), overlayRoot.get()})
        if (root) root->setVisible(false);
}

// --- frame ---------------------------------------------------------------------------

void GameNode::update(float dt, const std::optional<DialogRequest>& asked) {
    if (!layerManager) return;
    layerManager->update(dt, asked);
    // The manager raises the flag inside the update just made, so the kill is handled in the same
    // frame.
    if (layerManager->bossKilled) afterKill();
    if (warningOn) moveWarningBars(dt);
    MoveToEnemyAction();
    pinForSpecialUnit();
    pinForTutorial();
}

void GameNode::afterKill() {
    SaveRecord& g = game();
    // KilledBoss has already raised openedCategories, so going from 3 to 4 bands makes the content
    // grow from 1905 to 2155.
    scrollView->setContentSize({viewSize().width, contentHeightFor(g.openedCategories)});
    layerManager->EnableCatByLv();
    // Left set, the flag would bring afterKill back every frame. Clearing it also lets the
    // manager's spawners use free soldiers again, before the halted ones resume.
    layerManager->bossKilled = false;
    layerManager->state().warningActive = false;
    layerManager->AddBossByLv(g.bossLevel);
    // One pending timer at most, so nextMonsterReady does not run twice for kills in quick
    // succession.
    scrollView->stopActionByTag(kNextMonsterTag);
    capturePending = true;
    scrollView->runAction(tg::Sequence::create(tg::DelayTime::create(kNextMonsterDelay),
                                               tg::CallFunc::create([this] { nextMonsterReady(); })))
        ->setTag(kNextMonsterTag);
}

void GameNode::nextMonsterReady() {
    capturePending = false;
    // The picture is taken before the camera sets off for the top. The hold is released last,
    // after the soldiers are moving again.
    captureAndSdImg();
    moveToTop();
    if (tutorialStatus() == TutorialStatus::ChargeCannon) storeTutorialStatus(TutorialStatus::FirstKill);
    layerManager->resumeAllCharAI();
    nextMonsterHold.release();
}

void GameNode::holdUntilNextMonster() {
    // A second call keeps the hold already taken, so the single release in nextMonsterReady ends
    // it.
    if (!nextMonsterHold) nextMonsterHold = modal.hold("next monster");
}

void GameNode::captureAndSdImg() {
    tg::Scene* running = tg::Director::getInstance()->getRunningScene();
    if (!running) {
        tg::log::error("GameNode: no running scene to capture");
        return;
    }
    const int width = int(std::trunc(Util::POINT_SCREEN.x));
    const int height = int(std::trunc(Util::POINT_SCREEN.y));
    // This replaces the previous capture; the member keeps the texture alive for the result scene.
    lastCapture = tg::RenderTexture::create(width, height);
    if (!lastCapture) {
        tg::log::error("GameNode: no %dx%d texture for the capture", width, height);
        return;
    }
    lastCapture->beginWithClear(0, 0, 0, 0);
    lastCapture->render(running);
    lastCapture->end();
    ++captureCount;
    // Cleared first, so a failed save leaves an empty path and not that of an earlier kill. The
    // result scene still opens, because it gets the texture and not the file.
    lastCapturePath.clear();
    if (lastCapture->saveToFile(kCaptureFile, tg::RenderTexture::Format::PNG))
        lastCapturePath = tg::FileUtils::getInstance().getWritablePath() + "/" + kCaptureFile;
    else
        tg::log::error("GameNode: the capture could not be saved as %s", kCaptureFile);
    tg::log::info("GameNode: monster defeated, capture %d ready; showing the result", captureCount);
    // The result scene gets a plain pointer to the manager's events, so the manager must outlive
    // it.
    tg::Director::getInstance()->pushScene(
        KillBossScene::scene(lastCapture->getTexture(), modal, &layerManager->state().events));
}

void GameNode::scrollViewDidScroll(tg::ScrollView* /*view*/) {}
void GameNode::scrollViewDidZoom(tg::ScrollView* /*view*/) {}

// --- touches -------------------------------------------------------------------------

bool GameNode::onTouchBegan(tg::Touch* touch, tg::Event* event) {
    if (layerManager) layerManager->onTouchBegan(touch, event, GetOffsetY());
    return true;
}

void GameNode::onTouchMoved(tg::Touch* touch, tg::Event* event) {
    if (layerManager) layerManager->onTouchMoved(touch, event, GetOffsetY());
}

void GameNode::onTouchEnded(tg::Touch* touch, tg::Event* event) {
    if (layerManager) layerManager->onTouchEnded(touch, event, GetOffsetY());
}

void GameNode::onTouchCancelled(tg::Touch* touch, tg::Event* event) {
    if (layerManager) layerManager->onTouchCancelled(touch, event, GetOffsetY());
}
