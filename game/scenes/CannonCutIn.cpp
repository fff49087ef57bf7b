/*
 * Plays a timed overlay as three sequences that start together on separate sprites under one
 * hidden group. init builds the sprites once; each Fire makes them transparent again and starts
 * the keys, title and main picture anew. The keys' sequence alone reports to the battle: it ends
 * the request, hides the group and later sets the shake. Fire needs a successful init, since it
 * works on the group made there.
 */
#include "game/scenes/CannonCutIn.h"

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleState.h"
#include "game/core/AppDelegate.h"
#include "game/core/AudioManager.h"
#include "game/core/SaveRecord.h"
#include "game/core/SoundFiles.h"
#include "game/core/Util.h"
#include "game/ui/Style.h"

namespace {

constexpr const char* kBlackout = style::kBlackoutPicture;
constexpr char kLockMain[] = "effects/cannon_cut_in/lock_main.png";
constexpr char kLockTitle[] = "effects/cannon_cut_in/lock_title.png";
constexpr char kReadyMain[] = "effects/cannon_cut_in/ready_main.png";
constexpr char kReadyTitle[] = "effects/cannon_cut_in/ready_title.png";
constexpr float kPictureWidth = 768;  // the cut-in pictures span the visible width
constexpr float kTitleTurn = 0.1f;
constexpr float kTitleHold = 0.9f;
constexpr float kMainShrink = 0.2f;
// An absolute scale, not a share of `scale`: at scale 0.5 the picture shrinks to a fifth of its
// shown size.
constexpr float kMainSmall = 0.1f;
constexpr float kMainHold = 0.7f;
constexpr float kKeysBeforeFrames = 0.1f;

}  // namespace

CannonCutIn::CannonCutIn(BattleState& battle) : battle(battle) {}

CannonCutIn::~CannonCutIn() {
    // The sequences' callbacks hold this object's pointer, so the group must not stay behind in
    // the scene that shows it.
    if (root) root->removeFromParent();
}

const char* CannonCutIn::keyFrame(int n) {
    // Built on the first call and kept for good, so the returned pointers stay valid. Frame 7 ends
    // in "keys0007.png", frame 19 in "keys0019.png"; numbers outside the range give an empty name.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (int i = 1; i <= kKeyFrames; ++i) {
            char name[96];
            std::snprintf(name, sizeof name, "effects/cannon_cut_in/Key_zip_in_animation/cannon_cutin_keys00%d%d.png",
                          i / 10, i % 10);
            list.emplace_back(name);
        }
        return list;
    }();
    if (n < 1 || n > kKeyFrames) return "";
    return names[size_t(n - 1)].c_str();
}

bool CannonCutIn::init() {
    root = tg::Node::create();
    if (!root) return false;
    root->setVisible(false);
    scale = Util::POINT_SCREEN.x / kPictureWidth;
    const tg::Vec2 centre = Util::POINT_CENTER;
    // The returned pointers are plain views: root owns the sprites. A picture that can't be made
    // leaves its pointer null, and later steps check for that.
    auto add = [this](const char* file, float s, tg::Vec2 at) -> tg::Sprite* {
        auto sprite = tg::Sprite::create(file);
        if (!sprite) return nullptr;
        sprite->setScale(s);
        sprite->setPosition(at);
        root->addChild(sprite);
        return sprite.get();
    };
    blackout = add(kBlackout, 1, centre);
    keys = add(keyFrame(1), scale, centre);
    mainPicture = add(kLockMain, scale, centre);
    const float mainHalf = mainPicture ? mainPicture->getContentSize().height * scale / 2 : 0;
    title = add(kLockTitle, scale, centre);
    // The title's lower edge touches the main picture's upper edge. At scale 0.5, a main picture
    // 400 high and a title 100 high put the title's centre 100 + 25 = 125 above the middle.
    if (title) title->setPositionY(centre.y + mainHalf + title->getContentSize().height * scale / 2);
    // The blackout is left out: it has no fade and shows whenever root is visible.
    for (tg::Sprite* s : {keys, title, mainPicture})
        if (s) s->setOpacity(0);
    return true;
}

void CannonCutIn::Fire(std::function<void()> keysDone) {
    tg::log::info("TitleScene: cannon cut-in");
    AudioManager::playEff(SoundFile::SFX_CANNON_READY_CUTIN);
    root->setVisible(true);
    // An earlier run may still be going, its pending shake included; stopping it keeps two
    // sequences from driving one sprite.
    for (tg::Sprite* s : {keys, title, mainPicture}) {
        if (!s) continue;
        s->stopAllActions();
        s->setOpacity(0);
    }
    playKeys(std::move(keysDone));
    playTitle();
    playMain();
}

void CannonCutIn::playKeys(std::function<void()> keysDone) {
    auto finish = [this, keysDone = std::move(keysDone)] {
        // The battle's flag and the group are settled before keysDone runs, so the callback
        // already sees the cut-in as over.
        battle.cannonFireRequested = false;
        root->setVisible(false);
        if (keysDone) keysDone();
    };
    // The level is read when the shot lands, not when the cut-in starts: index 1 shakes for 0.2 s,
    // index 2 for 1.2 s.
    auto shake = [this] { battle.screenShakeTime = game().baseCount[0] < 2 ? kShakeSmall : kShakeLarge; };
    std::vector<std::string> frames;
    for (int i = 1; i <= kKeyFrames; ++i) frames.emplace_back(keyFrame(i));
    tg::RefPtr<tg::FiniteTimeAction> animation;
    if (auto frames19 = tg::Animation::createWithFileNames(frames, kKeyFrame)) animation = tg::Animate::create(frames19);
    else animation = tg::DelayTime::create(kKeyFrame * kKeyFrames);  // pictures missing: same timing
    // Without the keys sprite the group itself runs the sequence, so the battle still gets its
    // callbacks.
    tg::Node* runner = keys ? static_cast<tg::Node*>(keys) : root.get();
    if (keys) keys->setSpriteFrame(keyFrame(1));
    // finish comes at 0.3 + 0.1 + 19 × 0.05 + 0.3 = 1.65 s. The sequence then goes on behind the
    // hidden group; the cannon's delay is read here, at the start, so a delay of 1 s puts the
    // shake at 3.25 s.
    runner->runAction(tg::Sequence::create({tg::FadeIn::create(kFade), tg::DelayTime::create(kKeysBeforeFrames), animation,
                                            tg::FadeOut::create(kFade), tg::CallFunc::create(finish),
                                            tg::DelayTime::create(battle.cannonFireDelay + kShotWait),
                                            tg::CallFunc::create(shake)}));
}

void CannonCutIn::playTitle() {
    if (!title) return;
    title->setSpriteFrame(kLockTitle);
    title->runAction(tg::Sequence::create({tg::FadeIn::create(kFade), tg::DelayTime::create(kTitleTurn),
                                           tg::CallFunc::create([this] { title->setSpriteFrame(kReadyTitle); }),
                                           tg::DelayTime::create(kTitleHold), tg::FadeOut::create(kFade)}));
}

void CannonCutIn::playMain() {
    if (!mainPicture) return;
    mainPicture->setSpriteFrame(kLockMain);
    // A run stopped in mid-shrink would otherwise leave its smaller scale behind.
    mainPicture->setScale(scale);
    // The picture changes at its smallest, 0.5 s in, which masks the swap. The whole takes 1.7 s,
    // so the group is hidden 0.05 s before this fade ends.
    mainPicture->runAction(tg::Sequence::create(
        {tg::FadeIn::create(kFade), tg::ScaleTo::create(kMainShrink, kMainSmall),
         tg::CallFunc::create([this] { mainPicture->setSpriteFrame(kReadyMain); }), tg::ScaleTo::create(kMainShrink, scale),
         tg::DelayTime::create(kMainHold), tg::FadeOut::create(kFade)}));
}
