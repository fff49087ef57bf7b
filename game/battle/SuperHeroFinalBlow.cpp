// The super hero's final blow: the dash above the monster under a darkening shade, the
// wind-up, the strike through the monster with its explosions, and the exit.
#include <string>

#include "engine/scene/Sprite.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/SuperHero.h"
#include "game/battle/SuperHeroSupport.h"
#include "game/core/AppDelegate.h"
#include "game/core/AudioManager.h"
#include "game/core/SaveRecord.h"
#include "game/core/SoundFiles.h"
#include "game/core/Util.h"
#include "game/ui/Style.h"

namespace {

constexpr float kFinalGap = 120;      // beside the monster, above and then below it
constexpr float kFinalRise = 150;
constexpr uint8_t kShadeOpacity = 127;
// The shade lasts 0.5 + 2.5 + 0.5 = 3.5 s from the start of the move, unless resetData removes it
// sooner.
constexpr float kShadeIn = 0.5f;
constexpr float kShadeHold = 2.5f;
constexpr float kShadeOut = 0.5f;
constexpr float kWindUpFrame = 0.1f;
constexpr int kWindUpLoops = 5;
constexpr float kStrikeMove = 0.3f;
constexpr float kStrikeFade = 1.0f;
constexpr float kStrikeEase = 0.6f;
constexpr float kExitWait = 0.2f;
// Equals the wind-up of twelve pictures at 0.1 s, so the hit shows as the hero strikes. Change the
// two together.
constexpr float kHitEffectDelay = 1.2f;
constexpr float kHitEffectScale = 0.6f;
constexpr float kHitEffectGrow = 0.5f;
constexpr float kHitEffectFade = 0.5f;
constexpr int kExplosions = 3;
// The blasts start 1.7, 1.8 and 1.9 s into the blow, the first half a second after the strike.
constexpr float kExplosionDelay = 1.7f;
constexpr float kExplosionStagger = 0.1f;
constexpr float kExplosionGrow = 0.15f;
constexpr float kExplosionFade = 0.5f;

const std::string kWindUpEffect = hero::kFolder + "SH_explode_start_effect.png";
const std::string kStrike = hero::kFolder + "SH_explode01.png";
const std::string kThrough = hero::kFolder + "SH_explode02.png";
const std::string kFinalHit = hero::kFolder + "SH_explode_hit_effect.png";
constexpr const char* kShade = style::kBlackoutPicture;

}  // namespace

void SuperHero::lastHitForTimeUp() {
    lastHitMove();
    // Counted now, but the counter shows the new number only when the strike lands.
    hitCount += 1;
}

void SuperHero::lastHitMove() {
    heroState = kFinalMove;
    // Drops whatever was running, the endless ready loop included. Otherwise the sprite would
    // never become idle and the frame loop would never call lastHitAction.
    if (heroSprite) heroSprite->stopAllActions();
    if (tapHint) tapHint->setVisible(false);

    if (uiNode) {
        lastHitShade = pictureOrEmpty(kShade);
        lastHitShade->setPosition(Util::POINT_CENTER.x,
                                  float(game().openedCategories + 1) * hero::kBandHeight + hero::kTopViewLift);
        lastHitShade->setOpacity(0);
        // Under the counter's node, so the shade stays still while the monster and the hero move.
        uiNode->addChild(lastHitShade, Util::LAYER_BG);
        lastHitShade->runAction(tg::Sequence::create({tg::FadeTo::create(kShadeIn, kShadeOpacity),
                                                      tg::DelayTime::create(kShadeHold),
                                                      tg::FadeOut::create(kShadeOut)}));
    }

    if (heroSprite) {
        // Facing and dash both need the side the hero is on now, so they come before the flip
        // below.
        faceRight(!side);
        heroSprite->runAction(hero::dashTo(besideBoss(kFinalGap, kFinalRise)));
    }
    // The blow goes through the monster to the other side.
    side = !side;
}

void SuperHero::lastHitAction() {
    AudioManager::playEff(SoundFile::SFX_HERO_FINAL_CHARGE);
    heroState = kFinalBlow;
    // Uses the flipped side. With the monster at (400, 300) and a hero 200 wide coming from the
    // left, the dash went to (180, 450) and the strike ends at (620, 150), a line straight through
    // the monster.
    dashTarget = besideBoss(kFinalGap, -kFinalRise);

    if (heroSprite) {
        // One effect picture, five rounds of two, and the strike picture: twelve in all, 1.2 s.
        std::vector<std::string> windUp{kWindUpEffect};
        for (int i = 0; i < kWindUpLoops; ++i)
            for (const std::string& name : hero::numbered("SH_explode_start", 1, 2)) windUp.push_back(name);
        windUp.push_back(kStrike);
        heroSprite->runAction(tg::Sequence::create({
            hero::frames(windUp, kWindUpFrame),
            tg::CallFunc::create([this] {
                // Raised after the wind-up, so getLastHitAttack reports the blow on the strike and
                // not when the time ran out.
                lastHitReady = true;
                setHitCourtText(hitCount);
            }),
            tg::CallFuncN::create([](tg::Node* node) {
                static_cast<tg::Sprite*>(node)->setSpriteFrame(kThrough);
                AudioManager::playEff(SoundFile::SFX_HERO_ATTACK_FINAL);
            }),
            tg::EaseInOut::create(tg::Spawn::create(tg::MoveTo::create(kStrikeMove, dashTarget),
                                                    tg::FadeOut::create(kStrikeFade)),
                                  kStrikeEase),
            tg::DelayTime::create(kExitWait),
            tg::CallFunc::create([this] { resetData(); }),
        }));
    } else {
        lastHitReady = true;  // nothing to show, but the blow still lands
    }
    createLastHitEffect();
    // Brings the counter in for a unit that was never tapped; otherwise it has already slid in and
    // this does nothing.
    setHitCourtAnimation();
}

void SuperHero::createLastHitEffect() {
    if (tg::Sprite* hit = addEffect(kFinalHit, bossPoint, kHitEffectScale)) {
        // Keeps the picture hidden through its delay while the chain is already running.
        hit->setOpacity(0);
        hit->runAction(tg::Sequence::create({
            tg::DelayTime::create(kHitEffectDelay),
            hero::becomeOpaque(),
            tg::EaseInOut::create(tg::ScaleTo::create(kHitEffectGrow, 1.0f), 1.0f),
            tg::FadeOut::create(kHitEffectFade),
            tg::CallFunc::create([this] {
                AudioManager::playEff(SoundFile::SFX_EXPLOSION_BIG);
                // Comes about 2.2 s into the blow. The hero's chain calls resetData at about 2.4 s
                // (wind-up 1.2, fade 1.0, wait 0.2), which removes this effect together with its
                // chain. If the effect were to last longer than that, the request for the battle
                // music would be lost.
                heroState = kFinished;
                events.musicRestart = true;
            }),
        }));
    }
    for (int i = 0; i < kExplosions; ++i) {
        const int picture = int(1 + hero::draw() % 2);
        // Gives -50, 0 or +50 around the monster; y runs from 150 below to 100 above in steps of
        // 50, and the scale from 0.8 to 1.2.
        const float x = bossPoint.x - 50 + float(hero::draw() % 3) * 50;
        const float y = bossPoint.y - 150 + float(hero::draw() % 6) * 50;
        const float scale = 0.8f + float(hero::draw() % 5) / 10.0f;
        // Scale 0 hides the blast until its turn, so it needs no opacity change first.
        tg::Sprite* blast =
            addEffect("effects/Cannoneffects/explosion0" + std::to_string(picture) + ".png", {x, y}, 0.0f);
        if (!blast) continue;
        blast->runAction(tg::Sequence::create({
            tg::DelayTime::create(kExplosionDelay + kExplosionStagger * float(i)),
            tg::EaseInOut::create(tg::ScaleTo::create(kExplosionGrow, scale), 1.0f),
            tg::CallFunc::create([] { AudioManager::playEff(SoundFile::SFX_EXPLOSION_SMALL); }),
            tg::FadeOut::create(kExplosionFade),
        }));
    }
}
