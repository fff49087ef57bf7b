#include "host/desktop/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BossAI.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/battle/GameNode.h"
#include "game/battle/LayerManager.h"
#include "game/battle/MainLayer.h"
#include "game/battle/SpecialUnitManager.h"
#include "game/battle/SuperHero.h"
#include "game/core/TutorialStatus.h"
#include "game/scenes/EndingScene.h"
#include "game/scenes/KillBossScene.h"
#include "game/scenes/StoryScene.h"
#include "game/scenes/TitleScene.h"
#include "game/scenes/TutorialDialog.h"
#include "game/ui/PopUpDialogForLayer.h"
#include "game/ui/RateDialog.h"
#include "game/ui/WelcomeBackPanel.h"
#include "host/desktop/autoplay/ScreenReading.h"
#include "host/desktop/script/ScriptPlayer.h"

namespace tg::desktop {
namespace {

using screen::centreOf;
using screen::numberOn;
using screen::shown;
using screen::worldCentre;

constexpr int kBands = 9;
constexpr int kMissileStock = 10;
// Design units a target may move between two looks and still count as holding still.
constexpr float kStillUnits = 1;
constexpr double kFrameSeconds = 1.0 / 60;
// The part of the screen where a field button is clear of the head-up display: above the
// bottom buttons, below the score bar.
constexpr float kClearBottom = 240;
constexpr float kClearTop = 160;  // from the top of the visible area
constexpr float kScoreBar = 110;  // the score bar's height at the top
// A drag: the finger runs along the left edge between the hero's button and the morale
// panel (no button there), this far per frame, at most this far per drag, and its last
// move is too small to leave the field gliding.
constexpr float kDragX = 8;
constexpr float kDragStep = 30;
constexpr float kDragLongest = 600;
constexpr float kDragLow = 340;
constexpr float kDragHigh = 950;
constexpr float kDragSettle = 0.5f;

int offerId(AutoPlayer::OfferKind kind, int band, int upgrade) { return band * 100 + int(kind) * 10 + upgrade; }

}  // namespace

AutoPlayer::AutoPlayer(uint64_t seed, AwayRule away, ShopRule shop)
    : awayRule_(away), shopRule_(shop), random_(seed) {}

void AutoPlayer::advance(double gameTime, Scene* running, ScriptSink& sink) {
    const uint64_t frame = frame_++;
    if (down_) {
        sink.touchEnded(kTouchId, *down_);
        down_.reset();
        return;
    }
    if (advanceDrag(sink)) return;
    if (frame % kDecisionFrames != 0) return;
    what_ = "";
    std::optional<Target> target = decide(gameTime, running, sink);
    std::optional<Vec2> at = target ? std::optional<Vec2>(target->at) : std::nullopt;
    // A finger waits for its target to hold still (a sliding finger, a dialog easing in,
    // the camera scrolling): a tap on a moving button misses or starts a scroll.
    // Fireballs and the monster under the hero are caught as they move.
    if (at && !target->moving) {
        const bool still = lastAt_ && lastWhat_ == std::string_view(what_) && std::abs(lastAt_->x - at->x) < kStillUnits &&
                           std::abs(lastAt_->y - at->y) < kStillUnits;
        lastAt_ = at;
        lastWhat_ = what_;
        if (!still) {
            pendingOpen_.reset();
            return;
        }
    } else {
        lastAt_ = at;
        lastWhat_ = what_;
    }
    if (!at) {
        pendingOpen_.reset();
        return;
    }
    log::debug("autoplay: %.2f s tap %s at (%.0f, %.0f)", gameTime, what_, at->x, at->y);
    sink.touchBegan(kTouchId, *at);
    down_ = at;
    ++taps_;
    if (pendingOpen_) {
        opened_ = pendingOpen_;
        offerTapped_ = true;
        pendingOpen_.reset();
    }
}

std::optional<AutoPlayer::Target> AutoPlayer::mark(const char* what, std::optional<Vec2> at, bool moving) {
    if (!at) return std::nullopt;
    what_ = what;
    return Target{*at, what, moving};
}

std::optional<AutoPlayer::Target> AutoPlayer::decide(double gameTime, Scene* running, ScriptSink& sink) {
    using screen::layerOf;
    // The ending is watched to its end (it is the goal of the whole game); the opening skipped.
    if (layerOf<EndingScene>(running)) {
        if (!watchingEnding_) log::info("autoplay: %.2f s watches the ending", gameTime);
        watchingEnding_ = true;
        return std::nullopt;
    }
    watchingEnding_ = false;
    if (auto* story = layerOf<StoryScene>(running)) return mark("the opening's skip", centreOf(story->getSkipButton()));
    if (auto* result = layerOf<KillBossScene>(running)) {
        if (result->isLeaving()) return std::nullopt;
        return mark("the result's close", centreOf(result->getCloseButton()));
    }
    auto* battle = layerOf<TitleScene>(running);
    if (!battle || battle->isLoading() || !battle->getGameNode()) return std::nullopt;

    // The tutorial leads: its pages, then wherever its finger points.
    if (TutorialDialog* dialog = battle->getTutorialDialog(); dialog && dialog->isShowing() && shown(dialog->getRoot()))
        return mark("the tutorial page", screen::screenCentre());
    if (tg::Sprite* finger = battle->getTapFinger();
        finger && finger->getNumberOfRunningActions() == 0 && finger->getDisplayedOpacity() == 255)
        if (std::optional<Vec2> at = screen::fingerTip(finger)) return mark("the tap finger", at);

    // Back from a time away: the summary read, the panel closed.
    if (WelcomeBackPanel* welcome = battle->getWelcomeBackPanel(); welcome && shown(welcome->getRoot()))
        if (std::optional<Vec2> at = centreOf(welcome->getCloseButton())) return mark("the welcome back's close", at);
    // The rating request: no, thanks.
    if (RateDialog* rate = battle->getRateDialog(); rate && shown(rate->getRoot()))
        if (std::optional<Vec2> at = centreOf(rate->getCloseButton())) return mark("the rating's close", at);

    LayerManager* field = battle->getGameNode()->getLayerManager();
    if (!field) return std::nullopt;
    points_ = numberOn(battle->getScoreLabel()).value_or(0);
    income_ = double(numberOn(battle->getAttackLabel()).value_or(0));
    if (MainLayer* mother = field->getMotherBase()) currentMissileStock_ = numberOn(mother->getMissileLabel());
    PopUpDialogForLayer* shop = field->getDialog();
    const bool shopOpen = shop && shop->isOpen();
    // An offer tapped last time that opened nothing (covered, or refused): look elsewhere.
    if (offerTapped_ && !shopOpen) {
        // Not read this way for a while, so it does not hold up the rest.
        if (opened_) unreadable_[opened_->id] = gameTime + kUnreadableSeconds;
        opened_.reset();
        shopClosedAt_ = gameTime;
    }
    offerTapped_ = false;
    if (shopOpen) return dialogChoice(gameTime, *field, *shop);
    opened_.reset();

    // While the tutorial runs, only its finger and pages move it on.
    if (!isTutorialFinished(tutorialStatus())) return std::nullopt;
    if (battle->isFiring()) return std::nullopt;
    if (!sessionStart_) sessionStart_ = gameTime;

    // The monster at its kill chance: charge the cannon on the mother base.
    BossAI* boss = field->getBoss();
    MainLayer* mother = field->getMotherBase();
    if (boss && mother && shown(boss->getKillChanceSprite())) {
        if (std::optional<Vec2> at = centreOf(mother->getBaseSprite())) return mark("the mother base", at);
        return mark("to base", centreOf(battle->getBottomButton()));
    }
    // The hero at the monster: strike it.
    if (SpecialUnitManager* unit = field->getSpUnitManager(); unit && unit->checkUsingSpUnit()) {
        if (SuperHero* hero = unit->getHero(); hero && boss && shown(hero->getTapHint()))
            return mark("the monster", centreOf(boss->getBossSprite()), true);
        return std::nullopt;
    }
    // A fireball: tapped down in flight, the field dragged to it first when it flies out of sight.
    if (boss)
        for (int slot = 0; slot < BossAI::kFireSlots; ++slot)
            if (boss->isFireActive(slot) && !boss->isFireLocked(slot)) {
                const Node* fire = boss->getFireSprite(slot);
                if (std::optional<Vec2> at = centreOf(fire)) return mark("a fireball", at, true);
                if (worldCentre(fire)) {
                    reach(fire, "", false);
                    if (drag_) return std::nullopt;
                }
            }
    for (int band = 1; band <= kBands; ++band)
        if (ForwardBaseLayer* base = field->getForwardBase(band); base && shown(base->getDamageBanner())) {
            const Offer repair{offerId(OfferKind::Repair, band, 0), OfferKind::Repair, band, 0, 0,
                               base->getDamageBanner(), {}};
            if (std::optional<Target> t = reach(base->getDamageBanner(), "a damage banner", true)) {
                pendingOpen_ = repair;
                return t;
            }
            return std::nullopt;
        }

    // The hero, whenever a charge is there; it answers only while the cannon is closed.
    if (tg::Label* charges = battle->getUnitChargesLabel(); charges && shown(battle->getUnitButton()) &&
        numberOn(charges).value_or(0) > 0) {
        if (mother && (mother->getCannonState() != 0 || shown(mother->getFullBarSprite()))) return std::nullopt;
        if (std::optional<Vec2> at = centreOf(battle->getUnitButton())) return mark("the hero", at);
    }

    if (maybeLeave(gameTime, *field, sink)) return std::nullopt;
    return shopping(gameTime, *field);
}

// --- the purchase dialog ------------------------------------------------------------

std::optional<AutoPlayer::Target> AutoPlayer::dialogChoice(double gameTime, LayerManager& field,
                                                          PopUpDialogForLayer& shop) {
    if (shop.isBusy()) return std::nullopt;
    const bool affordable = !shop.unaffordable();
    bool buy = affordable;
    // A dialog the player opened itself, for the offer it meant: read it, then pay only
    // for the offer the rule picks now (a base's dialog stays open after a purchase and
    // shows the next price).
    if (opened_ && shop.getCategory() == opened_->band) {
        if (opened_->kind != OfferKind::Repair) {
            readDialog(*opened_, shop);
            buy = false;
            // What this dialog shows does not settle it (the screen changed under the
            // tap): not opened again for a while, so it cannot hold up the rest.
            const std::vector<Offer> offers = offersOnField(field);
            if (const Offer* now = find(offers, opened_->id); now && !isRead(*now))
                unreadable_[opened_->id] = gameTime + kUnreadableSeconds;
            if (affordable) {
                if (opened_->kind == OfferKind::Missile) {
                    buy = missileWanted(offers);
                } else if (!firstUnread(offers, gameTime)) {
                    const ShopChoice choice = shopRule_.choose(known(offers), points_, income_);
                    buy = choice.kind == ShopChoice::Kind::Buy && choice.id == opened_->id;
                }
            }
        }
    }
    if (buy)
        if (std::optional<Vec2> at = centreOf(shop.getPurchaseButton())) return mark("purchase", at);
    shopClosedAt_ = gameTime;
    if (std::optional<Vec2> at = centreOf(shop.getWarningCloseButton())) return mark("the warning's close", at);
    return mark("the dialog's close", centreOf(shop.getCloseButton()));
}

void AutoPlayer::readDialog(const Offer& opened, PopUpDialogForLayer& shop) {
    const std::optional<int64_t> price = numberOn(shop.getPriceLabel());
    int64_t stamp = opened.stamp;
    switch (opened.kind) {
        case OfferKind::Add:
            // The count the price is for: "Quantity: N".
            stamp = numberOn(shop.getRowLabel(1, true)).value_or(stamp);
            break;
        case OfferKind::Missile:
            // The window stays open after a purchase: the stock is the panel's.
            stamp = currentMissileStock_.value_or(stamp);
            break;
        case OfferKind::Upgrade:
            for (int row = 2; row < PopUpDialogForLayer::kRows; ++row)
                if (tg::Label* body = shop.getRowLabel(row, false))
                    if (std::optional<int64_t> m = screen::multiplierIn(body->getString())) {
                        upgradeMultiplier_[size_t(opened.upgrade)] = *m;
                        break;
                    }
            break;
        case OfferKind::MotherLevel:
            if (std::optional<int64_t> attack = numberOn(shop.getRowLabel(1, true)))
                motherAttackByLevel_[opened.stamp] = *attack;
            break;
        case OfferKind::Build:
        case OfferKind::Repair:
            break;
    }
    if (price) prices_[opened.id] = Seen{stamp, *price};
    else prices_.erase(opened.id);  // "MAX LEVEL", or nothing to pay for
}

// --- shopping -----------------------------------------------------------------------

std::vector<AutoPlayer::Offer> AutoPlayer::offersOnField(LayerManager& field) const {
    std::vector<Offer> offers;
    for (int band = kBands; band >= 1; --band) {
        ForwardBaseLayer* base = field.getForwardBase(band);
        if (!base || !shown(base->getBandNode()) || shown(base->getDamageBanner())) continue;
        if (shown(base->getUnbuiltPanel())) {
            if (shown(base->getBuildButton()))
                offers.push_back({offerId(OfferKind::Build, band, 0), OfferKind::Build, band, 0, 0, base->getBuildButton(), {}});
            continue;
        }
        if (!shown(base->getBuiltPanel())) continue;
        const std::optional<int64_t> quantity = numberOn(base->getQuantityLabel());
        const std::optional<int64_t> attack = numberOn(base->getAttackLabel());
        if (!quantity || !attack || *quantity <= 0) continue;
        if (shown(base->getAddButton()))
            offers.push_back({offerId(OfferKind::Add, band, 0), OfferKind::Add, band, 0, *quantity, base->getAddButton(),
                              double(*attack) / double(*quantity)});
        // The multiplier in force: the highest bought upgrade's, as its text promised.
        int64_t current = 1;
        bool currentKnown = true;
        for (int k = 0; k < ForwardBaseLayer::kUpgrades; ++k)
            if (shown(base->getBoughtMark(k))) {
                current = std::max(current, upgradeMultiplier_[size_t(k)]);
                if (upgradeMultiplier_[size_t(k)] != 0) continue;
                // Bought before it was read: its dialog still tells what it multiplies by.
                currentKnown = false;
                Offer bought{offerId(OfferKind::Upgrade, band, k), OfferKind::Upgrade, band, k, 0,
                             base->getUpgradeButton(k), {}};
                bought.readOnly = true;
                if (shown(bought.button)) offers.push_back(bought);
            }
        for (int k = 0; k < ForwardBaseLayer::kUpgrades; ++k) {
            const Node* button = base->getUpgradeButton(k);
            if (!shown(button) || shown(base->getLockedMark(k)) || shown(base->getBoughtMark(k))) continue;
            Offer upgrade{offerId(OfferKind::Upgrade, band, k), OfferKind::Upgrade, band, k, 0, button, {}};
            if (const int64_t m = upgradeMultiplier_[size_t(k)]; m > 0 && currentKnown)
                upgrade.gain = m > current ? double(*attack) * (double(m) / double(current) - 1) : 0.0;
            offers.push_back(upgrade);
        }
    }
    if (MainLayer* mother = field.getMotherBase()) {
        if (shown(mother->getLevelUpButton()))
            if (std::optional<int64_t> level = numberOn(mother->getLevelLabel())) {
                Offer up{offerId(OfferKind::MotherLevel, 0, 0), OfferKind::MotherLevel, 0, 0, *level,
                         mother->getLevelUpButton(), {}};
                if (auto it = motherAttackByLevel_.find(*level); it != motherAttackByLevel_.end())
                    up.gain = double(it->second) * kMotherShareOfCannon;
                offers.push_back(up);
            }
        if (shown(mother->getAddMissileButton()))
            if (std::optional<int64_t> stock = numberOn(mother->getMissileLabel()); stock && *stock < kMissileStock)
                offers.push_back({offerId(OfferKind::Missile, 0, 0), OfferKind::Missile, 0, 0, *stock,
                                  mother->getAddMissileButton(), {}});
    }
    return offers;
}

std::optional<int64_t> AutoPlayer::priceOf(const Offer& offer) const {
    auto it = prices_.find(offer.id);
    if (it == prices_.end() || it->second.stamp != offer.stamp) return std::nullopt;
    return it->second.price;
}

std::vector<ShopOffer> AutoPlayer::known(const std::vector<Offer>& offers) const {
    std::vector<ShopOffer> out;
    for (const Offer& o : offers) {
        if (o.kind == OfferKind::Missile || o.readOnly) continue;
        const std::optional<int64_t> price = priceOf(o);
        if (!price) continue;
        if (o.kind == OfferKind::Build) out.push_back({o.id, *price, 0, true});
        else if (o.gain) out.push_back({o.id, *price, *o.gain, false});
    }
    return out;
}

bool AutoPlayer::missileWanted(const std::vector<Offer>& offers) const {
    for (const Offer& o : offers)
        if (o.kind == OfferKind::Missile)
            if (std::optional<int64_t> price = priceOf(o))
                return *price <= points_ && double(*price) <= kMissileIncomeSeconds * income_;
    return false;
}

std::optional<AutoPlayer::Target> AutoPlayer::shopping(double gameTime, LayerManager& field) {
    const std::vector<Offer> offers = offersOnField(field);
    auto go = [&](const Offer& o, const char* what) -> std::optional<Target> {
        outOfReach_ = false;
        std::optional<Target> t = reach(o.button, what, true);
        if (t) pendingOpen_ = o;
        // Left alone a while, so the offers in reach go on.
        if (outOfReach_) unreadable_[o.id] = gameTime + kUnreadableSeconds;
        return t;
    };
    // Missiles first while they are cheap: each one keeps an hour of attacks off the bases.
    if (missileWanted(offers))
        for (const Offer& o : offers)
            if (o.kind == OfferKind::Missile) return go(o, "a missile");
    // Every offer read before choosing, one dialog at a time, those in sight first.
    if (const Offer* unread = firstUnread(offers, gameTime)) {
        if (gameTime - shopClosedAt_ < kShopRetrySeconds) return std::nullopt;
        return go(*unread, "an offer to read");
    }
    const ShopChoice choice = shopRule_.choose(known(offers), points_, income_);
    if (!(choice == lastChoice_)) {
        lastChoice_ = choice;
        if (choice.kind == ShopChoice::Kind::SaveUp)
            if (auto it = prices_.find(choice.id); it != prices_.end())
                log::debug("autoplay: %.2f s saves up for offer %d (%lld points)", gameTime, choice.id,
                           (long long)it->second.price);
    }
    if (choice.kind == ShopChoice::Kind::Buy)
        if (const Offer* o = find(offers, choice.id)) return go(*o, "an offer");
    // Nothing to buy: back to the mother base, charging and firing the cannon at the
    // monster (every hit pays what it takes off; the finger has nothing better to do).
    MainLayer* mother = field.getMotherBase();
    if (!mother) return std::nullopt;
    reach(mother->getBaseSprite(), "", false);
    if (drag_) return std::nullopt;
    return mark("the cannon", centreOf(mother->getBaseSprite()), true);
}

bool AutoPlayer::isRead(const Offer& o) const {
    if (o.readOnly) return upgradeMultiplier_[size_t(o.upgrade)] != 0;
    return priceOf(o) && (o.kind == OfferKind::Missile || o.kind == OfferKind::Build || o.gain);
}

const AutoPlayer::Offer* AutoPlayer::firstUnread(const std::vector<Offer>& offers, double gameTime) const {
    const Offer* unread = nullptr;
    for (const Offer& o : offers) {
        if (isRead(o)) continue;
        if (auto it = unreadable_.find(o.id); it != unreadable_.end() && gameTime < it->second) continue;
        if (!unread || (centreOf(o.button) && !centreOf(unread->button))) unread = &o;
    }
    return unread;
}

const AutoPlayer::Offer* AutoPlayer::find(const std::vector<Offer>& offers, int id) const {
    for (const Offer& o : offers)
        if (o.id == id) return &o;
    return nullptr;
}

// --- moving about the field ---------------------------------------------------------

std::optional<AutoPlayer::Target> AutoPlayer::reach(const Node* button, const char* what, bool tapWhenClear) {
    const std::optional<Vec2> p = worldCentre(button);
    if (!p) return std::nullopt;
    const Size visible = screen::visibleSize();
    const float top = visible.height - kClearTop;
    const bool clear = p->y >= kClearBottom && p->y <= top && p->x >= 0 && p->x <= visible.width;
    if (clear) {
        draggedFor_.reset();
        if (!tapWhenClear) return std::nullopt;
        return mark(what, p);
    }
    // The field went no further on the last drag (an end of the column): tap it where it
    // is when that is on the field, below the score bar; else it is out of reach for now.
    if (draggedFor_ && std::abs(*draggedFor_ - p->y) < kStillUnits) {
        if (tapWhenClear && screen::onScreen(*p) && p->y <= visible.height - kScoreBar) return mark(what, p);
        draggedFor_.reset();
        outOfReach_ = true;
        return std::nullopt;
    }
    const float wanted = (kClearBottom + top) / 2;
    const float shift = std::clamp(wanted - p->y, -kDragLongest, kDragLongest);
    const Vec2 from{kDragX, shift > 0 ? kDragLow : kDragHigh};
    startDrag(from, {from.x, from.y + shift});
    draggedFor_ = p->y;
    return std::nullopt;
}

void AutoPlayer::startDrag(Vec2 from, Vec2 to) {
    Drag drag;
    drag.path.push_back(from);
    const float length = std::abs(to.y - from.y);
    const int steps = std::max(1, int(std::ceil(length / kDragStep)));
    for (int i = 1; i <= steps; ++i) drag.path.push_back({from.x, from.y + (to.y - from.y) * float(i) / float(steps)});
    // A last, tiny move: the field stops where the finger lifts instead of gliding on.
    drag.path.push_back({to.x, to.y + (to.y > from.y ? kDragSettle : -kDragSettle)});
    drag_ = std::move(drag);
    ++drags_;
    log::debug("autoplay: drag from (%.0f, %.0f) to (%.0f, %.0f)", from.x, from.y, to.x, to.y);
}

bool AutoPlayer::advanceDrag(ScriptSink& sink) {
    if (!drag_) return false;
    Drag& d = *drag_;
    if (d.next == 0) sink.touchBegan(kTouchId, d.path[0]);
    else if (d.next < d.path.size()) sink.touchMoved(kTouchId, d.path[d.next]);
    else {
        sink.touchEnded(kTouchId, d.path.back());
        drag_.reset();
        lastAt_.reset();  // whatever was aimed at has moved
        return true;
    }
    ++d.next;
    return true;
}

// --- leaving ------------------------------------------------------------------------

bool AutoPlayer::maybeLeave(double gameTime, LayerManager& field, ScriptSink& sink) {
    if (!sessionStart_ || gameTime - *sessionStart_ < awayRule_.sessionSeconds) return false;
    int bands = 0;
    for (int band = 1; band <= kBands; ++band)
        if (ForwardBaseLayer* base = field.getForwardBase(band); base && shown(base->getBandNode())) ++bands;
    const double u = std::uniform_real_distribution<double>(0, 1)(random_);
    const double seconds = std::round(awayRule_.awaySeconds(std::max(bands, 1), u));
    log::info("autoplay: %.2f s leaves the game for %.0f s", gameTime, seconds);
    sink.away(seconds);
    ++aways_;
    secondsAway_ += seconds;
    sessionStart_ = gameTime;
    lastAt_.reset();
    return true;
}

}  // namespace tg::desktop
