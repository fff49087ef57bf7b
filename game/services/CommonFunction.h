#pragma once
// The single door from the game to the host application layer: device facts, ad networks,
// the share sheet, Play games services, local notifications and web views.
//
// Every operation is virtual, in a fixed slot order that the host realisations rely on.
// The base class is also the "no host" realisation: every operation returns its default
// (empty string, false, 0) and calls nothing, so the game and the tests run before a host
// has installed its realisation. String arguments are UTF-8; a null pointer means "".
// Main thread only.
#include <memory>
#include <string>

class CommonFunction {
public:
    // The installed realisation, or the do-nothing default when none is installed.
    static CommonFunction* getInstance();
    // Installs the host's realisation for the rest of the process (null: back to the default).
    // The host calls it once at start; tests call it to put a fake in place.
    static void install(std::unique_ptr<CommonFunction> realisation);

    CommonFunction(const CommonFunction&) = delete;
    CommonFunction& operator=(const CommonFunction&) = delete;

    // Device and application facts.
    virtual std::string getPackageName() { return {}; }
    virtual std::string getPackageVersion() { return {}; }
    virtual std::string getOSVersion() { return {}; }
    virtual std::string getModelName() { return {}; }
    // The device language's display name.
    virtual std::string getApplicationLanguage() { return {}; }
    virtual void OpenURL(const char* /*url*/, bool /*flag*/) {}
    // The host's clock in seconds, low 32 bits only.
    virtual int getCurrentTime() { return 0; }
    // True when an application answering the URL scheme is installed.
    virtual bool isAppInstalled(const char* /*urlScheme*/) { return false; }
    virtual bool isTablet() { return false; }
    // Two-button dialog; the install button opens `url`.
    virtual void showDialogAds(const char* /*title*/, const char* /*message*/, const char* /*cancelLabel*/,
                               const char* /*installLabel*/, const char* /*url*/) {}

    // Web views and web-view icon ads.
    virtual void initWebViewIcon() {}
    virtual void showWebViewIcon() {}
    virtual void hideWebViewIcon() {}
    virtual void setWebViewGravity(int /*gravity*/) {}
    virtual void initWebView() {}
    virtual void hideWebView() {}
    virtual bool isWebViewVisible() { return false; }

    // Sharing.
    virtual void initGameShare() {}
    virtual void showGameShare() {}
    // What the next share posts.
    virtual void setGameShareInfo(const char* /*title*/, const char* /*text*/, const char* /*url*/,
                                  const char* /*imagePath*/) {}

    // Advertising networks.
    virtual void initAidSDK(const char* /*appId*/) {}
    virtual void startAidSDKLoading() {}
    virtual void stopAidSDKLoading() {}
    virtual void showAidSDKDialog() {}
    virtual void initAppExTrade(int /*appNumber*/, const char* /*key*/) {}
    virtual void showAppExTrade(int /*kind*/) {}
    // Does nothing on every host.
    virtual void initGameFeat(const char* /*mediaId*/) final {}
    virtual void showGameFeat(const char* /*mediaId*/) {}
    virtual void initAdlantis(const char* /*publisherId*/) {}
    virtual void initAdlantisIcon(int /*count*/, float /*x*/, float /*y*/, bool /*showText*/) {}
    virtual void showAdlantisIcon(int /*index*/) {}
    virtual void hideAdlantisIcon(int /*index*/) {}
    virtual void initSmartMad(const char* /*id1*/, const char* /*id2*/, bool /*flag*/) {}
    virtual void showSmartMad() {}
    virtual void hideSmartMad() {}

    // Play games services. `initLeaderboard` takes its arguments for the interface's sake only.
    virtual void initLeaderboard(const char* /*key*/, int /*flag*/) {}
    virtual void signInGooglePlayServices() {}
    virtual void signOutGooglePlayServices() {}
    virtual bool hasSignedInGooglePlayServices() { return false; }
    virtual void showLeaderboard(const char* /*leaderboardId*/) {}
    virtual void addRanking(int /*score*/, const char* /*leaderboardId*/) {}
    virtual void showAchievements() {}
    virtual void addAchievement(const char* /*achievementId*/) {}
    virtual void addAchievementWithPercentage(const char* /*achievementId*/, int /*percent*/) {}
    virtual void showPlayHaven(const char* /*token*/, const char* /*secret*/, const char* /*placement*/) {}

    // Social.
    virtual void initFacebook(bool /*flag*/) {}
    virtual void logoutFacebook() {}
    virtual bool isFacebookLogin() { return false; }
    virtual std::string getFacebookID() { return {}; }
    virtual std::string getFacebookUserName() { return {}; }
    virtual std::string getFacebookAccessToken() { return {}; }
    virtual int getFacebookFriendCount() { return 0; }
    virtual std::string getFacebookFriendID(int /*index*/) { return {}; }
    virtual int findFacebookFriendID(const char* /*id*/) { return 0; }
    virtual std::string getFacebookFriendName(int /*index*/) { return {}; }

    // More advertising networks.
    virtual void initAmazon(const char* /*appKey*/, bool /*flag*/) {}
    virtual void showAmazon() {}
    virtual void hideAmazon() {}
    virtual void ShowAmazonDialog() {}
    virtual void initAdfurikun() {}
    virtual void addAdfurikun(const char* /*appId*/, int /*a*/, int /*b*/) {}
    virtual void showAdfurikun(int /*index*/) {}
    virtual void hideAdfurikun(int /*index*/) {}
    virtual void initAdfurikunInterstitial(const char* /*appId*/) {}
    virtual void showAdfurikunInterstitial() {}
    // These three do nothing on every host.
    virtual void initAppliPromotionIcon(const char* /*appId*/) final {}
    virtual void showAppliPromotionIcon(float /*x*/, float /*y*/) final {}
    virtual void hideAppliPromotionIcon() final {}
    virtual void initAppFlood(const char* /*appKey*/, const char* /*secret*/) {}
    virtual void showAppFloodFullScreen() {}
    virtual void initNendInterstitial(const char* /*apiKey*/, const char* /*spotId*/) {}
    virtual void showNendInterstitial() {}

    // Local notifications.
    // Schedules one notification `delaySeconds` from now.
    virtual void showNotification(const char* /*text*/, int /*delaySeconds*/, bool /*flag*/) {}
    // Cancels every scheduled notification.
    virtual void resetNotification() {}

    // Sharing with a reward.
    // Opens the share flow with the stored share info.
    virtual void gettwitter() {}
    // A reward-bearing share was started.
    virtual void PressShareHits() {}
    // True once after a share completed (the reward is due).
    virtual bool GetShareHitsFlag() { return false; }
    virtual bool rateItNow() { return false; }

    // Banner and icon ads.
    virtual void initAdfurikunbanner(const char* /*appId*/) {}
    virtual void showAdfurikunbanner() {}
    virtual void hideAdfurikunbanner() {}
    virtual void initWebViewIconAds() {}
    virtual void showWebViewIconAds() {}
    virtual void hideWebViewIconAds() {}
    virtual void setWebViewIconAdsPos(float /*x*/, float /*y*/) {}

    // Last, so the operations keep their slots.
    virtual ~CommonFunction() = default;

protected:
    CommonFunction() = default;
};
