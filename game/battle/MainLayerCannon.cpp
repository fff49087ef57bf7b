// The mega cannon: charging by taps, the decay, opening, shell and beam shots, the held-open
// refire and closing. Its timing runs on cannonTimer (and the shot's on effectsNode), plain
// nodes, so it keeps time whether or not the pictures exist.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleState.h"
#include "game/battle/MainLayer.h"
#include "game/battle/MainLayerSupport.h"
#include "game/battle/catalogue/MotherBaseCatalogue.h"
#include "game/core/AudioManager.h"
#include "game/core/ModalStack.h"
#include "game/core/DataManager.h"
#include "game/core/Saturate.h"
#include "game/core/SaveKeys.h"
#include "game/core/SoundFiles.h"
#include "game/core/Util.h"
#include "game/ui/ScrollMenu.h"

using namespace motherbase;

namespace {

constexpr float kDecayStart = 3.0f;   // from the last tap
constexpr float kDecayStep = 0.5f;
constexpr float kShakeStep = 0.05f;
constexpr float kFrameTime = 0.1f;
constexpr float kFireAfterOpen = 0.5f;
constexpr float kRefireDelay = 0.5f;
constexpr float kRefireShake = 0.2f;
// Equal to the life of a beam piece (0.2 s widening plus 0.8 s held) and of the hit flash (0.5 s
// plus 0.5 s), so the hit is reported as the beam vanishes.
constexpr float kBeamHitDelay = 1.0f;
constexpr float kBeamPieceHeight = 175;
constexpr int kMaxBeamPieces = 64;      // a bad band count must not build thousands
// Tags let one action be replaced without touching the others on its node: the first marks the
// frame animation on baseSprite, the second the pending close on cannonTimer.
constexpr int kBaseAnimationTag = 0x3A11;
constexpr int kCloseTimerTag = 0x3A12;

const char kEffects[] = "effects/Cannoneffects/";

std::string effect(const std::string& name) { return kEffects + name; }

std::string numbered(const char* pattern, int n) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// For example, set 1, piece "mid" and frame 2 give "effects/Cannoneffects/beam1_mid02.png".
std::string beamPiece(int set, const char* piece, int frame) {
    char name[96];
    std::snprintf(name, sizeof name, "effects/Cannoneffects/beam%d_%s0%d.png", set, piece, frame);
    return name;
}

tg::RefPtr<tg::Action> after(float delay, std::function<void()> fn) {
    return tg::Sequence::create(tg::DelayTime::create(delay), tg::CallFunc::create(std::move(fn)));
}

int bandCount() { return game().openedCategories; }
// Heights grow by 250 for each opened category: with 4 open the shot ends at 1655 and the impact
// pictures sit 100 higher, at 1755.
float targetHeight() { return 250.0f * float(bandCount()) + 655; }
float impactHeight() { return 250.0f * float(bandCount()) + 755; }

}  // namespace

// Handles one tap on the base. Taps count while the cannon is idle, fired or held open; those
// during opening and closing are dropped. The 20th tap only records a pending shot, which update()
// turns into an opening or a refire.
void MainLayer::CannonbtnCallback() {
    if (modal.isHeld() || !cannonButton) return;
    if (!cannonButton->isEnabled() || cannonState == kOpening || cannonState == kClosing) return;

    AudioManager::playEff(SoundFile::SFX_CANNON_CHARGE_PRESS);
    tg::log::info("CannonbtnCallback click!!!");
    chargeFrame->setVisible(true);
    shakeBase();
    // Stopping the old decay before starting a new one is what restarts the 3 s wait at each tap;
    // without it several decays would run side by side.
    chargeFrame->stopAllActions();
    scheduleDecay();

    charge += kChargePerTap;
    if (charge < kFullCharge) {
        if (chargeBar) chargeBar->setPercentage(float(charge));
        return;
    }
    // The button stays locked from the full charge until the timer in addExplosion() enables it
    // again, so charge cannot pass 100 here.
    cannonButton->setEnabled(false);
    if (chargeBar) {
        // The bar is emptied while hidden, and the full-bar picture stands in for it; update()
        // shows the bar again when it takes up the shot.
        chargeBar->setPercentage(100);
        chargeBar->setVisible(false);
        chargeBar->setPercentage(0);
    }
    if (fullBarSprite) fullBarSprite->setVisible(true);
    fullChargePending = true;
    // Opening time in seconds, matching kFrameTime: 12 frames would give 1.2.
    battle.cannonFireDelay = float(openFrames[size_t(levelIndex())]) / 10;
    // Only a closed cannon plays the cut-in; a held-open one fires again by itself.
    if (shotsThisCycle == 0) battle.cannonFireRequested = true;
    // Counts shots since the cannon was last idle. It must be raised after the test above, or the
    // first shot would not ask for the cut-in.
    ++shotsThisCycle;
    toggleMenu->setEnabled(false);
    battle.cannonBusy = true;
    if (battle.tutorialSubStep == TutorialStep::Pointed) {
        battle.tutorialSubStep = TutorialStep::Done;
        battle.tutorialPointerVisible = false;
    }
}

// Going back to the origin and dropping the running shake first keeps quick taps from adding up to
// a lasting shift. The cannon's timing is not lost by this, because it runs on cannonTimer and not
// on baseNode.
void MainLayer::shakeBase() {
    baseNode->setPosition(0, 0);
    baseNode->stopAllActions();
    // Each axis moves by a whole number from -4 to 5 for a non-negative random value; the second
    // move undoes the first.
    const tg::Vec2 d{float(tg::random::lrand48() % 10 - 4), float(tg::random::lrand48() % 10 - 4)};
    baseNode->runAction(
        tg::Sequence::create(tg::MoveBy::create(kShakeStep, d), tg::MoveBy::create(kShakeStep, tg::Vec2{} - d)));
}

// The whole decay as one action, so each step keeps the exact period (an action started
// from a callback would only begin ticking on the next frame). The last step stops it.
void MainLayer::scheduleDecay() {
    // Two taps give charge 10: the first step at 3.0 s makes it 9, the tenth at 7.5 s makes it 0,
    // and the eleventh at 8.0 s hides the frame. The repeat count exceeds the full charge, so the
    // action cannot run out before that last step.
    auto decayStep = [this] { setLoopCannonCourtCallback(); };
    chargeFrame->runAction(tg::Sequence::create(
        {tg::DelayTime::create(kDecayStart), tg::CallFunc::create(decayStep),
         tg::Repeat::create(tg::Sequence::create(tg::DelayTime::create(kDecayStep), tg::CallFunc::create(decayStep)),
                            kFullCharge + 1)}));
}

// The step that finds the charge already at 0 ends the decay, so the empty bar stays visible for
// one more period before the frame goes.
void MainLayer::setLoopCannonCourtCallback() {
    if (charge < 1) {
        chargeFrame->stopAllActions();
        chargeFrame->setVisible(false);
        return;
    }
    --charge;
    if (chargeBar) chargeBar->setPercentage(float(charge));
}

// Takes up a pending shot once cannonFireRequested is clear. That flag is raised only for the
// first shot of a cycle, so a shot from an open cannon passes at the next update.
void MainLayer::update(float) {
    if (!built) return;
    SaveRecord& g = game();
    if (!battle.cannonFireRequested && fullChargePending) {
        fullChargePending = false;
        if (cannonState != kIdle) {
            // Already open: a shot of its own replaces the pending close.
            cannonTimer->stopActionByTag(kCloseTimerTag);
            cannonTimer->runAction(after(kRefireDelay, [this] { setFireCallback(true); }));
        } else {
            startOpening();
        }
        if (chargeBar) chargeBar->setVisible(true);
        // Charge and state must change together. A held-open cannon whose charge drops to 0 would
        // otherwise meet the close condition further down in this same call and shut before its
        // refire.
        charge = 0;
        cannonState = kOpening;
        if (lightSprite) lightSprite->setVisible(false);
        g.cannonShots = saturatingAdd(g.cannonShots, 1);
        DataManager::saveInt64(SaveKey::TOTAL_CANNON_ATTACK_IN_THIS_BATTLE, g.cannonShots);
    }
    // A cannon held open by a partial charge closes here once the decay has used that charge up.
    if (cannonState == kHeldOpen && shotsThisCycle > 0 && charge < 1) DisableCannonCallback();
    if (missileLabel) {
        // The missile label shows defenseLevel; comparing first avoids setting the text again on
        // each frame.
        const std::string stock = std::to_string(g.defenseLevel);
        if (missileLabel->getString() != stock) missileLabel->setString(stock);
    }
}

// Swaps in the first open picture, plays the frames forward and fires 0.5 s after they end. With
// 12 frames the shot comes at 1.2 + 0.5 = 1.7 s. The timer is set even without a sprite.
void MainLayer::startOpening() {
    AudioManager::playEff(SoundFile::SFX_MOTHER_BASE_TRANSFORM);
    if (fullBarSprite) fullBarSprite->setVisible(false);
    chargeFrame->setVisible(false);
    if (baseSprite) {
        baseSprite->setSpriteFrame(basePicture(cannonType, "open", 1));
        // The open pictures need their own place per level, for example 72 higher at level 1;
        // IdleCannonCallback() puts the idle place back.
        baseSprite->setPosition(idlePosition + idleOffset[size_t(levelIndex())]);
    }
    const int frames = openFrames[size_t(levelIndex())];
    playBaseFrames(1, frames);
    cannonTimer->runAction(after(float(frames) * kFrameTime + kFireAfterOpen, [this] { setFireCallback(false); }));
}

// Both ends are included and the direction follows their order: 1 to 4 opens, 4 to 1 closes, and
// equal ends give a single frame.
void MainLayer::playBaseFrames(int from, int to) {
    if (!baseSprite) return;
    std::vector<std::string> names;
    for (int i = from;; i += (to >= from ? 1 : -1)) {
        names.push_back(basePicture(cannonType, "open", i));
        if (i == to) break;
    }
    baseSprite->stopActionByTag(kBaseAnimationTag);
    if (auto animation = tg::Animation::createWithFileNames(names, kFrameTime)) {
        if (tg::Action* running = baseSprite->runAction(tg::Animate::create(animation))) running->setTag(kBaseAnimationTag);
    }
}

// Fires and restarts the close countdown. `again` marks a shot from an already open cannon, which
// skipped startOpening() and so has to hide the charge pictures here.
void MainLayer::setFireCallback(bool again) {
    cannonState = kFired;
    AddCannonFire();
    if (again) {
        battle.screenShakeTime = kRefireShake;
        if (fullBarSprite) fullBarSprite->setVisible(false);
        chargeFrame->setVisible(false);
    }
    // An older countdown must go first, or it would close the cannon too early for this shot.
    cannonTimer->stopActionByTag(kCloseTimerTag);
    if (tg::Action* close = cannonTimer->runAction(
            after(catalogue::cannonCloseDelay(bandCount()), [this] { DisableCannonCallback(); })))
        close->setTag(kCloseTimerTag);
}

void MainLayer::AddCannonFire() {
    const float cx = Util::POINT_CENTER.x;
    const float top = baseSprite ? baseSprite->getBoundingBox().maxY() : idlePosition.y;
    // Measured from the top of the picture now showing: level 1 gives top - 62, level 2 gives top
    // + 38. Without a sprite the idle position serves as the top.
    const float muzzleY = top + 100 - muzzleOffset[size_t(levelIndex())].y;
    if (cannonType <= 2)
        fireShell(cx, muzzleY);
    else
        fireBeam(cx, muzzleY);
}

// Returns null when the picture cannot be created, so callers must check. effectsNode holds the
// sprite; the returned pointer is valid only until the sprite is removed.
tg::Sprite* MainLayer::addEffect(const std::string& picture, tg::Vec2 at) {
    auto sprite = tg::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    tg::Sprite* raw = sprite.get();
    effectsNode->addChild(sprite);
    return raw;
}

void MainLayer::fireShell(float cx, float muzzleY) {
    AudioManager::playEff(SoundFile::SFX_CANNON12_FIRE);
    tg::Sprite* leftFlame = addEffect(effect("fire_side_flame.png"), {cx - 6, muzzleY});
    tg::Sprite* rightFlame = addEffect(effect("fire_side_flame.png"), {cx + 8, muzzleY});
    if (rightFlame) rightFlame->setFlippedX(true);
    tg::Sprite* smoke = addEffect(effect("fire_smoke.png"), {cx, muzzleY});
    for (tg::Sprite* flash : {leftFlame, rightFlame, smoke}) {
        if (!flash) continue;
        flash->runAction(tg::Sequence::create(
            {tg::Show::create(), tg::ScaleTo::create(0.1f, 0.8f),
             tg::Spawn::create(tg::ScaleTo::create(0.8f, 1), tg::FadeOut::create(1.2f)),
             tg::CallFuncN::create([this](tg::Node* n) { RemoveSpriteCallback(n); })}));
    }
    // The same flight time drives the shell and the explosion, so the blast appears as the shell
    // arrives.
    const float flight = catalogue::shellFlightTime(bandCount());
    if (tg::Sprite* shell = addEffect(numbered("effects/Cannoneffects/bullet0%d.png", cannonType), {cx, muzzleY})) {
        shell->runAction(tg::Sequence::create({tg::MoveTo::create(flight, {cx, targetHeight()}),
                                               tg::FadeOut::create(0.5f),
                                               tg::CallFuncN::create([this](tg::Node* n) { RemoveSpriteCallback(n); })}));
    }
    battle.cannonHitPending = true;
    addExplosion(flight);
}

void MainLayer::fireBeam(float cx, float muzzleY) {
    // Levels 3 and 4 use picture sets 1 and 2.
    const int set = cannonType - 2;
    AudioManager::playEff(SoundFile::SFX_CANNON34_FIRE);

    // Start piece on the muzzle, middle pieces of 175 up to the target, end piece on top.
    auto addPiece = [&](const char* piece, float bottom) -> float {
        tg::Sprite* sprite = addEffect(beamPiece(set, piece, 1), {cx, bottom});
        // A missing picture counts as height 0, so the next piece starts at the same height and
        // the beam still goes on.
        if (!sprite) return 0;
        const float h = sprite->getContentSize().height;
        sprite->setPositionY(bottom + h / 2);
        sprite->setScaleX(0);
        if (auto frames = tg::Animation::createWithFileNames({beamPiece(set, piece, 1), beamPiece(set, piece, 2)},
                                                             kFrameTime))
            sprite->runAction(tg::RepeatForever::create(tg::Animate::create(frames)));
        sprite->runAction(tg::Sequence::create({tg::ScaleTo::create(0.2f, 1, 1), tg::DelayTime::create(0.8f),
                                                tg::CallFuncN::create([this](tg::Node* n) { RemoveSpriteCallback(n); })}));
        return h;
    };
    float y = muzzleY + addPiece("start", muzzleY);
    const float target = targetHeight();
    // Adds a middle piece only while it fits whole. From y = 500 to a target of 905, pieces go at
    // 500 and 675, and the end piece at 850, since 1025 would overshoot. The step is fixed, so y
    // advances even if a picture is missing.
    for (int i = 0; i < kMaxBeamPieces && y + kBeamPieceHeight <= target; ++i) {
        addPiece("mid", y);
        y += kBeamPieceHeight;
    }
    addPiece("end", y);

    if (tg::Sprite* hit = addEffect(numbered("effects/Cannoneffects/beam%d_hit.png", set), {cx, impactHeight()})) {
        hit->setOpacity(0);
        hit->runAction(tg::Sequence::create({tg::FadeIn::create(0.5f), tg::DelayTime::create(0.5f),
                                             tg::CallFuncN::create([this](tg::Node* n) { RemoveSpriteCallback(n); })}));
    }
    addExplosion(catalogue::beamExplosionDelay(bandCount()));
    effectsNode->runAction(after(kBeamHitDelay, [this] { battle.cannonHitPending = true; }));
}

// Shows one of two blast pictures after `delay` and, at the same moment, unlocks the cannon
// button. The unlocking stands outside the picture check, so a missing picture cannot leave the
// button disabled.
void MainLayer::addExplosion(float delay) {
    const int picture = int(tg::random::lrand48() % 2) + 1;
    if (tg::Sprite* blast = addEffect(numbered("effects/Cannoneffects/explosion0%d.png", picture),
                                      {Util::POINT_CENTER.x, impactHeight()})) {
        blast->setScale(0.1f);
        blast->setOpacity(0);
        blast->runAction(tg::Sequence::create({tg::DelayTime::create(delay), tg::FadeIn::create(0.1f),
                                               tg::ScaleTo::create(0.2f, 0.8f), tg::ScaleTo::create(0.4f, 1),
                                               tg::FadeOut::create(0.3f),
                                               tg::CallFuncN::create([this](tg::Node* n) { RemoveSpriteCallback(n); })}));
    }
    // On effectsNode itself, so closing (which clears its children) cannot lose it.
    effectsNode->runAction(after(delay, [this] {
        if (cannonButton) cannonButton->setEnabled(true);
        AudioManager::playEff(SoundFile::SFX_EXPLOSION_BIG);
    }));
}

// Reached from the close countdown and from update(). With charge left it only switches to held
// open, which lets the player finish charging; update() calls it again when the charge is gone.
void MainLayer::DisableCannonCallback() {
    // Only a fired or held-open cannon closes; anything else is a stale timer.
    if (cannonState != kFired && cannonState != kHeldOpen) {
        tg::log::debug("MainLayer: close ignored in cannon state %d", cannonState);
        return;
    }
    if (charge > 0) {
        cannonState = kHeldOpen;
        return;
    }
    cannonState = kClosing;
    const int frames = openFrames[size_t(levelIndex())];
    // Plays the opening frames backwards; the timer below lasts just as long, so the idle picture
    // follows the last frame.
    playBaseFrames(frames, 1);
    cannonTimer->runAction(after(float(frames) * kFrameTime, [this] { IdleCannonCallback(); }));
    effectsNode->removeAllChildren();
    cannonMenu->setEnabled(true);
}

// Ends the cycle. Clearing shotsThisCycle makes the next full charge ask for the cut-in again, and
// the toggle menu and cannonBusy, both set at full charge, are released.
void MainLayer::IdleCannonCallback() {
    if (lightSprite) lightSprite->setVisible(true);
    cannonState = kIdle;
    shotsThisCycle = 0;
    if (baseSprite) {
        baseSprite->stopActionByTag(kBaseAnimationTag);
        baseSprite->setSpriteFrame(basePicture(cannonType, "idle", 1));
        baseSprite->setPosition(idlePosition);
    }
    toggleMenu->setEnabled(true);
    battle.cannonBusy = false;
}

void MainLayer::RemoveSpriteCallback(tg::Node* sprite) {
    if (sprite) sprite->removeFromParentAndCleanup(true);
}
