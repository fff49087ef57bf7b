/*
 * Plays the hero's cut-in as five sprites stacked on one overlay node. Each sprite runs its own
 * action chain, and all chains start together, so only their delays keep them in step. init must
 * come before startOpening, which clears any earlier cut-in, builds the layers and sets
 * openingUseTime. The emblem's chain also handles the music and finally empties the overlay.
 */
#include "game/battle/SpecialUnitOpening.h"

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/battle/SuperHeroSupport.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundFiles.h"
#include "game/core/Util.h"
#include "game/ui/Style.h"

namespace {

constexpr int kSuperHero = 0;
// The field stays covered this long; the hero appears when it is over.
constexpr float kHeroOpeningSeconds = 3.8f;

// The Start values count from the moment the chains begin; the others are the lengths or scales of
// single steps.
constexpr float kShadeIn = 0.5f;
constexpr float kCutinStart = 0.5f;
constexpr float kCutinFrame = 0.1f;
constexpr float kCutinHold = 1.0f;
constexpr float kWhiteStart = 1.5f;
constexpr float kWhiteIn = 0.5f;
constexpr float kWhiteHold = 0.2f;
constexpr float kWhiteOut = 0.5f;
constexpr float kBurstStart = 1.8f;
constexpr float kBurstGrow = 1.5f;
constexpr float kStartScale = 0.1f;
constexpr float kBurstScale = 2.0f;
constexpr float kEmblemScale = 0.8f;

constexpr const char* kShade = style::kBlackoutPicture;
constexpr char kWhite[] = "UI/bg_white_out.png";

}  // namespace

SpecialUnitOpening::SpecialUnitOpening() = default;

SpecialUnitOpening::~SpecialUnitOpening() {
    // Whatever is still playing ends here, with the overlay leaving the scene.
    if (!overlayNode) return;
    // Cleaning up the children first ends their chains, so an interrupted cut-in cannot start the
    // hero music later.
    overlayNode->removeAllChildrenWithCleanup(true);
    overlayNode->removeFromParent();
}

// A repeated call keeps the existing node and reports success.
bool SpecialUnitOpening::init() {
    if (overlayNode) return true;
    overlayNode = tg::Node::create();
    return overlayNode != nullptr;
}

void SpecialUnitOpening::startOpening(int type) { superHero(type); }

// Callers run an action on the result without checking it, so an empty sprite replaces a missing
// picture. Each layer starts invisible and its chain must raise the opacity. `k` is the stacking
// order: the burst (4) and the emblem (5) lie above the white (3).
tg::Sprite* SpecialUnitOpening::addLayer(const std::string& picture, int k, float scale) {
    tg::RefPtr<tg::Sprite> sprite = tg::Sprite::create(picture);
    if (!sprite) sprite = tg::Sprite::create();  // missing: nothing shows, the timing stays
    sprite->setPosition(Util::POINT_CENTER);
    sprite->setScale(scale);
    sprite->setOpacity(0);
    overlayNode->addChild(sprite, Util::LAYER_BG + k);
    return sprite.get();
}

void SpecialUnitOpening::superHero(int type) {
    if (!overlayNode) {
        tg::log::error("SpecialUnitOpening: startOpening before init; nothing shown");
        return;
    }
    // Tested before anything is cleared, so another type leaves a running cut-in and
    // openingUseTime as they are.
    if (type != kSuperHero) return;
    // A cut-in still playing gives way to the new one.
    overlayNode->removeAllChildrenWithCleanup(true);
    // Comes before the new chains, which play their own sounds later.
    AudioManager::stopAllSounds();

    addLayer(kShade, 0, 1.0f)->runAction(tg::FadeIn::create(kShadeIn));

    addLayer(hero::kFolder + "SH_cutin01.png", 1, 1.0f)
        ->runAction(tg::Sequence::create({
            tg::DelayTime::create(kCutinStart),
            hero::becomeOpaque(),
            hero::frames(hero::numbered("SH_cutin", 1, 4), kCutinFrame),
            tg::CallFunc::create([] { AudioManager::playEff(SoundFile::SFX_HERO_TRANSFORM); }),
            tg::DelayTime::create(kCutinHold),
            tg::Hide::create(),
        }));

    addLayer(kWhite, 3, 1.0f)
        ->runAction(tg::Sequence::create({
            // Fully white at 1.5 + 0.5 = 2.0 s, held until 2.2 s and gone at 2.7 s.
            tg::DelayTime::create(kWhiteStart),
            tg::FadeIn::create(kWhiteIn),
            tg::DelayTime::create(kWhiteHold),
            tg::FadeOut::create(kWhiteOut),
        }));

    addLayer(hero::kFolder + "SH_hit_effect01.png", 4, kStartScale)
        ->runAction(tg::Sequence::create({
            // Starts at 1.8 s, when the white below it is at 0.3 / 0.5 = 60% of its fade-in, and
            // grows from 0.1 to 2.0.
            tg::DelayTime::create(kBurstStart),
            hero::becomeOpaque(),
            tg::EaseExponentialInOut::create(tg::ScaleTo::create(kBurstGrow, kBurstScale)),
        }));

    addLayer(hero::kFolder + "SH_cutin05.png", 5, kStartScale)
        ->runAction(tg::Sequence::create({
            // Same start and growth time as the burst, so both swell together, but this one ends
            // at scale 0.8. Its growth is over at about 1.8 + 1.5 = 3.3 s, after the white has
            // gone, so clearing the overlay then cuts no other chain short.
            tg::DelayTime::create(kBurstStart),
            hero::becomeOpaque(),
            tg::CallFunc::create([] {
                // The battle music stops as the emblem appears, leaving the appearance sound alone
                // until the loop starts.
                AudioManager::stopBGM();
                AudioManager::playEff(SoundFile::SFX_HERO_APPEAR);
            }),
            tg::EaseExponentialInOut::create(tg::ScaleTo::create(kBurstGrow, kEmblemScale)),
            // The last step clears the overlay, this sprite and its own chain with it.
            tg::CallFuncN::create([](tg::Node* emblem) {
                // Stops whatever music may have begun while the emblem grew, so the loop does not
                // start over it.
                AudioManager::stopBGM();
                AudioManager::playBGM(SoundFile::BGM_SUPER_HERO_LOOP, true);
                if (tg::Node* overlay = emblem->getParent()) overlay->removeAllChildrenWithCleanup(true);
            }),
        }));

    // A fixed length, not a sum of the delays above. Whoever changes those must check that this
    // still covers them.
    openingUseTime = kHeroOpeningSeconds;
}
