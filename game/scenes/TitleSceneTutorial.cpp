// The battle screen's tutorial step (frame step 12, once loading is over): what the head-up
// display shows while the tutorial runs, the tap finger's moves, and which dialog page
// each status opens. The pages themselves are TutorialDialog's.
#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/battle/GameNode.h"
#include "game/battle/LayerManager.h"
#include "game/battle/SpecialUnitManager.h"
#include "game/core/AppDelegate.h"
#include "game/core/DeviceAndTutorial.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "game/scenes/TitleScene.h"
#include "game/scenes/TutorialDialog.h"
#include "game/services/CommonFunction.h"

namespace {

constexpr float kFingerFade = 0.3f;
constexpr float kFingerSlide = 0.6f;
constexpr float kFingerStep = 0.3f;    // the slides from one pointed button to the next
constexpr float kCannonWait = 0.7f;
constexpr float kBuildWait = 1.3f;
constexpr float kFireballWait = 3.5f;
// The mother-base console covers the base's upper right part, where the finger once pointed:
// its tip goes to the base's lower left part, 105 left of the centre and 70 above the base's
// bottom edge (120), still in the cannon's tap area, the hand below the console's labels.
constexpr float kCannonTipLeftOfCentre = 105;
constexpr float kCannonTipY = 190;
constexpr tg::Vec2 kFingerTip{-20, 48};  // the drawn fingertip, from the picture's centre
constexpr float kPanelButtonY = 655;   // the first band's panel button and banner
constexpr float kPanelButtonRight = 230;
constexpr float kTabletShift = 40;
constexpr float kDialogButtonBelow = 150;  // the build dialog's button, below the centre
constexpr float kFireballBelowTall = 180;
constexpr float kFireballBelow = 260;
// The fireball flies a fixed way under the screen's top: on a 16:9 phone (1137.8 high) the
// finger stands kFireballBelowTall under the centre, just under the ball; on taller phones it
// follows the top by as much, where the centre would leave it far under the ball.
constexpr float kSixteenByNineHeight = 1137.8f;
constexpr float kPanelHiddenAbove = -500;  // camera offsets above this show the mother base

}  // namespace

void TitleScene::TutorialProcess() {
    if (tapFinger) tapFinger->setVisible(battle().tutorialPointerVisible);
    const TutorialStatus status = tutorialStatus();
    tutorialHud(isTutorialFinished(status));
    placeTapFinger(status);
    tutorialPages(status);
}

void TitleScene::tutorialHud(bool finished) {
    if (finished) {
        if (screenshotBonus) screenshotBonus->setVisible(shareCountdown <= 0);
        const bool unitFighting = gameNode->getLayerManager()->getSpUnitManager()->checkUsingSpUnit();
        const bool panelOut = cameraOffset() > kPanelHiddenAbove && battle().motherBasePanelHidden;
        if (unitGroup) unitGroup->setVisible(!unitFighting && !panelOut);
        buttonMenu->setVisible(true);
        return;
    }
    if (screenshotBonus) screenshotBonus->setVisible(false);
    buttonMenu->setVisible(false);
    if (unitGroup) unitGroup->setVisible(false);
    if (Util::checkScreenSize()) CommonFunction::getInstance()->hideWebViewIconAds();
}

// --- the tap finger ------------------------------------------------------------------

// From just below the screen's bottom right corner, transparent: a wait, a fade-in, a slide.
void TitleScene::pointFinger(float wait, tg::Vec2 to, bool mirrored) {
    const tg::Size size = tapFinger->getContentSize();
    tapFinger->stopAllActions();
    tapFinger->setScale(mirrored ? -1.0f : 1.0f, 1.0f);
    tapFinger->setOpacity(0);
    tapFinger->setPosition(Util::POINT_SCREEN.x, -size.height / 2);
    tapFinger->runAction(tg::Sequence::create({tg::DelayTime::create(wait), tg::FadeIn::create(kFingerFade),
                                               tg::MoveTo::create(kFingerSlide, to)}));
}

void TitleScene::slideFinger(tg::Vec2 to) {
    tapFinger->stopAllActions();
    tapFinger->setOpacity(255);
    tapFinger->runAction(tg::MoveTo::create(kFingerStep, to));
}

bool TitleScene::firstPanelOpen() const {
    const ForwardBaseLayer* first = gameNode->getLayerManager()->getForwardBase(1);
    return first && !first->isPanelCollapsed();
}

void TitleScene::placeTapFinger(TutorialStatus status) {
    if (!tapFinger || status > TutorialStatus::ClonesMet) return;
    BattleState& state = battle();
    bool& pointerVisible = state.tutorialPointerVisible;
    const tg::Vec2 centre = Util::POINT_CENTER;
    const tg::Size size = tapFinger->getContentSize();
    const bool away = !pointerVisible && state.tutorialSubStep == TutorialStep::FingerAway;
    auto shown = [&state, &pointerVisible](TutorialStep subStep) {
        pointerVisible = true;
        state.tutorialSubStep = subStep;
    };
    switch (status) {
        case TutorialStatus::ChargeCannon:
            if (!away) break;
            pointFinger(kCannonWait, tg::Vec2{centre.x - kCannonTipLeftOfCentre, kCannonTipY} - kFingerTip, false);
            shown(TutorialStep::Pointed);
            break;
        case TutorialStatus::BuildFirstBase:
            if (away && firstPanelOpen()) {
                // The build button shows already: the finger goes straight to it.
                pointFinger(kBuildWait, {centre.x - size.width / 2, kPanelButtonY - size.height / 2}, true);
                shown(TutorialStep::SecondButton);
            } else if (away) {
                const float right = kPanelButtonRight + (isTablet() ? kTabletShift : 0.0f);
                pointFinger(kBuildWait, {centre.x + right, kPanelButtonY}, true);
                shown(TutorialStep::FirstButton);
            } else if (state.tutorialSubStep == TutorialStep::FirstPressed) {
                slideFinger({centre.x - size.width / 2, kPanelButtonY - size.height / 2});
                state.tutorialSubStep = TutorialStep::SecondButton;
            } else if (state.tutorialSubStep == TutorialStep::SecondPressed) {
                slideFinger({centre.x - size.width / 2, centre.y - kDialogButtonBelow});
                state.tutorialSubStep = TutorialStep::ThirdButton;
            }
            break;
        case TutorialStatus::Repair:
            if (away) {
                pointFinger(kBuildWait, {centre.x - size.width / 2, kPanelButtonY}, true);
                shown(TutorialStep::FirstButton);
            } else if (state.tutorialSubStep == TutorialStep::FirstPressed) {
                slideFinger({centre.x - size.width / 2, centre.y - kDialogButtonBelow});
                state.tutorialSubStep = TutorialStep::SecondButton;
            }
            break;
        case TutorialStatus::ShootFireball: {
            if (!away) break;
            const float top = Util::POINT_SCREEN.y;
            const float y = top > Util::SCREEN_BASE_HEIGHT ? top - kSixteenByNineHeight / 2 - kFireballBelowTall
                                                           : centre.y - kFireballBelow;
            pointFinger(kFireballWait, {centre.x + size.width / 2, y}, false);
            shown(TutorialStep::Pointed);
            break;
        }
        default: break;
    }
}

// --- the pages -----------------------------------------------------------------------

void TitleScene::tutorialPages(TutorialStatus status) {
    TutorialDialog& dialog = *tutorialDialog;
    switch (status) {
        case TutorialStatus::Welcome:
            if (!dialog.isShowing()) dialog.show(0);
            dialog.holdBattle();
            break;
        case TutorialStatus::FirstAttack:
            dialog.holdBattle();
            if (!tutorialCameraMoved) {
                tutorialCameraMoved = true;
                gameNode->moveToTop();
            }
            break;
        case TutorialStatus::CannonIntro:
            if (!dialog.isShowing()) {
                gameNode->moveToBottom();
                dialog.show(toInt(status));
            }
            dialog.holdBattle();
            break;
        case TutorialStatus::FirstKill:
        case TutorialStatus::AboutBases:
        case TutorialStatus::BaseHit:
        case TutorialStatus::Tips:
        case TutorialStatus::Cloned:
            if (!dialog.isShowing()) dialog.show(toInt(status));
            dialog.holdBattle();
            break;
        case TutorialStatus::AttackAgain:
            if (!dialog.isShowing()) {
                dialog.show(toInt(status));
                gameNode->getLayerManager()->rearmTutorialAttack();
            }
            dialog.holdBattle();
            break;
        case TutorialStatus::AwaitAttack: dialog.holdBattle(); break;
        default: break;
    }
}
