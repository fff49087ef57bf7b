#include "host/desktop/bridge/DesktopCommonFunction.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/utsname.h>

#include <csignal>

#include <climits>

#include "BridgeTestSupport.h"
#include "engine/platform/Clock.h"

namespace {
class DesktopBridge : public ::testing::Test {
protected:
    DesktopBridgeConfig config() const {
        DesktopBridgeConfig c;
        c.packageName = "com.quillmoor.terraguard";
        c.packageVersion = "1.0.3";
        c.modelName = "Test Desk";
        c.languageCode = "ja";
        c.languageName = "日本語";
        c.isTablet = true;
        c.dataDir = data / "save";
        c.resourceDir = data / "hd";
        return c;
    }
    void TearDown() override { tg::clock::useSystemTime(); }

    TempFolder data;
    LogCapture log;
};
}  // namespace

TEST_F(DesktopBridge, DeviceFactsComeFromTheSettingsAndTheSystem) {
    DesktopCommonFunction bridge(config());
    EXPECT_EQ(bridge.getPackageName(), "com.quillmoor.terraguard");
    EXPECT_EQ(bridge.getPackageVersion(), "1.0.3");
    EXPECT_EQ(bridge.getModelName(), "Test Desk");
    EXPECT_EQ(bridge.getApplicationLanguage(), "日本語");
    EXPECT_TRUE(bridge.isTablet());
    utsname u{};
    ASSERT_EQ(uname(&u), 0);
    EXPECT_EQ(bridge.getOSVersion(), std::string(u.sysname) + " " + u.release);
}

TEST_F(DesktopBridge, CurrentTimeKeepsTheLow32BitsOfTheClock) {
    DesktopCommonFunction bridge(config());
    const struct {
        double clock;
        int expected;
    } cases[] = {
        {1'767'000'000.0, 1'767'000'000},
        {2147483647.0, INT_MAX},
        {2147483648.0, INT_MIN},
        {4294967296.0 + 5, 5},
    };
    for (const auto& c : cases) {
        tg::clock::setFixed(c.clock);
        EXPECT_EQ(bridge.getCurrentTime(), c.expected) << c.clock;
    }
}

TEST_F(DesktopBridge, NotificationsAreKeptInTheDataFolderUntilReset) {
    tg::clock::setFixed(1'700'000'000);
    {
        DesktopCommonFunction bridge(config());
        bridge.showNotification("Come back, the monster is growing!", 3600, false);
        bridge.showNotification("怪獣が来た", 60, true);
        bridge.showNotification("overdue", -5, false);
    }
    // A later run (a new bridge over the same folder) still sees them, soonest first.
    DesktopCommonFunction bridge(config());
    const std::vector<ScheduledNotification> expected = {
        {3, "once", "overdue", 1'700'000'000, 0},
        {2, "flagged", "怪獣が来た", 1'700'000'060, 60},
        {1, "once", "Come back, the monster is growing!", 1'700'003'600, 3600},
    };
    EXPECT_EQ(bridge.notifications(), expected);
    EXPECT_TRUE(std::filesystem::exists(NotificationStore::pathIn(config().dataDir)));

    bridge.resetNotification();
    EXPECT_TRUE(bridge.notifications().empty());
    bridge.showNotification("again", 10, false);
    EXPECT_EQ(bridge.notifications(), (std::vector<ScheduledNotification>{{1, "once", "again", 1'700'000'010, 10}}));
}

TEST_F(DesktopBridge, AnUnreadableNotificationsFileIsLoggedAndReplaced) {
    tg::clock::setFixed(1'700'000'000);
    std::filesystem::create_directories(config().dataDir);
    for (const std::string broken : {"{not json", "{\"notifications\": [{\"id\": \"x\"}]}", "[]"}) {
        writeFile(NotificationStore::pathIn(config().dataDir), broken);
        DesktopCommonFunction bridge(config());
        EXPECT_TRUE(bridge.notifications().empty()) << broken;
        bridge.showNotification("fresh", 1, false);
        EXPECT_EQ(bridge.notifications().size(), 1u) << broken;
    }
    EXPECT_TRUE(log.contains("unreadable notifications file"));
}

// A full disk (here: the file-size limit, which fails a write the same way) keeps the
// notifications as they were and leaves no half-written file beside them.
TEST_F(DesktopBridge, AFailedNotificationWriteLeavesNoTemporaryFile) {
    tg::clock::setFixed(1'700'000'000);
    DesktopCommonFunction bridge(config());
    bridge.showNotification("kept", 60, false);
    const std::string file = NotificationStore::pathIn(config().dataDir);
    const std::string before = readFile(file);
    ASSERT_FALSE(before.empty());

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit small = saved;
    small.rlim_cur = 16;  // fewer bytes than one notification takes
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bridge.showNotification(std::string(4000, 'x').c_str(), 60, false);
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    EXPECT_EQ(readFile(file), before);
    EXPECT_TRUE(log.contains("cannot write"));
    ASSERT_EQ(bridge.notifications().size(), 1u);
    EXPECT_EQ(bridge.notifications()[0].text, "kept");
}

TEST_F(DesktopBridge, AShareIsWrittenToTheSharesFolderAndRewardedOnce) {
    std::filesystem::create_directories(config().resourceDir);
    writeFile(config().resourceDir + "/Icon@2x.png", "png bytes");
    DesktopCommonFunction bridge(config());
    bridge.setGameShareInfo("Terraguard", "1234 soldiers fell", "http://example.com/tg", "Icon@2x.png");
    bridge.gettwitter();
    bridge.PressShareHits();
    EXPECT_TRUE(bridge.GetShareHitsFlag());
    EXPECT_FALSE(bridge.GetShareHitsFlag());

    const std::string folder = config().dataDir + "/shares";
    EXPECT_EQ(bridge.shareFolder(), folder);
    EXPECT_EQ(readFile(folder + "/share-1.txt"),
              "title: Terraguard\ntext: 1234 soldiers fell\nurl: http://example.com/tg\nimage: share-1.png\n");
    EXPECT_EQ(readFile(folder + "/share-1.png"), "png bytes");

    // An absolute picture path (the screenshot in the writable folder); earlier shares stay.
    writeFile(data / "captureScene.png", "screenshot");
    bridge.setGameShareInfo("T", "D", "http://u", (data / "captureScene.png").c_str());
    bridge.gettwitter();
    EXPECT_EQ(readFile(folder + "/share-2.png"), "screenshot");
    EXPECT_EQ(readFile(folder + "/share-1.png"), "png bytes");
}

TEST_F(DesktopBridge, TheShareFlagNeedsACompletedShareMarkedForReward) {
    struct Case {
        const char* what;
        bool share;
        bool press;
        bool writableFolder;
        bool flag;
    } cases[] = {
        {"share and reward", true, true, true, true},
        {"share without reward", true, false, true, false},
        {"reward without share", false, true, true, false},
        {"share that could not be written", true, true, false, false},
    };
    for (const Case& c : cases) {
        DesktopBridgeConfig cfg = config();
        if (!c.writableFolder) {
            writeFile(data / "a-file", "");
            cfg.shareDir = data / "a-file/shares";
        }
        DesktopCommonFunction bridge(cfg);
        bridge.setGameShareInfo("T", "D", "http://u", "missing.png");
        if (c.share) bridge.gettwitter();
        if (c.press) bridge.PressShareHits();
        EXPECT_EQ(bridge.GetShareHitsFlag(), c.flag) << c.what;
        EXPECT_FALSE(bridge.GetShareHitsFlag()) << c.what;
    }
    EXPECT_TRUE(log.contains("share picture"));
    EXPECT_TRUE(log.contains("cannot create the shares folder"));
}

TEST_F(DesktopBridge, EveryCallIsRecordedAndKeysNeverReachTheLog) {
    DesktopCommonFunction bridge(config());
    bridge.initNendInterstitial("nend-api-key-123", "spot-77");
    bridge.showPlayHaven("ph-token-xyz", "ph-secret-abc", "terraguardads");
    bridge.initLeaderboard("play-key-999", 1);
    bridge.setWebViewGravity(1);
    bridge.initAdlantisIcon(3, 1.5f, -2.25f, true);
    bridge.OpenURL("javascript:alert(1)", false);
    bridge.showAdfurikunbanner();
    bridge.initGameFeat("not recorded: makes no host call");
    EXPECT_FALSE(bridge.isAppInstalled("line://"));

    const std::vector<BridgeCall> expected = {
        {"initNendInterstitial", {"nend-api-key-123", "spot-77"}},
        {"showPlayHaven", {"ph-token-xyz", "ph-secret-abc", "terraguardads"}},
        {"initLeaderboard", {"play-key-999", "1"}},
        {"setWebViewGravity", {"1"}},
        {"initAdlantisIcon", {"3", "1.5", "-2.25", "true"}},
        {"OpenURL", {"javascript:alert(1)", "false"}},
        {"showAdfurikunbanner", {}},
        {"isAppInstalled", {"line://"}},
    };
    EXPECT_EQ(std::vector<BridgeCall>(bridge.callLog().calls().begin(), bridge.callLog().calls().end()), expected);

    EXPECT_TRUE(log.contains("bridge: showPlayHaven(<set>, <set>, terraguardads)"));
    EXPECT_TRUE(log.contains("bridge: showAdfurikunbanner()"));
    for (const char* secret : {"nend-api-key-123", "spot-77", "ph-token-xyz", "ph-secret-abc", "play-key-999"}) {
        EXPECT_FALSE(log.contains(secret)) << secret;
    }
}

TEST_F(DesktopBridge, AddressesAreLoggedWithoutCredentialsOrTokens) {
    DesktopCommonFunction bridge(config());
    bridge.setGameShareInfo("T", "D", "https://player:hunter2@share.example/g?token=s3cr3t#sig=f00", "");
    bridge.OpenURL("https://shop.example/buy?session=abc987", false);
    EXPECT_TRUE(log.contains("bridge: setGameShareInfo(T, D, https://<redacted>@share.example/g?<redacted>, )"))
        ;
    EXPECT_TRUE(log.contains("https://shop.example/buy?<redacted>"));
    for (const char* secret : {"player", "hunter2", "s3cr3t", "f00", "abc987"}) EXPECT_FALSE(log.contains(secret)) << secret;
    // The call log (tests, diagnostics in memory) keeps the address as given.
    EXPECT_EQ(bridge.callLog().named("setGameShareInfo").at(0).args.at(2),
              "https://player:hunter2@share.example/g?token=s3cr3t#sig=f00");
}

TEST(CallLog, KeepsTheNewestCallsWithinItsCapacity) {
    CallLog calls(3);
    for (const char* name : {"a", "b", "c", "d", "b"}) calls.add({name, {}});
    ASSERT_EQ(calls.calls().size(), 3u);
    EXPECT_EQ(calls.calls().front().name, "c");
    EXPECT_EQ(calls.count("b"), 1u);
    EXPECT_EQ(calls.named("d").size(), 1u);
}
