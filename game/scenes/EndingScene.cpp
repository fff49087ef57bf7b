/*
 * Builds a timed story layer from the base class's parts and adds its own picture schedule, music
 * and way out. init starts the music and gives each picture a sequence of its own, so the pictures
 * keep time by their waits and not by one another. Leaving passes a gate, tears the layer down and
 * returns to the scene below, asking it to restart its music.
 */
#include "game/scenes/EndingScene.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleEvents.h"
#include "game/core/AppDelegate.h"
#include "game/core/AudioManager.h"
#include "game/core/DeviceAndTutorial.h"
#include "game/core/GameLanguage.h"
#include "game/core/Saturate.h"
#include "game/core/SaveRecord.h"
#include "game/core/SoundFiles.h"
#include "game/services/CommonFunction.h"

tg::RefPtr<tg::Scene> EndingScene::scene(BattleEvents* battle) {
    tg::RefPtr<tg::Scene> scene = tg::Scene::create();
    if (tg::RefPtr<EndingScene> layer = create()) {
        // Set only after create() has run init(), so init() must not use battle.
        layer->battle = battle;
        scene->addChild(layer);
    }
    return scene;
}

tg::RefPtr<EndingScene> EndingScene::create() { return tg::createWithInit<EndingScene>(); }

bool EndingScene::init() {
    if (!tg::Layer::init()) return false;
    CommonFunction::getInstance()->hideWebViewIconAds();
    // The subtraction saturates, so an extreme stored start time can't overflow.
    const int64_t war = saturatingSub(tg::clock::now(), game().firstStartTime);
    setDesc(endingLines(GameLanguage::isJapanese(), war));
    AudioManager::stopBGM();
    AudioManager::preloadBGM(SoundFile::BGM_ENDING);
    AudioManager::playBGM(SoundFile::BGM_ENDING, false);
    // Must come before timePictures, which skips empty picture slots and would schedule nothing
    // for them.
    addPictures("Ending");
    timePictures();
    createTxtLabel();
    showPage();
    addSkipButton();
    return true;
}

void EndingScene::timePictures() {
    using namespace tg;
    for (int i = 0; i < kPages; ++i) {
        Sprite* picture = storyImages[size_t(i)];
        if (!picture) continue;
        // Pages count from 1 here, while storyImages counts from 0.
        const int k = i + 1;
        if (k == 3) {
            // Picture 3 vanishes at once instead of fading, 18.9 s + the fade + 9 s after the
            // start, to make way for the abrupt picture 4.
            picture->runAction(Sequence::create({DelayTime::create(kCalmWait), FadeIn::create(kFadeSeconds),
                                                 DelayTime::create(kCalmStay),
                                                 CallFunc::create([picture] { picture->setOpacity(0); })}));
        } else if (k == 4) {
            // Picture and music change in one callback, so they can't drift apart. The fade-out
            // starts at 28.2 + 7.5 = 35.7 s.
            picture->runAction(Sequence::create({DelayTime::create(kThreatWait), CallFunc::create([this, picture] {
                                                     picture->setOpacity(255);
                                                     cutTheMusic();
                                                 }),
                                                 DelayTime::create(kThreatStay), FadeOut::create(kFadeSeconds)}));
        } else {
            // The other pictures follow the page rhythm: picture 1 starts at 0.3 s, picture 2 one
            // page length later.
            const float wait = float(k - 1) * kPageSeconds + kFirstPictureWait;
            picture->runAction(Sequence::create({DelayTime::create(wait), FadeIn::create(kFadeSeconds),
                                                 DelayTime::create(kPictureStay), FadeOut::create(kFadeSeconds)}));
        }
    }
}

// From peace to the new threat.
void EndingScene::cutTheMusic() {
    AudioManager::stopBGM();
    AudioManager::playBGM(SoundFile::BGM_DISC_SCRATCH, false);
}

void EndingScene::SkipBtnCallback(tg::Ref* /*sender*/) {
    // gotoMain has no guard of its own, so a second call must be stopped here, or it would pop
    // another scene.
    if (beginLeaving()) gotoMain();
}

void EndingScene::gotoMain() {
    AudioManager::stopBGM();
    removeAllChildrenWithCleanup(true);
    // These pointed at children just removed; clearing them leaves nothing dangling.
    storyImages = {};
    upperLabel = lowerLabel = nullptr;
    skipButton = nullptr;
    if (battle) battle->musicRestart = true;
    tg::Director::getInstance()->popScene();
    // init hid the ads on every device, but they return on phones alone.
    if (!isTablet()) CommonFunction::getInstance()->showWebViewIconAds();
}
