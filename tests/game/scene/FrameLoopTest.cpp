// The battle screen's frame on the headless game: the cut-in starts once per request and
// ends in the shake, the periodic save waits five seconds, morale climbs to 150 and not
// during the tutorial, the loading overlay holds the field for 5 s, the warning display,
// the share reward and the music steps.
#include "tests/support/TitleSceneFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/platform/Audio.h"
#include "game/core/AppDelegate.h"
#include "game/core/AudioManager.h"
#include "game/core/GameLanguage.h"
#include "game/core/SoundFiles.h"
#include "game/scenes/CannonCutIn.h"

namespace screentest {
namespace {

class FrameLoopTest : public TitleSceneTest {
protected:
    static int storedMorale() { return DataManager::loadData(SaveKey::MY_MORALE_SPEED, -1); }
    bool shows(const tg::Sprite* sprite, const char* file) {
        auto expected = tg::Sprite::create(file);
        return sprite && expected && sprite->getTexture() == expected->getTexture();
    }
};

// A request while the cut-in runs starts nothing; the request is cleared when the keys
// have faded, and the shot's shake follows the cannon's opening delay + 0.6 s.
TEST_F(FrameLoopTest, OneCutInPerRequestThenTheShake) {
    start();
    BattleState& state = battle();
    state.cannonFireDelay = 0.5f;
    state.cannonFireRequested = true;
    frame();
    EXPECT_TRUE(title->isFiring());
    EXPECT_EQ(logs.count("cannon cut-in"), 1);
    runSeconds(1.0f);  // the flag is still set while the keys turn
    EXPECT_TRUE(state.cannonFireRequested);
    EXPECT_TRUE(title->getCutIn()->getRoot()->isVisible());
    EXPECT_EQ(logs.count("cannon cut-in"), 1);
    runSeconds(0.7f);  // 0.3 + 0.1 + 19 × 0.05 + 0.3 = 1.65 s
    EXPECT_FALSE(title->isFiring());
    EXPECT_FALSE(state.cannonFireRequested);
    EXPECT_FALSE(title->getCutIn()->getRoot()->isVisible());
    EXPECT_FLOAT_EQ(state.screenShakeTime, 0);
    runSeconds(1.1f);  // 0.5 + 0.6 after the keys
    EXPECT_GT(state.screenShakeTime, 0);
    EXPECT_LE(state.screenShakeTime, CannonCutIn::kShakeSmall);  // mother base level index below 2
    frame();
    EXPECT_NE(camera().getContentLayer()->getPosition(), tg::Vec2(0, 0));
    runSeconds(0.3f);
    EXPECT_EQ(camera().getContentLayer()->getPosition(), tg::Vec2(0, 0));
    // A new request after the cut-in plays it again.
    state.cannonFireRequested = true;
    frame();
    EXPECT_EQ(logs.count("cannon cut-in"), 2);
}

TEST_F(FrameLoopTest, TheLargerCannonsShakeLonger) {
    game().baseCount[0] = 2;
    start();
    battle().cannonFireRequested = true;
    runSeconds(1.65f + 0.6f + 0.05f);
    EXPECT_GT(battle().screenShakeTime, CannonCutIn::kShakeSmall);
}

TEST_F(FrameLoopTest, FirstPeriodicSaveAfterFiveSecondsNotInTheFirstFrame) {
    setBases(1, 10);
    start();
    EXPECT_EQ(DataManager::loadInt64(SaveKey::DATA_SAVE_TOTAL_SCORE, -1), -1);
    runSeconds(4.9f);
    EXPECT_EQ(DataManager::loadInt64(SaveKey::DATA_SAVE_TOTAL_SCORE, -1), -1);
    boss().setBossHp(12);
    runSeconds(0.2f);
    EXPECT_GT(DataManager::loadInt64(SaveKey::DATA_SAVE_TOTAL_SCORE, -1), 0);
    EXPECT_EQ(DataManager::loadInt64(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, 1), -1), boss().NowBossHp());
    EXPECT_GT(title->getSaveTimer(), 4.8f);
}

TEST_F(FrameLoopTest, MoraleClimbsTo150AndStays) {
    DataManager::saveData(SaveKey::MY_MORALE_SPEED, 148);
    start();
    EXPECT_EQ(game().morale, 149);  // the build's own tick
    runSeconds(5.9f);
    EXPECT_EQ(game().morale, 149);
    runSeconds(0.2f);
    EXPECT_EQ(game().morale, 150);
    EXPECT_EQ(storedMorale(), 150);
    EXPECT_TRUE(shows(title->getMoraleMultiplier(), "UI/morale_15x.png"));
    EXPECT_FLOAT_EQ(title->getMoraleBar()->getPercentage(), 100);
    EXPECT_EQ(title->getAttackLabel()->getColor(), tg::Color3B(255, 252, 166));
    runSeconds(20);
    EXPECT_EQ(game().morale, 150);
}

TEST_F(FrameLoopTest, NoMoraleDuringTheTutorialButTheDisplayRefreshes) {
    DataManager::saveData(SaveKey::MY_MORALE_SPEED, 98);
    start();
    EXPECT_EQ(game().morale, 99);
    setTutorialStatus(toInt(TutorialStatus::CannonIntro));
    game().morale = 131;  // the display follows the record at the next tick
    runSeconds(13);
    EXPECT_EQ(game().morale, 131);
    EXPECT_EQ(storedMorale(), 99);
    EXPECT_TRUE(shows(title->getMoraleMultiplier(), "UI/morale_13x.png"));
    EXPECT_EQ(title->getAttackLabel()->getColor(), tg::Color3B(65, 181, 255));
}

TEST_F(FrameLoopTest, LoadingHoldsTheFieldForFiveSecondsWithRunningDots) {
    startLoading();
    EXPECT_TRUE(title->isLoading());
    EXPECT_TRUE(modal().isHeld());
    ASSERT_NE(title->getLoadingLabel(), nullptr);
    const std::string base = "Connecting to Central Command Interface";
    EXPECT_EQ(title->getLoadingLabel()->getString(), base + "......");
    const int iconAdsBefore = bridge->iconAdsShown;
    std::vector<size_t> dots;
    for (int i = 0; i < 6; ++i) {
        runSeconds(0.2f);
        dots.push_back(title->getLoadingLabel()->getString().size() - base.size());
    }
    EXPECT_EQ(dots, (std::vector<size_t>{2, 3, 4, 5, 6, 1}));
    EXPECT_FALSE(camera().getScrollView()->isTouchEnabled());
    runSeconds(3.9f);
    EXPECT_FALSE(title->isLoading());
    EXPECT_FALSE(modal().isHeld());
    EXPECT_EQ(title->getLoadingLabel(), nullptr);
    frame();
    EXPECT_TRUE(camera().getScrollView()->isTouchEnabled());
    EXPECT_EQ(bridge->iconAdsShown, iconAdsBefore + 1);  // phones: the icon ads once loading is over
}

// The connecting label stands 110 right of the splash's centre where it fits on the screen; the
// English one is too wide for that on a phone and a tablet alike, and is centred instead.
TEST_F(FrameLoopTest, LoadingLabelStaysOnTheScreenCentredWhenItCannotStandRightOfCentre) {
    struct Screen {
        const char* name;
        float width, height;
        tg::ResolutionPolicy policy;
    };
    for (const Screen& s : {Screen{"phone", 720, 1280, tg::ResolutionPolicy::FixedWidth},
                            Screen{"tablet", 1536, 2048, tg::ResolutionPolicy::FixedHeight}}) {
        SCOPED_TRACE(s.name);
        tg::Director::getInstance()->setDesignResolutionSize(640, 960, s.policy);
        tg::Director::getInstance()->setFrameSize(s.width, s.height);
        Util::init();
        startLoading();
        const tg::Label* label = title->getLoadingLabel();
        ASSERT_NE(label, nullptr);
        const float left = label->getPositionX();
        const float width = label->getContentSize().width * label->getScaleX();
        const float screen = Util::POINT_SCREEN.x;
        EXPECT_GE(left, 12 - 0.01f);
        EXPECT_LE(left + width, screen - 12 + 0.01f);
        const float designLeft = Util::POINT_CENTER.x + 110 - width / 2;
        if (designLeft + width > screen - 12) EXPECT_NEAR(left + width / 2, screen / 2, 0.01f);
        else EXPECT_FLOAT_EQ(left, designLeft);
        scene.reset();
    }
}

TEST_F(FrameLoopTest, WarningShowsTheGlowsAndTheFocusButtonAndEnablingTwiceRestartsNothing) {
    start();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(title->getWarningGlow(i)->isVisible());
    EXPECT_FALSE(title->getFocusButton()->isVisible());
    EXPECT_TRUE(title->getTopButton()->isVisible());
    battle().warningActive = true;
    frame();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(title->getWarningGlow(i)->isVisible());
    EXPECT_TRUE(title->getFocusButton()->isVisible());
    EXPECT_FALSE(title->getTopButton()->isVisible());  // it stands under the focus button
    runSeconds(0.5f);
    const uint8_t halfWay = title->getWarningGlow(0)->getOpacity();
    EXPECT_LT(halfWay, 120);
    title->setWarningEnable(true);
    frame();
    EXPECT_LT(title->getWarningGlow(0)->getOpacity(), halfWay);  // still fading, not restarted
    runSeconds(1.0f);
    EXPECT_GT(title->getWarningGlow(0)->getOpacity(), halfWay);  // and back
    battle().warningActive = false;
    frame();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(title->getWarningGlow(i)->isVisible());
    EXPECT_FALSE(title->getFocusButton()->isVisible());
}

// A share counts only while the cooldown is over; one reported during it is spent.
TEST_F(FrameLoopTest, ShareRewardOncePerHour) {
    setBases(1, 10);
    start();
    frame();
    ASSERT_FLOAT_EQ(title->getShareCountdown(), 0);
    EXPECT_TRUE(title->getScreenshotBonusSign()->isVisible());
    const int64_t before = game().score;
    bridge->shareDone = true;
    frame();
    const int64_t reward = game().score - before;
    EXPECT_GE(reward, 11 * 10 * 100);  // a hundred seconds of income (11 a second)
    EXPECT_FLOAT_EQ(title->getShareCountdown(), TitleScene::kShareCooldown);
    EXPECT_FLOAT_EQ(DataManager::loadData(SaveKey::SCREEN_CAPTURE_COURT, 0.0f), 3600);
    frame();
    EXPECT_FALSE(title->getScreenshotBonusSign()->isVisible());
    // Stored once a second, not every frame.
    EXPECT_FLOAT_EQ(DataManager::loadData(SaveKey::SCREEN_CAPTURE_COURT, 0.0f), 3600);
    runSeconds(0.5f);
    EXPECT_FLOAT_EQ(DataManager::loadData(SaveKey::SCREEN_CAPTURE_COURT, 0.0f), 3600);
    runSeconds(0.5f);
    EXPECT_NEAR(DataManager::loadData(SaveKey::SCREEN_CAPTURE_COURT, 0.0f), title->getShareCountdown(), 2 * kFrame);

    const int64_t later = game().score;
    bridge->shareDone = true;
    frame();
    EXPECT_FALSE(bridge->shareDone);  // asked and spent
    EXPECT_LT(game().score - later, reward / 10);
    EXPECT_LT(title->getShareCountdown(), TitleScene::kShareCooldown - kFrame);
}

TEST_F(FrameLoopTest, WithSoundOffTheLoopIsMarkedStartedOnce) {
    tg::Audio::getInstance().stopBackgroundMusic();  // nothing left from an earlier test
    AudioManager::saveSoundSettings(false);
    start();
    EXPECT_TRUE(title->isLoopMusicStarted());
    title->restartBattleMusic();
    frame();
    EXPECT_FALSE(battle().events.musicRestart);
    frame();
    EXPECT_TRUE(title->isLoopMusicStarted());
}

// The mother base alone gives an attack of 1: enough with one band open (level 0), not
// with three (level 100, so up to 20 is under-powered).
TEST_F(FrameLoopTest, UnderPoweredSignFollowsTheOpenedBands) {
    struct Case {
        int opened;
        bool shown;
    };
    for (const Case c : {Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.opened);
        TearDown();
        SetUp();
        setOpenedCategories(c.opened);
        start();
        runSeconds(0.2f);
        EXPECT_EQ(game().battlePower, 1);
        EXPECT_EQ(title->getUnderPoweredSign()->isVisible(), c.shown);
    }
}

TEST_F(FrameLoopTest, ScoreAndAttackLabelsFollowTheRecord) {
    start();
    game().score = 12'345'678;
    game().battlePower = 1000;
    game().morale = 125;
    frame();
    EXPECT_EQ(title->getScoreLabel()->getString(), "1,234,567");
    EXPECT_EQ(title->getAttackLabel()->getString(), "1,200");
    EXPECT_NEAR(title->getPtsLabel()->getBoundingBox().minX(), title->getScoreLabel()->getBoundingBox().maxX() + 10, 0.01f);
}

// The caption is the one text the band panels use too, in both languages.
TEST_F(FrameLoopTest, TheAttackCaptionIsOneTextInBothLanguages) {
    for (const int language : {GameLanguage::kEnglish, GameLanguage::kJapanese}) {
        SCOPED_TRACE(language);
        TearDown();
        SetUp();
        if (language == GameLanguage::kJapanese) useJapanese();
        start();
        ASSERT_NE(title->getAttackCaption(), nullptr);
        EXPECT_EQ(title->getAttackCaption()->getString(), "ATTACK POWER:");
        EXPECT_GT(title->getAttackCaption()->getContentSize().width, 0);
    }
}

TEST_F(FrameLoopTest, AFreshGameStaysInTheTutorial) {
    setTutorialStatus(toInt(TutorialStatus::Welcome));
    start();
    EXPECT_EQ(tutorialStatus(), toInt(TutorialStatus::Welcome));
    EXPECT_FALSE(logs.contains("tutorial: status"));
}

// Two buttons before one frame (the missiles, then the mother base's level-up): the window
// offers what was asked for last, and once closed it stays closed, the request spent.
TEST_F(FrameLoopTest, TheFramesLastDialogRequestOpensTheWindowOnce) {
    start();
    MainLayer* mother = manager().getMotherBase();
    mother->AutoDefenseBtnCallback();
    mother->UpgradeBtnCallback();
    frame();
    ASSERT_TRUE(dialog().isOpen());
    EXPECT_EQ(dialog().offer().kind, catalogue::OfferKind::MotherLevel);
    dialog().hide();
    runSeconds(1);
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_FALSE(modal().isHeld());
}

// Back in the foreground the battle music starts again from its opening track, on the
// screen's next frame; a screen gone leaves nothing behind for the next return to call.
TEST_F(FrameLoopTest, BackInTheForegroundTheBattleMusicStartsAgain) {
    start();
    tg::Audio& audio = tg::Audio::getInstance();
    AppDelegate::getInstance()->applicationWillEnterForeground();
    audio.resetStats();
    frame();
    EXPECT_EQ(audio.stats().musicPlays, 1);
    EXPECT_EQ(audio.stats().currentMusic, SoundFile::BGM_BATTLE_START);
    EXPECT_FALSE(battle().events.musicRestart);

    tg::Director::getInstance()->replaceScene(tg::Scene::create());
    frame();
    title = nullptr;
    scene.reset();  // the battle screen is destroyed here
    audio.resetStats();
    AppDelegate::getInstance()->applicationWillEnterForeground();
    frame();
    EXPECT_EQ(audio.stats().musicPlays, 0);
}

}  // namespace
}  // namespace screentest
