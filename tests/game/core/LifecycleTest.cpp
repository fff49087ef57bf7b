// The launch sequence and the background / foreground moves of the application delegate.
#include <algorithm>
#include <filesystem>

#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/SoundFiles.h"
#include "game/core/Util.h"
#include "game/scenes/SplashScene.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/Heart.h"
#include "game/services/Services.h"
#include "tests/game/core/CoreTestSupport.h"

using coretest::CoreTest;
using coretest::kFixedNow;
using coretest::storeContents;
using Strings = std::vector<std::string>;

namespace {

// Runs the application delegate against a host bridge and an audio layer that record their calls,
// then compares whole call lists, so a missing, extra or reordered step fails. A launch sets up
// the screen, starts the services, preloads sound and runs the splash; later tests send the same
// delegate to the background and back. What holds in the middle of a move is checked from
// bridge->onCall, hooked to one known host call. The director, store, audio and bridge outlive a
// loop pass, so tests that loop over cases reset the ones they compare.
class Lifecycle : public CoreTest {
protected:
    std::vector<tg::AudioCall> audioCalls() const { return tg::Audio::getInstance().calls(); }
    // Joins each call into one string, "op path", or the bare op when there is no path, so that
    // order and arguments can be compared in a single list check.
    static std::vector<std::string> ops(const std::vector<tg::AudioCall>& calls) {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.op + (c.path.empty() ? "" : " " + c.path));
        return out;
    }
};

// The start-up calls are split in two because the host features that depend on the language fall
// around the split. The order counts: both lists are compared as whole vectors.
const Strings kHostStartUp = {
    "initLeaderboard(pg-key,1)",
    "initWebView",
    "initGameShare",
    "setGameShareInfo(Title,Desc,https://share.test/x,Icon@2x.png)",
    "initAidSDK(aid-1)",
    "initAppExTrade(7,trade-key)",
    "getApplicationLanguage",
};
// Follows the language question and anything it switches on. A new host call made on every start
// belongs in one of these two lists, at the place where it is made.
const Strings kHostStartUpTail = {
    "initFacebook(false)", "initAdfurikun", "initAdfurikunbanner(banner-1)", "initWebViewIconAds",
    "hideWebViewIconAds",  "initNendInterstitial(nend-key,spot-1)",
};

TEST_F(Lifecycle, LaunchSequence) {
    struct Case {
        bool tablet;
        tg::ResolutionPolicy policy;
    };
    for (const Case& c : {Case{false, tg::ResolutionPolicy::FixedWidth}, Case{true, tg::ResolutionPolicy::FixedHeight}}) {
        SCOPED_TRACE(c.tablet ? "tablet" : "phone");
        // Without these resets the tablet pass would also find the phone pass's host and audio
        // calls, and both full-list comparisons below would fail.
        tg::Director::resetForTests();
        tg::Audio::getInstance().resetStats();
        bridge->calls.clear();
        bridge->tablet = c.tablet;
        auto* director = tg::Director::getInstance();
        // A value the launch does not use, so the 1/60 found afterwards must have been set by the
        // launch itself.
        director->setAnimationInterval(0.5);
        director->setFrameSize(1080, 1920);  // a 9:16 screen

        AppDelegate app;
        EXPECT_EQ(AppDelegate::getInstance(), &app);
        EXPECT_TRUE(app.applicationDidFinishLaunching());

        // The design size is the same on both devices; only the policy differs, and with it the
        // side that gives way.
        EXPECT_EQ(director->getWinSize(), tg::Size(640, 960));
        EXPECT_EQ(director->getResolutionPolicy(), c.policy);
        EXPECT_EQ(tg::FileUtils::getInstance().getSearchPaths(), Strings{"hd"});
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);

        // Phone: the whole width shows and the height follows the aspect; tablet the reverse.
        // The visible area starts at (0, 0), so POINT_SCREEN is its extent.
        if (c.tablet) {
            // The height stays at 960 and the width follows the frame: 960 * 1080 / 1920 = 540.
            EXPECT_FLOAT_EQ(Util::POINT_SCREEN.y, 960);
            EXPECT_FLOAT_EQ(Util::POINT_SCREEN.x, 540);
        } else {
            EXPECT_FLOAT_EQ(Util::POINT_SCREEN.x, 640);
            // 640 * 1920 / 1080 = 1137.777..., so the rounded literal needs a tolerance.
            EXPECT_NEAR(Util::POINT_SCREEN.y, 1137.78f, 0.01f);
        }
        EXPECT_FLOAT_EQ(Util::POINT_CENTER.x, Util::POINT_SCREEN.x / 2);
        EXPECT_FLOAT_EQ(Util::POINT_CENTER.y, Util::POINT_SCREEN.y / 2);
        EXPECT_EQ(Util::LAYER_PAUSE, 1000);

        // The host: tablet question, start-up features, then loading and notification reset.
        Strings expected = {"isTablet"};
        expected.insert(expected.end(), kHostStartUp.begin(), kHostStartUp.end());
        expected.insert(expected.end(), kHostStartUpTail.begin(), kHostStartUpTail.end());
        expected.push_back("startAidSDKLoading");
        expected.push_back("resetNotification");
        EXPECT_EQ(bridge->calls, expected);

        // The launch preloads: five music tracks, then 22 effects, in the table's order.
        Strings preloads;
        // The table's order is part of the check. The audio record was emptied before the launch,
        // so nothing but this launch's preloads may be in it.
        for (const char* m : SoundFile::kLaunchMusic) preloads.push_back(std::string("preloadBackgroundMusic ") + m);
        for (const char* e : SoundFile::kLaunchEffects) preloads.push_back(std::string("preloadEffect ") + e);
        EXPECT_EQ(ops(audioCalls()), preloads);

        // The splash runs, then hands over to the scene after it.
        tg::Scene* running = director->getRunningScene();
        // These two checks are fatal because the lines after them dereference the scene and take
        // its first child.
        ASSERT_NE(running, nullptr);
        ASSERT_EQ(running->getChildrenCount(), 1u);
        EXPECT_NE(dynamic_cast<SplashScene*>(running->getChildren()[0].get()), nullptr);
        // 120 steps of 1/60 are two seconds, well past the one second the splash stays. The old
        // scene may be gone by then, so its pointer is compared but not followed.
        for (int i = 0; i < 120; ++i) director->step(1.0f / 60);
        EXPECT_NE(director->getRunningScene(), running);
        EXPECT_TRUE(tg::Store::getInstance().hasKey(SaveKey::FIRST_START_GAME_TIME));
    }
}

// The host seeds the generator once, before the launch; the launch and the splash after it
// leave that seed alone, so one seed replays the same draws and another seed others.
TEST_F(Lifecycle, TheLaunchKeepsTheHostsSeed) {
    // Runs a whole launch from one seed and returns the next four draws. The 120 steps take the
    // splash past its end, so the scene after it is covered too.
    const auto drawsAfterLaunch = [](int64_t seed) {
        tg::Director::resetForTests();
        tg::random::seed(seed);
        AppDelegate app;
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        for (int i = 0; i < 120; ++i) tg::Director::getInstance()->step(1.0f / 60);
        std::vector<int64_t> draws;
        for (int i = 0; i < 4; ++i) draws.push_back(tg::random::lrand48());
        return draws;
    };
    const std::vector<int64_t> first = drawsAfterLaunch(1);
    // Equal draws mean the launch takes the same number of values each time and mixes in nothing
    // that varies. The clock is fixed, so a reseed from the time would still pass here; the check
    // with seed 2 below is the one that would catch it.
    EXPECT_EQ(drawsAfterLaunch(1), first);
    EXPECT_NE(drawsAfterLaunch(2), first);
}

TEST_F(Lifecycle, StartUpHostFeaturesByLanguage) {
    struct Case {
        int languageCode;
        const char* hostLanguage;
        bool adstir, smartMad;
    };
    // The last three rows show that the game's language code and the host's language name are
    // separate inputs: with the code kept at English, only the exact name "中文 (中国)" brings in
    // initSmartMad, and the shorter "中文" does not.
    const Case cases[] = {
        {GameLanguage::kEnglish, "English", false, false},
        {GameLanguage::kJapanese, "日本語", true, false},
        {GameLanguage::kEnglish, "中文 (中国)", false, true},
        {GameLanguage::kEnglish, "中文", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostLanguage);
        GameLanguage::setCode(c.languageCode);
        bridge->languageName = c.hostLanguage;
        bridge->calls.clear();
        Services services;
        services.start();
        // Built in call order: the extra tablet question goes in before the language question, and
        // the optional initSmartMad must be appended before the tail is.
        Strings expected = kHostStartUp;
        // The Adstir banner's size code depends on the device kind.
        if (c.adstir)
            expected.insert(std::find(expected.begin(), expected.end(), "getApplicationLanguage"), "isTablet");
        if (c.smartMad) expected.push_back("initSmartMad(sm1,sm2,true)");
        expected.insert(expected.end(), kHostStartUpTail.begin(), kHostStartUpTail.end());
        EXPECT_EQ(bridge->calls, expected);
        EXPECT_EQ(services.adManager->hasAdstir(), c.adstir);
        EXPECT_EQ(services.adManager->hasSmartMad(), c.smartMad);
        EXPECT_TRUE(services.adManager->canShowIconAds());
        EXPECT_TRUE(services.adManager->canShowBannerAds());
        EXPECT_EQ(services.adManager->getIconPos(), tg::Vec2(100, 600));
    }
}

// What entering the background changes in the store, before and after the tutorial.
TEST_F(Lifecycle, BackgroundSavesTheRecordAndTheLeavingTimeOnlyAfterTheTutorial) {
    struct Case {
        TutorialStatus tutorialStatus;
        bool awayStored;
    };
    for (const Case& c : {Case{TutorialStatus::Welcome, false}, Case{TutorialStatus::StartAttacks, false},
                          Case{TutorialStatus::Finished, true}}) {
        SCOPED_TRACE(toInt(c.tutorialStatus));
        // An emptied store makes each saved value show up as a change. Otherwise the second pass
        // would find score 1234 already stored and the comparison would miss it.
        tg::Store::getInstance().clear();
        tg::Director::resetForTests();
        AppDelegate app;
        app.applicationDidFinishLaunching();
        // Written after the launch, so in each case the delegate starts from the same empty store.
        DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(c.tutorialStatus));
        SaveRecord& game = *app.getRecord();
        game.score = 1234;
        game.totalScore = 5678;
        game.battlePower = 90;
        game.casualties = 3;
        game.unitRecoverTime = 600;
        game.baseCount[2] = 9;  // changed in memory only: not one of the saved five

        int scheduled = 0;
        // Stands in for the away scheduling. It must receive the delegate's own record, not a
        // copy, and run once the animation has stopped; the count shows it is skipped before the
        // tutorial is finished.
        SaveRecord::setAwayScheduler([&](SaveRecord& g) {
            EXPECT_EQ(&g, &game);
            EXPECT_FALSE(tg::Director::getInstance()->isAnimating());
            ++scheduled;
        });
        bool checkedHostCall = false;
        // Called from inside applicationDidEnterBackground(), so it sees the state at that very
        // step. The flag proves it ran: with no such host call, the checks inside would be passed
        // over unnoticed.
        bridge->onCall = [&](const std::string& call) {
            if (call != "stopAidSDKLoading") return;
            // Last step: animation stopped, record saved, sound paused.
            checkedHostCall = true;
            EXPECT_FALSE(tg::Director::getInstance()->isAnimating());
            EXPECT_TRUE(tg::Store::getInstance().hasKey(SaveKey::DATA_SAVE_SCORE));
            const auto calls = audioCalls();
            // The size is unsigned, so size() - 2 would wrap on a shorter list. A failed ASSERT
            // leaves the lambda only, not the test.
            ASSERT_GE(calls.size(), 2u);
            EXPECT_EQ(calls[calls.size() - 2].op, "pauseAllEffects");
            EXPECT_EQ(calls.back().op, "pauseBackgroundMusic");
        };
        // Moves the leaving time 30 seconds from the launch time, so the two cannot be confused.
        // The snapshot comes after the launch, which keeps the first-start stamps out of the
        // difference.
        tg::clock::advance(30);
        const auto before = storeContents();
        app.applicationDidEnterBackground();
        const auto after = storeContents();
        // Both callbacks hold references to locals of this pass, so they are removed before those
        // locals go away.
        bridge->onCall = nullptr;
        SaveRecord::setAwayScheduler(nullptr);

        std::map<std::string, std::string> changed;
        for (const auto& [key, value] : after) {
            auto was = before.find(key);
            if (was == before.end() || was->second != value) changed[key] = value;
        }
        // The prefix is the stored type: the int64 values are kept as text and the recover time as
        // an int, so a change of storage type fails as well.
        std::map<std::string, std::string> expected = {
            {SaveKey::TOTAL_CASUALTIES_IN_THIS_BATTLE, "text:3"}, {SaveKey::DATA_SAVE_SCORE, "text:1234"},
            {SaveKey::DATA_SAVE_TOTAL_SCORE, "text:5678"},        {SaveKey::DATA_SAVE_USER_BATTLE_POWER, "text:90"},
            {SaveKey::UNIT_RECOVER_TIME, "int:600"},
        };
        if (c.awayStored) {
            // Leaving at 1700000000 + 30 stores "text:1700000030". The false flag is what load()
            // later reads as awayCredited = false, so the time away can be credited once.
            expected[SaveKey::LOCAL_TIME_BY_PHONE] = "text:" + std::to_string(kFixedNow + 30);
            expected[SaveKey::MY_SAVED_TIME_GAME_FLAG] = "bool:false";
        }
        EXPECT_EQ(changed, expected);
        EXPECT_EQ(scheduled, c.awayStored ? 1 : 0);
        EXPECT_TRUE(checkedHostCall);
        // advance() is relative: without this the next pass would leave at kFixedNow + 60 and miss
        // its expected time.
        tg::clock::setFixed(double(kFixedNow));
    }
}

TEST_F(Lifecycle, ForegroundStepsRunInOrder) {
    AppDelegate app;
    app.applicationDidFinishLaunching();
    SaveRecord& game = *app.getRecord();
    const Services& services = *app.getServices();
    DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(TutorialStatus::Finished));
    app.applicationDidEnterBackground();
    // Set to true by hand, so the false seen during the return can only come from the foreground
    // steps.
    game.awayCredited = true;
    bool musicAsked = false;
    app.setForegroundHook(this, [&] { musicAsked = true; });
    // Drops the pause calls and host calls of the launch and the leaving, so the lists below hold
    // the return alone.
    tg::Audio::getInstance().resetStats();
    bridge->calls.clear();
    // The launch may have asked for the server time already, so the test counts from here instead
    // of from zero.
    const int requestsBefore = services.heart->manager().serverTimeRequestCount();

    bool checked = false;
    // startAidSDKLoading splits the sequence: what comes before it must be done, and the server
    // time request must still be waiting. After the return the count is exactly one higher.
    bridge->onCall = [&](const std::string& call) {
        if (call != "startAidSDKLoading") return;
        checked = true;
        // Steps 1-4 done, step 6 not yet.
        EXPECT_TRUE(tg::Director::getInstance()->isAnimating());
        EXPECT_FALSE(game.awayCredited);
        const auto calls = audioCalls();
        EXPECT_EQ(ops(calls), (Strings{"resumeAllEffects", "resumeBackgroundMusic"}));
        EXPECT_TRUE(musicAsked);
        EXPECT_EQ(services.heart->manager().serverTimeRequestCount(), requestsBefore);
    };
    app.applicationWillEnterForeground();
    bridge->onCall = nullptr;

    EXPECT_TRUE(checked);
    EXPECT_EQ(bridge->calls, Strings{"startAidSDKLoading"});
    EXPECT_EQ(services.heart->manager().serverTimeRequestCount(), requestsBefore + 1);
}

// Counts the moves on instead of leaving.
class ProbeSplash : public SplashScene {
public:
    int leaves = 0;
    // Staying on the splash keeps it being stepped, so a second move would be counted instead of
    // being lost with the scene.
    void gotoMain() override { ++leaves; }
};

TEST_F(Lifecycle, SplashLeavesAfterOneSecondOnce) {
    auto scene = tg::Scene::create();
    auto splash = tg::createWithInit<ProbeSplash>();
    ASSERT_TRUE(splash);
    scene->addChild(splash);
    auto* director = tg::Director::getInstance();
    director->runWithScene(scene);
    // 59 / 60 is about 0.983 seconds, just short of the limit.
    for (int i = 0; i < 59; ++i) director->step(1.0f / 60);
    EXPECT_EQ(splash->leaves, 0);
    director->step(1.0f / 60);
    // Sixty float steps of 1/60 may add up to slightly less than one second, so one spare step is
    // allowed before the count is checked.
    director->step(1.0f / 60);
    EXPECT_EQ(splash->leaves, 1);
    for (int i = 0; i < 120; ++i) director->step(1.0f / 60);
    EXPECT_EQ(splash->leaves, 1);
}

TEST_F(Lifecycle, SplashShowsItsPictureAtTheCentre) {
    const std::filesystem::path content(TG_CONTENT_DIR);
    // The picture is generated content, so a build without it reports this test as skipped, not
    // failed.
    if (!std::filesystem::exists(content / "splash.png")) GTEST_SKIP() << "no generated content in " << content;
    tg::FileUtils::getInstance().setResourceRoot(content.parent_path().string());
    tg::FileUtils::getInstance().setSearchPaths({"hd"});
    tg::Director::getInstance()->setFrameSize(640, 1136);
    Util::init();
    auto splash = SplashScene::create();
    ASSERT_TRUE(splash);
    ASSERT_EQ(splash->getChildrenCount(), 1u);
    EXPECT_EQ(splash->getChildren()[0]->getPosition(), Util::POINT_CENTER);
    EXPECT_GT(splash->getChildren()[0]->getContentSize().width, 0);
}

TEST_F(Lifecycle, ScreenShorterThanSixteenByNine) {
    struct Case {
        float frameWidth, frameHeight;
        bool shorter;
    };
    // 1136 / 640 = 1.775 is just under 16:9; 1920 / 1080 is 16:9 itself and 2340 / 1080 taller.
    const Case cases[] = {{640, 1136, true}, {640, 960, true}, {1080, 1920, false}, {1080, 2340, false}, {768, 1024, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight);
        tg::Director::resetForTests();
        auto* director = tg::Director::getInstance();
        director->setFrameSize(c.frameWidth, c.frameHeight);
        // With the width fixed at 640 the visible height keeps the frame's aspect: 768x1024 gives
        // 640x853.3, a ratio of 1.33 and so shorter than 16:9, while 1080x1920 gives 1137.78 and
        // is not.
        director->setDesignResolutionSize(640, 960, tg::ResolutionPolicy::FixedWidth);
        Util::init();
        EXPECT_EQ(Util::checkScreenSize(), c.shorter);
    }
}

}  // namespace
