/*
 * Declares the desktop side of the game's CommonFunction interface. The game calls the overrides;
 * the host and tests use the few plain accessors at the top to see what those calls did. The
 * private templates record and query gather arguments of mixed types into one list for add(), and
 * differ only in whether a log line is written. The members hold the settings, the call record and
 * the three helpers that do real work, and their order matters to the constructor.
 */
#pragma once
// The bridge on the desktop: device facts from the settings, web addresses opened with the
// desktop's opener, notifications kept in a file, shares written to a folder, and the ad,
// social and Play games calls logged (identifiers and keys never). Every host call is also
// recorded in the call log.
#include <string>

#include "game/services/CommonFunction.h"
#include "host/desktop/bridge/CallLog.h"
#include "host/desktop/bridge/DesktopBridgeConfig.h"
#include "host/desktop/bridge/NotificationStore.h"
#include "host/desktop/bridge/ShareFolder.h"
#include "host/desktop/bridge/UrlOpener.h"

class DesktopCommonFunction final : public CommonFunction {
public:
    // Takes the settings by value and keeps them; later changes to the caller's copy have no
    // effect here.
    explicit DesktopCommonFunction(DesktopBridgeConfig config);

    // Refers to the live log, so later calls show up in it and old ones drop out once its capacity
    // is reached.
    const CallLog& callLog() const { return calls_; }
    // The non-const form lets a caller clear the log, for instance between two steps of a test.
    CallLog& callLog() { return calls_; }
    // The notifications scheduled so far (what `terraguard notifications` prints).
    std::vector<ScheduledNotification> notifications() const { return notifications_.list(); }
    // The reference is into the share folder object, so it must not outlive this bridge.
    const std::string& shareFolder() const { return shares_.folder(); }
    // Waits for the opener processes started so far (tests).
    void waitForOpenedUrls() { opener_.waitForAll(); }

    std::string getPackageName() override;
    std::string getPackageVersion() override;
    std::string getOSVersion() override;
    std::string getModelName() override;
    std::string getApplicationLanguage() override;
    void OpenURL(const char* url, bool flag) override;
    int getCurrentTime() override;
    bool isAppInstalled(const char* urlScheme) override;
    bool isTablet() override;
    void showDialogAds(const char* title, const char* message, const char* cancelLabel, const char* installLabel, const char* url) override;
    void initWebViewIcon() override;
    void showWebViewIcon() override;
    void hideWebViewIcon() override;
    void setWebViewGravity(int gravity) override;
    void initWebView() override;
    void hideWebView() override;
    bool isWebViewVisible() override;
    void initGameShare() override;
    void showGameShare() override;
    void setGameShareInfo(const char* title, const char* text, const char* url, const char* imagePath) override;
    void initAidSDK(const char* appId) override;
    void startAidSDKLoading() override;
    void stopAidSDKLoading() override;
    void showAidSDKDialog() override;
    void initAppExTrade(int appNumber, const char* key) override;
    void showAppExTrade(int kind) override;
    void showGameFeat(const char* mediaId) override;
    void initAdlantis(const char* publisherId) override;
    void initAdlantisIcon(int count, float x, float y, bool showText) override;
    void showAdlantisIcon(int index) override;
    void hideAdlantisIcon(int index) override;
    void initSmartMad(const char* id1, const char* id2, bool flag) override;
    void showSmartMad() override;
    void hideSmartMad() override;
    void initLeaderboard(const char* key, int flag) override;
    void signInGooglePlayServices() override;
    void signOutGooglePlayServices() override;
    bool hasSignedInGooglePlayServices() override;
    void showLeaderboard(const char* leaderboardId) override;
    void addRanking(int score, const char* leaderboardId) override;
    void showAchievements() override;
    void addAchievement(const char* achievementId) override;
    void addAchievementWithPercentage(const char* achievementId, int percent) override;
    void showPlayHaven(const char* token, const char* secret, const char* placement) override;
    void initFacebook(bool flag) override;
    void logoutFacebook() override;
    bool isFacebookLogin() override;
    std::string getFacebookID() override;
    std::string getFacebookUserName() override;
    std::string getFacebookAccessToken() override;
    int getFacebookFriendCount() override;
    std::string getFacebookFriendID(int index) override;
    int findFacebookFriendID(const char* id) override;
    std::string getFacebookFriendName(int index) override;
    void initAmazon(const char* appKey, bool flag) override;
    void showAmazon() override;
    void hideAmazon() override;
    void ShowAmazonDialog() override;
    void initAdfurikun() override;
    void addAdfurikun(const char* appId, int a, int b) override;
    void showAdfurikun(int index) override;
    void hideAdfurikun(int index) override;
    void initAdfurikunInterstitial(const char* appId) override;
    void showAdfurikunInterstitial() override;
    void initAppFlood(const char* appKey, const char* secret) override;
    void showAppFloodFullScreen() override;
    void initNendInterstitial(const char* apiKey, const char* spotId) override;
    void showNendInterstitial() override;
    void showNotification(const char* text, int delaySeconds, bool flag) override;
    void resetNotification() override;
    void gettwitter() override;
    void PressShareHits() override;
    bool GetShareHitsFlag() override;
    bool rateItNow() override;
    void initAdfurikunbanner(const char* appId) override;
    void showAdfurikunbanner() override;
    void hideAdfurikunbanner() override;
    void initWebViewIconAds() override;
    void showWebViewIconAds() override;
    void hideWebViewIconAds() override;
    void setWebViewIconAdsPos(float x, float y) override;

private:
    // An argument that is recorded but never written to the log.
    struct Secret {
        // Borrowed from the caller and read during the call only; null is allowed and is recorded
        // as an empty string.
        const char* text;
    };

    // Each argument goes through the describe overload for its type, in the order written, because
    // a braced list is evaluated from left to right. An argument type without a fitting overload
    // fails to compile. With no arguments the list is empty.
    template <class... Args>
    void record(const char* name, const Args&... args) { add(true, name, {describe(args)...}); }
    // Queries are recorded but not logged: some run every frame.
    template <class... Args>
    void query(const char* name, const Args&... args) { add(false, name, {describe(args)...}); }

    // One argument as text. The flag travels with the value so that add() can mask it in the log
    // after its type is gone.
    struct Described {
        std::string value;
        bool secret = false;
    };
    // Keep this beside the bool overload: pointers convert to bool silently, so removing it would
    // still compile.
    static Described describe(const char* text);
    static Described describe(Secret secret);
    static Described describe(int number);
    static Described describe(bool flag);
    static Described describe(float number);
    // Takes the list by value because the texts are moved out of it into the record.
    void add(bool logIt, const char* name, std::vector<Described> args);

    // Must stay the first data member: opener_, notifications_ and shares_ are built from it, and
    // members are initialized in declaration order.
    DesktopBridgeConfig config_;
    // Read from the system once, at construction.
    std::string osVersion_;
    CallLog calls_;
    UrlOpener opener_;
    NotificationStore notifications_;
    ShareFolder shares_;
    // Holds the latest setGameShareInfo() call. Sharing does not clear it, so a second
    // gettwitter() writes the same details again.
    ShareInfo shareInfo_;
    // Set from the outcome of the last share and cleared when the reward is collected.
    bool shareCompleted_ = false;
    // The other half of the reward condition; GetShareHitsFlag() needs both to be true.
    bool shareRewardRequested_ = false;
    // Kept in memory only, so each run starts signed out.
    bool signedIn_ = false;
};
