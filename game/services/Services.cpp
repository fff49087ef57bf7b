/*
 * Creates the online services at launch, sets up the host's features and releases the services
 * again. start() has a fixed order: the advertisement manager comes first because both the login
 * client and initHostFeatures() use it. stop() takes them down so that the login client never
 * outlives the manager it points to.
 */
#include "game/services/Services.h"

#include "game/core/GameLanguage.h"
#include "game/core/GameSettings.h"
#include "game/services/AdPlugins.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/ApplicationLogin.h"
#include "game/services/CommonFunction.h"
#include "game/services/Heart.h"
#include "game/services/Leaderboard.h"

Services::Services() = default;
// An earlier explicit stop() does no harm here, since resetting an empty pointer does nothing.
Services::~Services() { stop(); }

void Services::start() {
    adplugins::registerStandIns();
    adManager = tg::makeRef<AdvertisementManager>();
    adManager->setIconPos(tg::Vec2(100, 600));
    adManager->setcanShowIconAds(true);
    adManager->setCanShowBannerAds(true);

    login = tg::makeRef<ApplicationLogin>();
    // The login client gets a plain pointer, so adManager must not be replaced while login exists.
    login->init(adManager.get());
    login->login();

    leaderboard = std::make_unique<Leaderboard>();

    heart = std::make_unique<Heart>();
    heart->init(5, 1800);
    heart->setCanGetServerTime(true);

    // Runs after adManager is set, because the language-dependent ad networks are configured
    // through it.
    initHostFeatures();
}

void Services::initHostFeatures() {
    CommonFunction* host = CommonFunction::getInstance();
    const GameSettings& settings = GameSettings::current();

    host->initWebView();
    host->initGameShare();
    host->setGameShareInfo("Title", "Desc", settings.shareUrl.c_str(), "Icon@2x.png");
    host->initAidSDK(settings.aidSdkAppId.c_str());
    host->initAppExTrade(settings.appExTradeNumber, settings.appExTradeKey.c_str());
    if (GameLanguage::isJapanese()) adManager->setAdstir(settings.adstirMediaId.c_str(), "1", 100);
    // An exact text match: any other spelling of the language and region skips this network.
    if (host->getApplicationLanguage() == "中文 (中国)")
        adManager->setSmartMad(settings.smartMadId1.c_str(), settings.smartMadId2.c_str(), true, 100);
    host->initFacebook(false);
    host->initAdfurikun();
    host->initAdfurikunbanner(settings.adfurikunBannerId.c_str());
    host->initWebViewIconAds();
    // The icon ads start out hidden; the build dialog's hide() shows them again on devices that
    // are not tablets.
    host->hideWebViewIconAds();
    host->initNendInterstitial(settings.nendApiKey.c_str(), settings.nendSpotId.c_str());
}

void Services::stop() {
    // The login client holds a plain pointer to the advertisement manager, so it goes first.
    login.reset();
    adManager.reset();
    leaderboard.reset();
    heart.reset();
}

void Services::showNendInterstitial() {
    CommonFunction* host = CommonFunction::getInstance();
    if (GameLanguage::isJapanese()) {
        host->showNendInterstitial();
        return;
    }
    const GameSettings& settings = GameSettings::current();
    host->showPlayHaven(settings.playHavenToken.c_str(), settings.playHavenSecret.c_str(),
                        settings.interstitialPlacement.c_str());
}
