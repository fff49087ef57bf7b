/*
 * Answers the game's host calls on the desktop. A call first notes its name and arguments through
 * query or record, then is answered from the configuration, from a few flags kept here, or by the
 * helpers that open addresses, store notifications and write shares. Calls to services a desktop
 * lacks stop after the note and give back false, zero or an empty string. The share reward runs
 * over several calls: the share details are set, the share is written, the reward is requested,
 * and a poll then collects it once.
 */
#include "host/desktop/bridge/DesktopCommonFunction.h"

#include <sys/utsname.h>

#include <charconv>
#include <cstdint>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/RedactAddress.h"

namespace {
// Joins the kernel's name and release with a space, so "Linux" and "6.1.0" give "Linux 6.1.0". The
// constructor calls it once and getOSVersion returns the stored text.
std::string systemVersion() {
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return std::string(name.sysname) + " " + name.release;
}

// A configured share folder wins; otherwise a data folder of "/data" gives "/data/shares".
std::string shareFolderOf(const DesktopBridgeConfig& config) {
    if (!config.shareDir.empty()) return config.shareDir;
    return (std::filesystem::path(config.dataDir) / "shares").string();
}

// Building a std::string from a null pointer is undefined, so the C strings the game passes go
// through here before they are stored or handed on; null becomes the empty string.
std::string text(const char* s) {
    return s ? s : "";
}
}  // namespace

// The later initialisers read config_, not the parameter, which has already been moved from.
// Members are initialised in the order the class declares them, so config_ has to be declared
// ahead of the members built from it.
DesktopCommonFunction::DesktopCommonFunction(DesktopBridgeConfig config)
    : config_(std::move(config)),
      osVersion_(systemVersion()),
      opener_(config_.urlOpener),
      notifications_(NotificationStore::pathIn(config_.dataDir)),
      shares_(shareFolderOf(config_), config_.resourceDir) {
}

// The describe overloads turn each argument into text by its type. Without this one a plain C
// string would convert to bool and be noted as "true".
DesktopCommonFunction::Described DesktopCommonFunction::describe(const char* s) {
    return {text(s)};
}
// The second field marks the value as secret. Only the log line hides it: add() still moves the
// real text into calls_, where it can be compared.
DesktopCommonFunction::Described DesktopCommonFunction::describe(Secret secret) {
    return {text(secret.text), true};
}
DesktopCommonFunction::Described DesktopCommonFunction::describe(int number) {
    return {std::to_string(number)};
}
DesktopCommonFunction::Described DesktopCommonFunction::describe(bool flag) {
    return {flag ? "true" : "false"};
}
DesktopCommonFunction::Described DesktopCommonFunction::describe(float number) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, number).ptr;
    return {std::string(buf, end)};
}

// Every noted call ends up in calls_, logged or not; `logIt` decides only whether a log line is
// written as well.
void DesktopCommonFunction::add(bool logIt, const char* name, std::vector<Described> args) {
    if (logIt) {  // queries asked every frame are not logged: their text is not built either
        std::string shown;
        for (const auto& a : args) {
            if (!shown.empty()) shown += ", ";
            // A share address may carry a token; ad texts come from a server.
            shown += a.secret ? "<set>" : tg::log::outside(tg::redactAddresses(a.value));
        }
        tg::log::info("bridge: %s(%s)", name, shown.c_str());
    }
    BridgeCall call{name, {}};
    call.args.reserve(args.size());
    // Moves the texts out of `args`, so it has to stay after the log line, which still reads them.
    for (auto& a : args) call.args.push_back(std::move(a.value));
    calls_.add(std::move(call));
}

std::string DesktopCommonFunction::getPackageName() {
    query("getPackageName");
    return config_.packageName;
}
std::string DesktopCommonFunction::getPackageVersion() {
    query("getPackageVersion");
    return config_.packageVersion;
}
std::string DesktopCommonFunction::getOSVersion() {
    query("getOSVersion");
    return osVersion_;
}
std::string DesktopCommonFunction::getModelName() {
    query("getModelName");
    return config_.modelName;
}
std::string DesktopCommonFunction::getApplicationLanguage() {
    query("getApplicationLanguage");
    return config_.languageName;
}
bool DesktopCommonFunction::isTablet() {
    query("isTablet");
    return config_.isTablet;
}

// The host clock, cut to its low 32 bits like the device's.
int DesktopCommonFunction::getCurrentTime() {
    query("getCurrentTime");
    // The unsigned step drops the high bits and the signed one reinterprets what is left, so a
    // clock value of 2147483648 comes back as -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(tg::clock::now()));
}

// The call is noted before the setting is checked, so a run that opens nothing still shows which
// address was asked for. `flag` is noted and has no other effect.
void DesktopCommonFunction::OpenURL(const char* url, bool flag) {
    record("OpenURL", url, flag);
    if (!config_.opensUrls) {
        tg::log::info("bridge: a headless run opens no address (set headless_opens_urls to true to open them)");
        return;
    }
    // The result is dropped because the game expects none; a refused address or an opener that
    // fails to start shows only in the log.
    opener_.open(text(url));
}

// The delay is noted as the game passed it, while the store raises a negative one to 0: -5 stays
// "-5" in calls_ but is due now. The time comes straight from the clock rather than from
// getCurrentTime(), whose 32-bit result can wrap.
void DesktopCommonFunction::showNotification(const char* message, int delaySeconds, bool flag) {
    record("showNotification", message, delaySeconds, flag);
    notifications_.schedule(text(message), delaySeconds, flag, tg::clock::now());
}

void DesktopCommonFunction::resetNotification() {
    record("resetNotification");
    notifications_.clear();
}

// Keeps its own copies, so the game's pointers need not outlive the call. All four fields are
// replaced each time, nothing is merged, and they stay until gettwitter() writes them; it has to
// be called first for the share to carry these details.
void DesktopCommonFunction::setGameShareInfo(const char* title, const char* message, const char* url,
                                             const char* imagePath) {
    record("setGameShareInfo", title, message, url, imagePath);
    shareInfo_ = {text(title), text(message), text(url), text(imagePath)};
}

// The share completes at once on the desktop: it is written, or it failed.
void DesktopCommonFunction::gettwitter() {
    record("gettwitter");
    // write() returns the text file's path, or an empty string on failure, so a non-empty result
    // means the share was written. A failed attempt also clears a completed share that has not
    // been collected yet.
    shareCompleted_ = !shares_.write(shareInfo_).empty();
}

// May come before or after the share itself, since GetShareHitsFlag() only looks at whether both
// flags are set.
void DesktopCommonFunction::PressShareHits() {
    record("PressShareHits");
    shareRewardRequested_ = true;
}

// True once for a completed share that was marked as reward-bearing.
bool DesktopCommonFunction::GetShareHitsFlag() {
    query("GetShareHitsFlag");
    // A poll that finds one flag missing changes nothing, so the other keeps waiting: share
    // written, poll false, reward requested, poll true, next poll false. Clearing both together is
    // what stops one share from paying twice.
    if (!shareCompleted_ || !shareRewardRequested_) return false;
    shareCompleted_ = shareRewardRequested_ = false;
    return true;
}

// Only sets the flag that hasSignedInGooglePlayServices() reports; no service is contacted and
// signing in cannot fail here.
void DesktopCommonFunction::signInGooglePlayServices() {
    record("signInGooglePlayServices");
    signedIn_ = true;
}
void DesktopCommonFunction::signOutGooglePlayServices() {
    record("signOutGooglePlayServices");
    signedIn_ = false;
}
bool DesktopCommonFunction::hasSignedInGooglePlayServices() {
    query("hasSignedInGooglePlayServices");
    return signedIn_;
}

// Nothing else exists on the desktop: recorded, logged, default results.
bool DesktopCommonFunction::isAppInstalled(const char* urlScheme) {
    query("isAppInstalled", urlScheme);
    // Empty braces give the return type's zero value, here false, so every app reads as not
    // installed. The stubs below use the same form.
    return {};
}
void DesktopCommonFunction::showDialogAds(const char* title, const char* message, const char* cancelLabel,
                                          const char* installLabel, const char* url) {
    record("showDialogAds", title, message, cancelLabel, installLabel, url);
}
void DesktopCommonFunction::initWebViewIcon() {
    record("initWebViewIcon");
}
void DesktopCommonFunction::showWebViewIcon() {
    record("showWebViewIcon");
}
void DesktopCommonFunction::hideWebViewIcon() {
    record("hideWebViewIcon");
}
void DesktopCommonFunction::setWebViewGravity(int gravity) {
    record("setWebViewGravity", gravity);
}
void DesktopCommonFunction::initWebView() {
    record("initWebView");
}
void DesktopCommonFunction::hideWebView() {
    record("hideWebView");
}
// Stays false even after the web view calls above, which keep no state.
bool DesktopCommonFunction::isWebViewVisible() {
    query("isWebViewVisible");
    return {};
}
void DesktopCommonFunction::initGameShare() {
    record("initGameShare");
}
void DesktopCommonFunction::showGameShare() {
    record("showGameShare");
}
// Secret picks the describe overload that the log shows as "<set>"; passing the bare pointer would
// print the id.
void DesktopCommonFunction::initAidSDK(const char* appId) {
    record("initAidSDK", Secret{appId});
}
void DesktopCommonFunction::startAidSDKLoading() {
    record("startAidSDKLoading");
}
void DesktopCommonFunction::stopAidSDKLoading() {
    record("stopAidSDKLoading");
}
void DesktopCommonFunction::showAidSDKDialog() {
    record("showAidSDKDialog");
}
// The number takes the plain int overload and stays readable in the log, while the key is hidden.
void DesktopCommonFunction::initAppExTrade(int appNumber, const char* key) {
    record("initAppExTrade", appNumber, Secret{key});
}
void DesktopCommonFunction::showAppExTrade(int kind) {
    record("showAppExTrade", kind);
}
void DesktopCommonFunction::showGameFeat(const char* mediaId) {
    record("showGameFeat", Secret{mediaId});
}
void DesktopCommonFunction::initAdlantis(const char* publisherId) {
    record("initAdlantis", Secret{publisherId});
}
// With 4, 10.5, 0 and true, calls_ holds the texts "4", "10.5", "0" and "true".
void DesktopCommonFunction::initAdlantisIcon(int count, float x, float y, bool showText) {
    record("initAdlantisIcon", count, x, y, showText);
}
void DesktopCommonFunction::showAdlantisIcon(int index) {
    record("showAdlantisIcon", index);
}
void DesktopCommonFunction::hideAdlantisIcon(int index) {
    record("hideAdlantisIcon", index);
}
void DesktopCommonFunction::initSmartMad(const char* id1, const char* id2, bool flag) {
    record("initSmartMad", Secret{id1}, Secret{id2}, flag);
}
void DesktopCommonFunction::showSmartMad() {
    record("showSmartMad");
}
void DesktopCommonFunction::hideSmartMad() {
    record("hideSmartMad");
}
void DesktopCommonFunction::initLeaderboard(const char* key, int flag) {
    record("initLeaderboard", Secret{key}, flag);
}
// The board's id is logged as text, unlike the key given to initLeaderboard().
void DesktopCommonFunction::showLeaderboard(const char* leaderboardId) {
    record("showLeaderboard", leaderboardId);
}
// The score is kept nowhere but in the call log; no ranking is built from it.
void DesktopCommonFunction::addRanking(int score, const char* leaderboardId) {
    record("addRanking", score, leaderboardId);
}
void DesktopCommonFunction::showAchievements() {
    record("showAchievements");
}
void DesktopCommonFunction::addAchievement(const char* achievementId) {
    record("addAchievement", achievementId);
}
// The percentage is noted as passed, with no range check.
void DesktopCommonFunction::addAchievementWithPercentage(const char* achievementId, int percent) {
    record("addAchievementWithPercentage", achievementId, percent);
}
// The first two arguments are hidden in the log; the placement stays readable.
void DesktopCommonFunction::showPlayHaven(const char* token, const char* secret, const char* placement) {
    record("showPlayHaven", Secret{token}, Secret{secret}, placement);
}
void DesktopCommonFunction::initFacebook(bool flag) {
    record("initFacebook", flag);
}
void DesktopCommonFunction::logoutFacebook() {
    record("logoutFacebook");
}
// No login ever happens here, so this is false whatever initFacebook() was given, and the texts
// asked for below are empty.
bool DesktopCommonFunction::isFacebookLogin() {
    query("isFacebookLogin");
    return {};
}
std::string DesktopCommonFunction::getFacebookID() {
    query("getFacebookID");
    return {};
}
std::string DesktopCommonFunction::getFacebookUserName() {
    query("getFacebookUserName");
    return {};
}
std::string DesktopCommonFunction::getFacebookAccessToken() {
    query("getFacebookAccessToken");
    return {};
}
// Zero friends, so a caller that loops up to this count asks for no id or name.
int DesktopCommonFunction::getFacebookFriendCount() {
    query("getFacebookFriendCount");
    return {};
}
std::string DesktopCommonFunction::getFacebookFriendID(int index) {
    query("getFacebookFriendID", index);
    return {};
}
int DesktopCommonFunction::findFacebookFriendID(const char* id) {
    query("findFacebookFriendID", id);
    return {};
}
std::string DesktopCommonFunction::getFacebookFriendName(int index) {
    query("getFacebookFriendName", index);
    return {};
}
void DesktopCommonFunction::initAmazon(const char* appKey, bool flag) {
    record("initAmazon", Secret{appKey}, flag);
}
void DesktopCommonFunction::showAmazon() {
    record("showAmazon");
}
void DesktopCommonFunction::hideAmazon() {
    record("hideAmazon");
}
void DesktopCommonFunction::ShowAmazonDialog() {
    record("ShowAmazonDialog");
}
void DesktopCommonFunction::initAdfurikun() {
    record("initAdfurikun");
}
void DesktopCommonFunction::addAdfurikun(const char* appId, int a, int b) {
    record("addAdfurikun", Secret{appId}, a, b);
}
void DesktopCommonFunction::showAdfurikun(int index) {
    record("showAdfurikun", index);
}
void DesktopCommonFunction::hideAdfurikun(int index) {
    record("hideAdfurikun", index);
}
void DesktopCommonFunction::initAdfurikunInterstitial(const char* appId) {
    record("initAdfurikunInterstitial", Secret{appId});
}
void DesktopCommonFunction::showAdfurikunInterstitial() {
    record("showAdfurikunInterstitial");
}
void DesktopCommonFunction::initAppFlood(const char* appKey, const char* secret) {
    record("initAppFlood", Secret{appKey}, Secret{secret});
}
void DesktopCommonFunction::showAppFloodFullScreen() {
    record("showAppFloodFullScreen");
}
void DesktopCommonFunction::initNendInterstitial(const char* apiKey, const char* spotId) {
    record("initNendInterstitial", Secret{apiKey}, Secret{spotId});
}
void DesktopCommonFunction::showNendInterstitial() {
    record("showNendInterstitial");
}
// Noted through query like the other calls that return a value, and answers false.
bool DesktopCommonFunction::rateItNow() {
    query("rateItNow");
    return {};
}
void DesktopCommonFunction::initAdfurikunbanner(const char* appId) {
    record("initAdfurikunbanner", Secret{appId});
}
void DesktopCommonFunction::showAdfurikunbanner() {
    record("showAdfurikunbanner");
}
void DesktopCommonFunction::hideAdfurikunbanner() {
    record("hideAdfurikunbanner");
}
void DesktopCommonFunction::initWebViewIconAds() {
    record("initWebViewIconAds");
}
void DesktopCommonFunction::showWebViewIconAds() {
    record("showWebViewIconAds");
}
void DesktopCommonFunction::hideWebViewIconAds() {
    record("hideWebViewIconAds");
}
// Both coordinates pass through the float overload, so 0.5 is kept as "0.5", not "0.500000".
void DesktopCommonFunction::setWebViewIconAdsPos(float x, float y) {
    record("setWebViewIconAdsPos", x, y);
}
