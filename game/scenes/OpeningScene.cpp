/*
 * Builds the opening story or, once it has been played, only schedules the jump to the battle.
 * init() sets the text and loads the pictures before it makes the labels and skip button, which
 * take their font size and place from them. After that the inherited page turns drive the
 * narration, while the pictures run on their own timers from the same start. A skip and the end of
 * the last page both go through SkipBtnCallback to gotoMain.
 */
#include "game/scenes/OpeningScene.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameLanguage.h"
#include "game/core/SaveKeys.h"
#include "game/core/SoundFiles.h"
#include "game/scenes/BattleSceneFactory.h"

tg::RefPtr<tg::Scene> OpeningScene::scene() {
    tg::RefPtr<tg::Scene> scene = tg::Scene::create();
    if (tg::RefPtr<OpeningScene> layer = create()) scene->addChild(layer);
    return scene;
}

tg::RefPtr<OpeningScene> OpeningScene::create() { return tg::createWithInit<OpeningScene>(); }

bool OpeningScene::init() {
    if (!tg::Layer::init()) return false;
    if (DataManager::loadData(SaveKey::OPENING_PLAYED, false)) {
        // On the first frame, so that the replacement follows the one that shows this scene.
        skipped = true;
        runAction(tg::CallFunc::create([this] { gotoMain(); }));
        return true;
    }
    AudioManager::playBGM(SoundFile::BGM_OPENING, false);
    setDesc(openingLines(GameLanguage::isJapanese()));
    addPictures("Opening");
    timePictures();
    createTxtLabel();
    showPage();
    addSkipButton();
    return true;
}

void OpeningScene::timePictures() {
    for (int i = 0; i < kPages; ++i) {
        tg::Sprite* picture = storyImages[size_t(i)];
        if (!picture) continue;
        // Page i starts at i * 9.3 s, so picture 1 waits 9.6 s and is gone at 18.6 s. The last one
        // starts at 36 s, while picture 3 is still fading out (35.7 to 37.2 s), and ends at 45 s.
        const float wait = i == kPages - 1 ? kLastPictureWait : float(i) * kPageSeconds + kFirstPictureWait;
        picture->runAction(tg::Sequence::create({tg::DelayTime::create(wait), tg::FadeIn::create(kFadeSeconds),
                                                 tg::DelayTime::create(kPictureStay),
                                                 tg::FadeOut::create(kFadeSeconds)}));
    }
}

float OpeningScene::upperWaitFor(int pageIndex) const {
    // The last page lasts 0.3 + 1.5 + 4.5 + 1.5 = 7.8 s, from 37.2 s to 45 s, and so ends with its
    // picture.
    return pageIndex == kPages - 1 ? kLastPageUpperWait : kUpperWait;
}

float OpeningScene::lowerWaitFor(int pageIndex) const {
    return pageIndex == kPages - 1 ? kLastPageLowerWait : kLowerWait;
}

void OpeningScene::SkipBtnCallback(tg::Ref* /*sender*/) {
    if (!beginLeaving()) return;
    gotoMain();
    DataManager::saveData(SaveKey::OPENING_PLAYED, true);  // durable when it returns
    AudioManager::stopBGM();
}

void OpeningScene::gotoMain() {
    removeAllChildrenWithCleanup(true);
    // These raw pointers do not own the children removed above, so they must not outlive them.
    storyImages = {};
    upperLabel = lowerLabel = nullptr;
    skipButton = nullptr;
    tg::Director::getInstance()->replaceScene(battleScene());
}
