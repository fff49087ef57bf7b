/*
 * Runs the hero as a state machine driven from two sides. The frame loop moves it on when the
 * sprite has no action left (appearing, dashing in, moving for the final blow) or when a pose has
 * run out, while taps turn waiting into striking. Positions are reckoned from the monster's place
 * at creation; the root node is then shifted by however far the monster has moved since. The side
 * the hero stands on and its dash target are shared by the approach, the strikes and the final
 * blow, so whatever flips the side must also renew the target. A new unit needs resetData first,
 * then createSH.
 */
#include "game/battle/SuperHero.h"

#include <cstdio>
#include <string>

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "game/battle/SuperHeroRules.h"
#include "game/battle/SuperHeroSupport.h"
#include "game/core/AppDelegate.h"
#include "game/core/AudioManager.h"
#include "game/core/SaveRecord.h"
#include "game/core/SoundFiles.h"
#include "game/core/Util.h"
#include "game/services/CommonFunction.h"

// Sections: life (init, reset), creation and the counter, following the monster, approach
// and waiting, strikes, the frame loop. The final blow is in SuperHeroFinalBlow.cpp.

namespace {

constexpr float kAppearShiftX = 110;       // appears this far right of centre (left when on the right)
constexpr float kAppearDrop = 73;
constexpr float kStandGap = 50;            // between the monster's centre and the hero's side
constexpr float kTabletCounterLift = 70;
constexpr float kCounterSlideX = 30;       // the counter stops this far right of centre

constexpr float kAppearFirst = 0.1f;
constexpr float kAppearSecond = 0.25f;
constexpr float kAppearRest = 0.25f;
constexpr float kReadyFrame = 0.25f;
constexpr float kPoseSeconds = 0.5f;
constexpr float kStrikeFrame = 0.25f;
constexpr int kStrikeSounds = 5;
constexpr int kJitterMax = 20;
constexpr float kHitEffectScale = 0.6f;
constexpr float kHitEffectGrow = 0.1f;
constexpr float kHitEffectFade = 0.1f;
constexpr float kCounterSlide = 0.3f;
constexpr float kCounterEase = 0.6f;
constexpr float kCounterPulse = 0.2f;
constexpr float kCounterPulseScale = 1.2f;
constexpr float kHintPulse = 0.5f;
constexpr float kHintPulseScale = 1.2f;

const std::string kAppear1 = hero::kFolder + "SH_appear01.png";
const std::string kAppear2 = hero::kFolder + "SH_appear02.png";
const std::string kTapHint = hero::kFolder + "tap_to_attack.png";
const std::string kAttackDash = hero::kFolder + "SH_attack_dash.png";
const std::string kHitEffectStem = "SH_hit_effect";
constexpr char kCounterFrame[] = "UI/SH_hit_count_frame.png";
constexpr char kCounterDigits[] = "UI/numbers/num_text_SH.png";
constexpr int kDigitWidth = 88;
constexpr int kDigitHeight = 137;
const tg::Vec2 kCountAt{150, 100};  // the count's right edge, in the frame
// Leaves 150 - 12 = 138 units for the count. With the pulse at 1.2, a count resting at 115 units
// wide just fills them.
constexpr float kCountMargin = 12;   // between the count's left end and the frame's edge

// The parent test makes this harmless for a null node or one already taken out, so resetData can
// run twice or before the first unit.
void removeFrom(tg::Node* parent, tg::Node* child) {
    if (parent && child && child->getParent() == parent) parent->removeChild(child, true);
}

}  // namespace

// --- life ------------------------------------------------------------------------------

SuperHero::SuperHero(BattleEvents& events) : events(events) {}

SuperHero::~SuperHero() {
    // The chains under the root call back into this object: they end with it.
    if (!rootNode) return;
    // cleanup stops the actions of the whole subtree. Taking the root out afterwards matters
    // because the scene holds its own reference and could keep it alive longer than this object.
    rootNode->cleanup();
    rootNode->removeFromParent();
}

bool SuperHero::init() {
    rootNode = tg::Node::create();
    uiNode = tg::Node::create();
    if (!rootNode || !uiNode) return false;
    rootNode->addChild(uiNode, Util::LAYER_UI);
    return true;
}

// Also runs as the last step of the final blow's own chain. It leaves side, lastPose, attackScore
// and lastHitReady as they are; a blow not yet read therefore survives it, and createSH clears the
// flag.
void SuperHero::resetData() {
    poseTimer = 0;
    hitCount = 0;
    posing = false;
    heroState = kIdle;
    removeFrom(rootNode.get(), heroSprite.get());
    removeFrom(rootNode.get(), tapHint.get());
    removeFrom(uiNode.get(), lastHitShade.get());
    removeFrom(uiNode.get(), hitCountFrame.get());
    // Finished effects are still listed here, faded out, because nothing takes them off one by
    // one.
    for (auto& effect : effects) removeFrom(effect->getParent(), effect.get());
    effects.clear();
    if (rootNode) rootNode->stopAllActions();
    if (uiNode) uiNode->stopAllActions();
}

// Callers use the result without a null test, so the empty sprite is what keeps a missing picture
// from crashing them.
tg::RefPtr<tg::Sprite> SuperHero::pictureOrEmpty(const std::string& name) {
    if (tg::RefPtr<tg::Sprite> sprite = tg::Sprite::create(name)) return sprite;
    return tg::Sprite::create();
}

// The content size ignores scale, so mirroring the sprite does not make the width negative. It
// does follow the picture currently shown.
float SuperHero::heroWidth() const { return heroSprite ? heroSprite->getContentSize().width : 0.0f; }

// A hero without a sprite counts as idle, so the frame loop still walks through the states instead
// of hanging in one.
bool SuperHero::heroIdle() const { return !heroSprite || heroSprite->getNumberOfRunningActions() == 0; }

void SuperHero::faceRight(bool right) {
    if (heroSprite) heroSprite->setScaleX(right ? -1.0f : 1.0f);
}

// With the monster at x 400, a gap of 50 and a hero 200 wide, dx is 150: the hero's centre goes to
// 550 on the right side or 250 on the left.
tg::Vec2 SuperHero::besideBoss(float gap, float dy) const {
    const float dx = gap + heroWidth() * 0.5f;
    return {side ? bossPoint.x + dx : bossPoint.x - dx, bossPoint.y + dy};
}

// --- creation and the counter ----------------------------------------------------------

void SuperHero::createSH(tg::Vec2 bossPos, tg::Vec2 /*bossSize*/, float delay) {
    // Without a root, init has not succeeded. Past this point the node pointers are overwritten
    // without detaching the old nodes, which is why resetData has to come first.
    if (!rootNode) return;
    const SaveRecord& g = game();
    lastHitReady = false;
    bossPoint = bossPos;
    heroState = kAppearing;
    // An odd draw puts the hero on the monster's right.
    side = hero::draw() % 2 == 1;
    // Fixed for the unit's whole stay; a later change of battle power or morale does not reach it.
    attackScore = hero::strikeScore(g.battlePower, g.morale);
    rootNode->setPosition(0, 0);
    uiNode->setPosition(0, 0);

    heroSprite = pictureOrEmpty(kAppear1);
    const float h = heroSprite->getContentSize().height;
    const float floor = float(g.openedCategories) * hero::kBandHeight + hero::kTopViewLift;
    // The shift is +110 for the left side and 110 - 220 = -110 for the right, so the hero first
    // shows on the far side of the centre and dashes across. The drop is taken from the height at
    // which its feet would touch the floor line.
    heroSprite->setPosition(Util::POINT_CENTER.x + kAppearShiftX - 2 * kAppearShiftX * float(side),
                            floor + h * 0.5f - kAppearDrop);
    heroSprite->setOpacity(0);
    faceRight(side);
    rootNode->addChild(heroSprite, Util::LAYER_UI);
    // The cut-in's delay is part of this chain, so the sprite is not idle during it and the dash
    // cannot start early.
    heroSprite->runAction(tg::Sequence::create({
        tg::DelayTime::create(delay),
        hero::becomeOpaque(),
        tg::DelayTime::create(kAppearFirst),
        hero::frames({kAppear2}, kAppearSecond),
        tg::DelayTime::create(kAppearRest),
    }));

    tapHint = pictureOrEmpty(kTapHint);
    tapHint->setPosition(bossPoint);
    tapHint->setOpacity(0);
    tapHint->setVisible(false);
    rootNode->addChild(tapHint);
    // The endless pulse has to be an action of its own, since a sequence would never get past it
    // to the fade.
    tapHint->runAction(tg::RepeatForever::create(tg::Sequence::create(tg::ScaleTo::create(kHintPulse, kHintPulseScale),
                                                                      tg::ScaleTo::create(kHintPulse, 1.0f))));
    // Opacity covers the cut-in and visibility covers the approach; the hint shows only when this
    // chain has run and waitTap has made it visible.
    tapHint->runAction(tg::Sequence::create(tg::DelayTime::create(delay), hero::becomeOpaque()));

    createHitCourtFrame();
}

void SuperHero::createHitCourtFrame() {
    hitCountFrame = pictureOrEmpty(kCounterFrame);
    const float lift = CommonFunction::getInstance()->isTablet() ? kTabletCounterLift : 0.0f;
    // Starts with its left edge at POINT_SCREEN.x, from where the first hit slides it in.
    hitCountFrame->setPosition(Util::POINT_SCREEN.x + hitCountFrame->getContentSize().width * 0.5f,
                               float(game().openedCategories) * hero::kBandHeight + hero::kTopViewLift + lift);
    // Zero opacity is also the mark that the counter has not slid in yet, read by
    // setHitCourtAnimation.
    hitCountFrame->setOpacity(0);
    // The count fades with its frame.
    hitCountFrame->setCascadeOpacityEnabled(true);
    uiNode->addChild(hitCountFrame, Util::LAYER_UI);
    hitCountLabel = tg::LabelAtlas::create("0", kCounterDigits, kDigitWidth, kDigitHeight, ',');
    if (!hitCountLabel) return;
    hitCountLabel->setAnchorPoint({1.0f, 0.5f});
    hitCountLabel->setPosition(kCountAt);
    hitCountFrame->addChild(hitCountLabel, Util::LAYER_UI + 10);
}

void SuperHero::setHitCourtText(int n) {
    if (!hitCountLabel) return;
    hitCountLabel->setString(std::to_string(n));
    // Quick taps would otherwise leave several pulses pulling at the scale at once.
    hitCountLabel->stopAllActions();
    // Long counts shrink so that even the pulse keeps them inside the frame.
    const float scale = hero::counterScale(hitCountLabel->getContentSize().width, kCountAt.x - kCountMargin,
                                           kCounterPulseScale);
    hitCountLabel->setScale(scale);
    hitCountLabel->setOpacity(255);
    hitCountLabel->runAction(tg::Sequence::create(tg::ScaleTo::create(kCounterPulse, scale * kCounterPulseScale),
                                                  tg::ScaleTo::create(kCounterPulse, scale)));
}

void SuperHero::setHitCourtAnimation() {
    if (!hitCountFrame) return;
    // Lets the slide run once per unit: after it the opacity is 255, and later hits change only
    // the number.
    if (hitCountFrame->getOpacity() != 0 || hitCountFrame->getNumberOfRunningActions() != 0) return;
    hitCountFrame->setOpacity(255);
    const tg::Vec2 to{Util::POINT_CENTER.x + kCounterSlideX, hitCountFrame->getPositionY()};
    hitCountFrame->runAction(tg::EaseInOut::create(tg::MoveTo::create(kCounterSlide, to), kCounterEase));
}

// --- following the monster ---------------------------------------------------------------

void SuperHero::moveNodeByBossAction(tg::Vec2 bossPos) {
    if (!rootNode) return;
    if (heroState == kAppearing) {
        // The hero appears at a fixed place on the field, so nothing follows the monster until the
        // dash begins.
        rootNode->setPosition(0, 0);
        uiNode->setPosition(0, 0);
        return;
    }
    // If the monster was at x 400 at creation and is now at 430, the root moves by +30 and its
    // child, the counter's node, by -30. The two cancel out and the counter stays put, while hero,
    // hint and effects follow.
    rootNode->setPosition(bossPos - bossPoint);
    uiNode->setPosition(bossPoint - bossPos);
}

// --- approach and waiting -----------------------------------------------------------------

void SuperHero::move() {
    heroState = kDashing;
    dashTarget = besideBoss(kStandGap, 0);
    if (!heroSprite) return;
    heroSprite->runAction(hero::dashTo(dashTarget));
}

void SuperHero::waitTap() {
    heroState = kWaiting;
    if (tapHint) tapHint->setVisible(true);
    if (!heroSprite) return;
    // Beside the monster, facing it.
    faceRight(!side);
    const float half = heroWidth() * 0.5f;
    // Waiting stands half a width farther out than the dash target: for a hero 200 wide and a
    // monster at 400, a target of 550 becomes 650.
    heroSprite->setPositionX(side ? dashTarget.x + half : dashTarget.x - half);
    // The previous strike may still be animating, and the ready loop never ends by itself, so the
    // old actions must go before a new loop starts.
    heroSprite->stopAllActions();
    auto ready = hero::frames(hero::numbered("SH_ready", 1, 4), kReadyFrame);
    heroSprite->runAction(tg::RepeatForever::create(ready));
}

// --- strikes ------------------------------------------------------------------------------

bool SuperHero::hitBoss() {
    // A tap during a strike counts too and cuts the running pose short, which is how quick tapping
    // builds the combo.
    if (heroState != kWaiting && heroState != kStriking) return false;
    hitCount += 1;
    attack();
    setHitCourtAnimation();
    setHitCourtText(hitCount);
    return true;
}

void SuperHero::attack() {
    char sound[64];
    std::snprintf(sound, sizeof sound, SoundFile::SFX_HERO_ATTACK_FORMAT, int(1 + hero::draw() % kStrikeSounds));
    AudioManager::playEff(sound);
    heroState = kStriking;
    posing = true;
    // Set afresh by every strike, so the hero goes back to waiting half a second after the last
    // one.
    poseTimer = kPoseSeconds;
    if (tapHint) tapHint->setVisible(false);
    if (heroSprite) heroSprite->stopAllActions();
    lastPose = hero::nextPose(lastPose, hero::draw());
    // Must come before the dash, which flips side: the hero faces the way it is travelling.
    faceRight(!side);
    if (lastPose == hero::kDashPose) attackDash();
    else attackAction();
}

void SuperHero::attackAction() {
    if (heroSprite) {
        heroSprite->runAction(hero::frames(hero::numbered("SH_attack", lastPose, lastPose), kStrikeFrame));
        const float a = float(hero::draw() % kJitterMax);
        const float b = float(hero::draw() % kJitterMax);
        const float r1 = float(hero::draw() % 3);
        const float r2 = float(hero::draw() % 3);
        // With a = 12 the x offset is -12, 0 or +12 as r1 is 0, 1 or 2, and y works alike.
        // Starting from dashTarget instead of the current position keeps the jitter from adding up
        // over many strikes.
        heroSprite->setPosition(dashTarget.x - a + r1 * a, dashTarget.y - b + r2 * b);
    }
    createAttackEffect(false);
}

void SuperHero::attackDash() {
    if (heroSprite) {
        heroSprite->setSpriteFrame(kAttackDash);
        heroSprite->setPosition(bossPoint);
    }
    // The hero has passed through the monster. besideBoss reads side, so the flip comes first; the
    // next strikes and the wait then use the new target.
    side = !side;
    dashTarget = besideBoss(kStandGap, 0);
    createAttackEffect(true);
}

void SuperHero::createAttackEffect(bool dash) {
    tg::Vec2 at = heroSprite ? heroSprite->getPosition() : bossPoint;
    // In front of the hero, toward the monster (it faces right on the left side).
    if (!dash) at.x += (side ? -0.5f : 0.5f) * heroWidth();
    const int picture = int(1 + hero::draw() % 2);
    tg::Sprite* effect = addEffect(hero::kFolder + kHitEffectStem + "0" + std::to_string(picture) + ".png", at,
                                   kHitEffectScale);
    if (!effect) return;
    effect->runAction(
        tg::Sequence::create(tg::ScaleTo::create(kHitEffectGrow, 1.0f), tg::FadeOut::create(kHitEffectFade)));
}

tg::Sprite* SuperHero::addEffect(const std::string& name, tg::Vec2 at, float scale) {
    if (!rootNode) return nullptr;
    tg::RefPtr<tg::Sprite> effect = pictureOrEmpty(name);
    effect->setPosition(at);
    effect->setScale(scale);
    // Below the hero, which sits at LAYER_UI. The list shares ownership, so the returned pointer
    // stays good until resetData.
    rootNode->addChild(effect, Util::LAYER_BG);
    effects.push_back(effect);
    return effect.get();
}

// --- frame loop ---------------------------------------------------------------------------

void SuperHero::process(float dt) {
    // Waiting has no case because only a tap or the end of time leaves it; the final blow is
    // carried on by its action chains.
    switch (heroState) {
        case kAppearing:
            if (heroIdle()) move();
            break;
        case kDashing:
            if (heroIdle()) waitTap();
            break;
        case kStriking:
            if (!posing) break;
            if (poseTimer > 0) {
                poseTimer -= dt;
            } else {
                // Expiry is seen on the frame after the timer reaches zero, as the test comes
                // before the subtraction.
                waitTap();
                posing = false;
            }
            break;
        case kFinalMove:
            if (heroIdle()) lastHitAction();
            break;
        default:
            break;
    }
}

bool SuperHero::getLastHitAttack() {
    // Reading clears the flag, so a caller asking every frame deals the blow's damage once.
    const bool due = lastHitReady;
    lastHitReady = false;
    return due;
}
