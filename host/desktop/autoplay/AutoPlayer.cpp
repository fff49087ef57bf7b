#include "host/desktop/autoplay/AutoPlayer.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BossAI.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/battle/GameNode.h"
#include "game/battle/LayerManager.h"
#include "game/battle/MainLayer.h"
#include "game/core/TutorialStatus.h"
#include "game/scenes/KillBossScene.h"
#include "game/scenes/StoryScene.h"
#include "game/scenes/TitleScene.h"
#include "game/scenes/TutorialDialog.h"
#include "game/ui/PopUpDialogForLayer.h"
#include "game/ui/RateDialog.h"
#include "host/desktop/script/ScriptPlayer.h"

namespace tg::desktop {
namespace {

constexpr int kBands = 9;
constexpr const char* kFireball = "a fireball";
// Design units a target may move between two looks and still count as holding still.
constexpr float kStillUnits = 1;
constexpr double kFrameSeconds = 1.0 / 60;

// Shown to a player: it and every ancestor visible, not transparent.
bool shown(const Node* node) {
    if (!node || node->getDisplayedOpacity() == 0) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool onScreen(Vec2 p) {
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    return p.x >= origin.x && p.y >= origin.y && p.x <= origin.x + visible.width && p.y <= origin.y + visible.height;
}

// The centre of a shown node's box on screen, if it is there.
std::optional<Vec2> centreOf(const Node* node) {
    if (!shown(node)) return std::nullopt;
    const Size s = node->getContentSize();
    const Vec2 p = node->convertToWorldSpace({s.width / 2, s.height / 2});
    if (!onScreen(p)) return std::nullopt;
    return p;
}

// Where the tap finger's tip stands on screen: the ring at the top of its picture, left of
// the middle (right when the finger is mirrored, which its transform already does).
std::optional<Vec2> fingerTip(const Node* finger) {
    if (!shown(finger)) return std::nullopt;
    const Size s = finger->getContentSize();
    const Vec2 p = finger->convertToWorldSpace({s.width * 0.3f, s.height * 0.9f});
    if (!onScreen(p)) return std::nullopt;
    return p;
}

Vec2 screenCentre() {
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    return {origin.x + visible.width / 2, origin.y + visible.height / 2};
}

template <class T>
T* layerOf(Scene* scene) {
    if (!scene) return nullptr;
    if (auto* self = dynamic_cast<T*>(static_cast<Node*>(scene))) return self;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}

}  // namespace

std::optional<Vec2> AutoPlayer::tap(const char* what, std::optional<Vec2> at) {
    if (at) what_ = what;
    return at;
}

void AutoPlayer::advance(double gameTime, Scene* running, ScriptSink& sink) {
    const uint64_t frame = frame_++;
    if (down_) {
        sink.touchEnded(kTouchId, *down_);
        down_.reset();
        return;
    }
    if (frame % kDecisionFrames != 0) return;
    what_ = "";
    std::optional<Vec2> at = decide(gameTime, running);
    // A finger waits for its target to hold still (a sliding finger, a dialog easing in,
    // the camera scrolling): a tap on a moving button misses or starts a scroll.
    // Fireballs are caught in flight.
    if (at && what_ != std::string_view(kFireball)) {
        const bool still = lastAt_ && lastWhat_ == std::string_view(what_) && std::abs(lastAt_->x - at->x) < kStillUnits &&
                           std::abs(lastAt_->y - at->y) < kStillUnits;
        lastAt_ = at;
        lastWhat_ = what_;
        if (!still) {
            offerTapped_ = false;  // not tapped yet
            return;
        }
    } else {
        lastAt_ = at;
        lastWhat_ = what_;
    }
    if (at) {
        log::debug("autoplay: %.2f s tap %s at (%.0f, %.0f)", gameTime, what_, at->x, at->y);
        sink.touchBegan(kTouchId, *at);
        down_ = at;
        ++taps_;
    }
}

std::optional<Vec2> AutoPlayer::decide(double gameTime, Scene* running) {
    if (auto* story = layerOf<StoryScene>(running)) return tap("the opening's skip", centreOf(story->getSkipButton()));
    if (auto* result = layerOf<KillBossScene>(running)) {
        if (result->isLeaving()) return std::nullopt;
        return tap("the result's close", centreOf(result->getCloseButton()));
    }
    auto* battle = layerOf<TitleScene>(running);
    if (!battle || battle->isLoading() || !battle->getGameNode()) return std::nullopt;

    // The tutorial leads: its pages, then wherever its finger points.
    if (TutorialDialog* dialog = battle->getTutorialDialog(); dialog && dialog->isShowing() && shown(dialog->getRoot())) return tap("the tutorial page", screenCentre());
    if (tg::Sprite* finger = battle->getTapFinger();
        finger && finger->getNumberOfRunningActions() == 0 && finger->getDisplayedOpacity() == 255)
        if (std::optional<Vec2> at = fingerTip(finger)) return tap("the tap finger", at);

    // The rating request: no, thanks.
    if (RateDialog* rate = battle->getRateDialog(); rate && shown(rate->getRoot()))
        if (std::optional<Vec2> at = centreOf(rate->getCloseButton())) return tap("the rating's close", at);

    LayerManager* field = battle->getGameNode()->getLayerManager();
    if (!field) return std::nullopt;
    // An open purchase dialog: pay when the price is in reach, else leave it.
    PopUpDialogForLayer* shop = field->getDialog();
    const bool shopOpen = shop && shop->isOpen();
    // An offer tapped last time that opened nothing (covered, or not for sale): the next one.
    if (offerTapped_ && !shopOpen) {
        ++unpaidLooks_;
        shopClosedAt_ = gameTime;
    }
    offerTapped_ = false;
    if (shopOpen) {
        if (shop->isBusy()) return std::nullopt;
        if (!shop->changePriceColor())
            if (std::optional<Vec2> at = centreOf(shop->getPurchaseButton())) return tap("purchase", at);
        if (gameTime - shopClosedAt_ > kDecisionFrames * kFrameSeconds * 2) ++unpaidLooks_;  // once per dialog
        shopClosedAt_ = gameTime;
        if (std::optional<Vec2> at = centreOf(shop->getWarningCloseButton())) return tap("the warning's close", at);
        return tap("the dialog's close", centreOf(shop->getCloseButton()));
    }
    // While the tutorial runs, only its finger and pages move it on.
    if (!isTutorialFinished(tutorialStatus())) return std::nullopt;
    if (battle->isFiring()) return std::nullopt;

    // The monster at its kill chance: charge the cannon on the mother base.
    BossAI* boss = field->getBoss();
    MainLayer* mother = field->getMotherBase();
    if (boss && mother && shown(boss->getKillChanceSprite())) {
        if (std::optional<Vec2> at = centreOf(mother->getBaseSprite())) return tap("the mother base", at);
        return tap("to base", centreOf(battle->getBottomButton()));
    }
    if (boss)
        for (int slot = 0; slot < BossAI::kFireSlots; ++slot)
            if (boss->isFireActive(slot) && !boss->isFireLocked(slot))
                if (std::optional<Vec2> at = centreOf(boss->getFireSprite(slot))) return tap(kFireball, at);
    for (int band = 1; band <= kBands; ++band)
        if (ForwardBaseLayer* base = field->getForwardBase(band); base && base->isDisableCategory())
            if (std::optional<Vec2> at = centreOf(base->getDamageBanner())) return tap("a damage banner", at);

    // The hero, whenever a charge is there.
    if (tg::Label* charges = battle->getUnitChargesLabel(); charges && shown(battle->getUnitButton()) &&
        std::atoi(charges->getString().c_str()) > 0)
        if (std::optional<Vec2> at = centreOf(battle->getUnitButton())) return tap("the hero", at);

    // Shopping, paced so an unaffordable offer is not opened and closed every frame.
    if (gameTime - shopClosedAt_ < kShopRetrySeconds) return std::nullopt;
    // The offers on screen: a new band first, then more bases, the later (stronger) bands
    // before the earlier, then the mother base's level. Each unpaid look moves on to the
    // next offer, so one out of reach does not hide the others.
    std::vector<Vec2> offers;
    for (int band = kBands; band >= 1; --band)
        if (ForwardBaseLayer* base = field->getForwardBase(band))
            if (std::optional<Vec2> at = centreOf(base->getBuildButton())) offers.push_back(*at);
    for (int band = kBands; band >= 1; --band)
        if (ForwardBaseLayer* base = field->getForwardBase(band))
            if (std::optional<Vec2> at = centreOf(base->getAddButton())) offers.push_back(*at);
    if (mother)
        if (std::optional<Vec2> at = centreOf(mother->getLevelUpButton())) offers.push_back(*at);
    if (offers.empty()) return std::nullopt;
    offerTapped_ = true;
    return tap("an offer", offers[unpaidLooks_ % offers.size()]);
    return std::nullopt;
}

}  // namespace tg::desktop
