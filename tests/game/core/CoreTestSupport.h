/*
 * Gives core tests a known starting state and a way to see what the core asked of its host.
 * CoreTest opens the shared store in its own temporary folder, fixes the surroundings, and
 * installs settings and a RecordingBridge before the test body runs; TearDown undoes the installs
 * and closes the store. Calls made through CommonFunction end up as text in the bridge's list, in
 * the order they arrive, and storeContents() turns the store into comparable text. The store,
 * clock, director and settings are shared by the whole process, so a fixture that overrides SetUp
 * or TearDown has to call these as well.
 */
#pragma once
// Shared set-up for the application-core tests: a real store in a fresh folder, a fixed
// clock, a seeded generator, a reset director, English, and a host bridge that records
// every call the core makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "game/core/GameLanguage.h"
#include "game/core/GameSettings.h"
#include "game/services/CommonFunction.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace coretest {

// Records "name" or "name(args)" for every bridge call the core makes.
class RecordingBridge : public CommonFunction {
public:
    std::vector<std::string> calls;
    // Lets a test look at the state at the very moment of a call, for example to check what was
    // already stored. It may be left empty.
    std::function<void(const std::string&)> onCall;  // runs inside the call, for snapshots
    bool tablet = false;
    std::string languageName = "English";

    // The comma operator records the call first and then yields the value set by the test.
    bool isTablet() override { return note("isTablet"), tablet; }
    std::string getApplicationLanguage() override { return note("getApplicationLanguage"), languageName; }
    void initWebView() override { note("initWebView"); }
    void initGameShare() override { note("initGameShare"); }
    void setGameShareInfo(const char* t, const char* x, const char* u, const char* i) override {
        // The leading std::string makes each + a string concatenation. The pointers must not be
        // null, here and in the other calls that take text.
        note(std::string("setGameShareInfo(") + t + "," + x + "," + u + "," + i + ")");
    }
    void initAidSDK(const char* id) override { note(std::string("initAidSDK(") + id + ")"); }
    void startAidSDKLoading() override { note("startAidSDKLoading"); }
    void stopAidSDKLoading() override { note("stopAidSDKLoading"); }
    void initAppExTrade(int n, const char* k) override { note("initAppExTrade(" + std::to_string(n) + "," + k + ")"); }
    void initSmartMad(const char* a, const char* b, bool f) override {
        note(std::string("initSmartMad(") + a + "," + b + "," + (f ? "true" : "false") + ")");
    }
    void initLeaderboard(const char* key, int flag) override {
        note(std::string("initLeaderboard(") + key + "," + std::to_string(flag) + ")");
    }
    void showPlayHaven(const char* t, const char* s, const char* p) override {
        note(std::string("showPlayHaven(") + t + "," + s + "," + p + ")");
    }
    void initFacebook(bool f) override { note(std::string("initFacebook(") + (f ? "true" : "false") + ")"); }
    void initAdfurikun() override { note("initAdfurikun"); }
    void initNendInterstitial(const char* k, const char* s) override {
        note(std::string("initNendInterstitial(") + k + "," + s + ")");
    }
    void showNendInterstitial() override { note("showNendInterstitial"); }
    void resetNotification() override { note("resetNotification"); }
    void initAdfurikunbanner(const char* id) override { note(std::string("initAdfurikunbanner(") + id + ")"); }
    void initWebViewIconAds() override { note("initWebViewIconAds"); }
    void hideWebViewIconAds() override { note("hideWebViewIconAds"); }

private:
    void note(std::string call) {
        // Added before the hook runs, so a snapshot taken there already includes the call in
        // progress.
        calls.push_back(call);
        if (onCall) onCall(call);
    }
};

inline constexpr int64_t kFixedNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

// Every value in the store as "type:value" text, by key.
inline std::map<std::string, std::string> storeContents() {
    // A map, so two snapshots can be compared without regard to the order of writing. The type is
    // part of the text: a value stored with the right digits but as another type still shows as a
    // difference.
    std::map<std::string, std::string> out;
    auto& store = tg::Store::getInstance();
    for (const auto& key : store.keys())
        out[key] = std::string(tg::storeTypeName(store.typeOf(key))) + ":" + store.getStringForKey(key);
    return out;
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Local time must not depend on the machine running the test; tzset() makes the C library
        // take up the change.
        setenv("TZ", "UTC", 1);
        tzset();
        ASSERT_TRUE(tg::Store::getInstance().open(dir.path()));
        // Proves that nothing has leaked in from another test before anything is measured.
        ASSERT_TRUE(tg::Store::getInstance().keys().empty());
        tg::clock::setFixed(double(kFixedNow));
        tg::random::seed(1);
        tg::Director::resetForTests();
        tg::FileUtils::getInstance().setResourceRoot(dir.path());
        tg::FileUtils::getInstance().setSearchPaths({});
        tg::Audio::getInstance().resetStats();
        GameLanguage::setCode(GameLanguage::kEnglish);
        // Every text is different, so a recorded call shows at once if two settings have been
        // swapped.
        GameSettings settings;
        settings.shareUrl = "https://share.test/x";
        settings.aidSdkAppId = "aid-1";
        settings.appExTradeNumber = 7;
        settings.appExTradeKey = "trade-key";
        settings.smartMadId1 = "sm1";
        settings.smartMadId2 = "sm2";
        settings.adfurikunBannerId = "banner-1";
        settings.nendApiKey = "nend-key";
        settings.nendSpotId = "spot-1";
        settings.playHavenToken = "ph-token";
        settings.playHavenSecret = "ph-secret";
        settings.interstitialPlacement = "ph-place";
        settings.playGamesKey = "pg-key";
        GameSettings::install(settings);
        auto fake = std::make_unique<RecordingBridge>();
        // The raw pointer is taken before ownership moves to CommonFunction. It is good only until
        // TearDown installs null.
        bridge = fake.get();
        CommonFunction::install(std::move(fake));
    }
    void TearDown() override {
        CommonFunction::install(nullptr);
        GameSettings::install({});
        GameLanguage::setCode(GameLanguage::kEnglish);
        tg::Director::resetForTests();
        // Emptied while still open, then closed. The folder is a member and outlives TearDown, so
        // it is still there for both.
        tg::Store::getInstance().clear();
        tg::Store::getInstance().close();
        tg::clock::useSystemTime();
    }

    tg::test::LogCapture logs;
    tg::test::TempDir dir;
    // Borrowed, not owned: set in SetUp for tests to read `calls` and to change the answers.
    RecordingBridge* bridge = nullptr;
};

}  // namespace coretest
