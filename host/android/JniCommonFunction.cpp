/*
 * Gives the game plain C++ functions for services that live on the Java side. Each one forwards to
 * a static host method through callHost, which looks the method up by name and signature on every
 * call, converts the arguments and returns the converted result. The signature strings are matched
 * at run time, so the compiler does not notice when one disagrees with the arguments or with the
 * Java method. When a call cannot be made or throws, void functions simply return and the others
 * give an empty string, 0 or false.
 */
#include "host/android/JniCommonFunction.h"

#include <cstdint>

#include "host/android/HostCall.h"

using tg::jni::callHost;

// An empty string means the host gave no usable answer; the other text getters here behave the
// same way.
std::string JniCommonFunction::getPackageName() {
    return callHost<std::string>("getPackageName", "()Ljava/lang/String;");
}
std::string JniCommonFunction::getPackageVersion() {
    return callHost<std::string>("getPackageVersion", "()Ljava/lang/String;");
}
std::string JniCommonFunction::getOSVersion() {
    return callHost<std::string>("getOSVersion", "()Ljava/lang/String;");
}
std::string JniCommonFunction::getModelName() {
    return callHost<std::string>("getModelName", "()Ljava/lang/String;");
}
std::string JniCommonFunction::getApplicationLanguage() {
    return callHost<std::string>("getApplicationLanguage", "()Ljava/lang/String;");
}
// The signature lists the parameters in call order, here a string and a boolean, and ends with V
// for no result. Returning the void call is legal in a void function.
void JniCommonFunction::OpenURL(const char* url, bool flag) {
    return callHost<void>("OpenURL", "(Ljava/lang/String;Z)V", url, flag);
}
// Only the low 32 bits of the host's long are kept (wraps modulo 2^32).
int JniCommonFunction::getCurrentTime() {
    // The step through the unsigned type does the wrapping: 2147483648 comes out as -2147483648. A
    // failed call gives 0.
    return static_cast<int32_t>(static_cast<uint32_t>(callHost<int64_t>("getCurrentTime", "()J")));
}
// False can mean either that the host said no or that the call failed; only the log tells them
// apart.
bool JniCommonFunction::isAppInstalled(const char* urlScheme) {
    return callHost<bool>("isAppInstalled", "(Ljava/lang/String;)Z", urlScheme);
}
// A failed call reads as not a tablet.
bool JniCommonFunction::isTablet() {
    return callHost<bool>("isTablet", "()Z");
}
// All five parameters are strings, so swapping two of them still compiles and matches the
// signature; keep the order the same as the host's.
void JniCommonFunction::showDialogAds(const char* title, const char* message, const char* cancelLabel,
                                      const char* installLabel, const char* url) {
    return callHost<void>(
        "showDialogAds",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", title, message,
        cancelLabel, installLabel, url);
}
// With no parameters the signature is just ()V and the argument array is empty.
void JniCommonFunction::initWebViewIcon() {
    return callHost<void>("initWebViewIcon", "()V");
}
void JniCommonFunction::showWebViewIcon() {
    return callHost<void>("showWebViewIcon", "()V");
}
void JniCommonFunction::hideWebViewIcon() {
    return callHost<void>("hideWebViewIcon", "()V");
}
// The number goes to the host unchanged and unchecked.
void JniCommonFunction::setWebViewGravity(int gravity) {
    return callHost<void>("setWebViewGravity", "(I)V", gravity);
}
void JniCommonFunction::initWebView() {
    return callHost<void>("initWebView", "()V");
}
void JniCommonFunction::hideWebView() {
    return callHost<void>("hideWebView", "()V");
}
// A failed call reads as hidden.
bool JniCommonFunction::isWebViewVisible() {
    return callHost<bool>("isWebViewVisible", "()Z");
}
void JniCommonFunction::initGameShare() {
    return callHost<void>("initGameShare", "()V");
}
void JniCommonFunction::showGameShare() {
    return callHost<void>("showGameShare", "()V");
}
// Four strings in a row, told apart by position alone. If one of them cannot be converted, the
// host is not called at all.
void JniCommonFunction::setGameShareInfo(const char* title, const char* text, const char* url, const char* imagePath) {
    return callHost<void>("setGameShareInfo",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", title, text,
                          url, imagePath);
}
void JniCommonFunction::initAidSDK(const char* appId) {
    return callHost<void>("initAidSDK", "(Ljava/lang/String;)V", appId);
}
void JniCommonFunction::startAidSDKLoading() {
    return callHost<void>("startAidSDKLoading", "()V");
}
void JniCommonFunction::stopAidSDKLoading() {
    return callHost<void>("stopAidSDKLoading", "()V");
}
void JniCommonFunction::showAidSDKDialog() {
    return callHost<void>("showAidSDKDialog", "()V");
}
// The number comes before the string in both the signature and the argument list; the two must be
// changed together.
void JniCommonFunction::initAppExTrade(int appNumber, const char* key) {
    return callHost<void>("initAppExTrade", "(ILjava/lang/String;)V", appNumber, key);
}
void JniCommonFunction::showAppExTrade(int kind) {
    return callHost<void>("showAppExTrade", "(I)V", kind);
}
void JniCommonFunction::showGameFeat(const char* mediaId) {
    return callHost<void>("showGameFeat", "(Ljava/lang/String;)V", mediaId);
}
void JniCommonFunction::initAdlantis(const char* publisherId) {
    return callHost<void>("initAdlantis", "(Ljava/lang/String;)V", publisherId);
}
void JniCommonFunction::initAdlantisIcon(int count, float x, float y, bool showText) {
    return callHost<void>("initAdlantisIcon", "(IFFZ)V", count, x, y, showText);
}
void JniCommonFunction::showAdlantisIcon(int index) {
    return callHost<void>("showAdlantisIcon", "(I)V", index);
}
void JniCommonFunction::hideAdlantisIcon(int index) {
    return callHost<void>("hideAdlantisIcon", "(I)V", index);
}
// The two strings are told apart only by their position.
void JniCommonFunction::initSmartMad(const char* id1, const char* id2, bool flag) {
    return callHost<void>("initSmartMad", "(Ljava/lang/String;Ljava/lang/String;Z)V", id1, id2, flag);
}
void JniCommonFunction::showSmartMad() {
    return callHost<void>("showSmartMad", "()V");
}
void JniCommonFunction::hideSmartMad() {
    return callHost<void>("hideSmartMad", "()V");
}
// The key and flag are not passed on; the host reads its own settings.
void JniCommonFunction::initLeaderboard(const char* /*key*/, int /*flag*/) {
    // The host method has a different name from this function, so searching the Java side for the
    // C++ name does not find it.
    return callHost<void>("initPlayServices", "()V");
}
void JniCommonFunction::signInGooglePlayServices() {
    return callHost<void>("signInGooglePlayServices", "()V");
}
void JniCommonFunction::signOutGooglePlayServices() {
    return callHost<void>("signOutGooglePlayServices", "()V");
}
// False also covers a failed call, so it does not prove that the player is signed out.
bool JniCommonFunction::hasSignedInGooglePlayServices() {
    return callHost<bool>("hasSignedInGooglePlayServices", "()Z");
}
void JniCommonFunction::showLeaderboard(const char* leaderboardId) {
    return callHost<void>("showLeaderboard", "(Ljava/lang/String;)V", leaderboardId);
}
// The score travels as a 32-bit int, so a caller with a wider total has to bring it into range
// first.
void JniCommonFunction::addRanking(int score, const char* leaderboardId) {
    return callHost<void>("addRanking", "(ILjava/lang/String;)V", score, leaderboardId);
}
void JniCommonFunction::showAchievements() {
    return callHost<void>("showAchievements", "()V");
}
void JniCommonFunction::addAchievement(const char* achievementId) {
    return callHost<void>("addAchievement", "(Ljava/lang/String;)V", achievementId);
}
// Here the string comes first and the number second, the reverse of addRanking.
void JniCommonFunction::addAchievementWithPercentage(const char* achievementId, int percent) {
    return callHost<void>("addAchievementWithPercentage", "(Ljava/lang/String;I)V", achievementId, percent);
}
// Three strings told apart by position; the signature cannot reveal a swap.
void JniCommonFunction::showPlayHaven(const char* token, const char* secret, const char* placement) {
    return callHost<void>("showPlayHaven", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", token, secret,
                          placement);
}
void JniCommonFunction::initFacebook(bool flag) {
    return callHost<void>("initFacebook", "(Z)V", flag);
}
void JniCommonFunction::logoutFacebook() {
    return callHost<void>("logoutFacebook", "()V");
}
// A failed call reads as not logged in.
bool JniCommonFunction::isFacebookLogin() {
    return callHost<bool>("isFacebookLogin", "()Z");
}
std::string JniCommonFunction::getFacebookID() {
    return callHost<std::string>("getFacebookID", "()Ljava/lang/String;");
}
std::string JniCommonFunction::getFacebookUserName() {
    return callHost<std::string>("getFacebookUserName", "()Ljava/lang/String;");
}
std::string JniCommonFunction::getFacebookAccessToken() {
    return callHost<std::string>("getFacebookAccessToken", "()Ljava/lang/String;");
}
// A failed call gives 0, the same as having no friends, so a loop up to this count simply does
// nothing.
int JniCommonFunction::getFacebookFriendCount() {
    return callHost<int>("getFacebookFriendCount", "()I");
}
// The index is passed on without a range check. If the host throws for a bad one, the exception is
// cleared and the result is an empty string.
std::string JniCommonFunction::getFacebookFriendID(int index) {
    return callHost<std::string>("getFacebookFriendID", "(I)Ljava/lang/String;", index);
}
// A failed call returns 0, which a caller cannot tell from a 0 the host returned itself.
int JniCommonFunction::findFacebookFriendID(const char* id) {
    return callHost<int>("findFacebookFriendID", "(Ljava/lang/String;)I", id);
}
std::string JniCommonFunction::getFacebookFriendName(int index) {
    return callHost<std::string>("getFacebookFriendName", "(I)Ljava/lang/String;", index);
}
void JniCommonFunction::initAmazon(const char* appKey, bool flag) {
    return callHost<void>("initAmazon", "(Ljava/lang/String;Z)V", appKey, flag);
}
void JniCommonFunction::showAmazon() {
    return callHost<void>("showAmazon", "()V");
}
void JniCommonFunction::hideAmazon() {
    return callHost<void>("hideAmazon", "()V");
}
void JniCommonFunction::ShowAmazonDialog() {
    // The host's name starts with a small letter, unlike the function's. The JNI lookup is
    // case-sensitive, so the string must keep the host's spelling.
    return callHost<void>("showAmazonDialog", "()V");
}
void JniCommonFunction::initAdfurikun() {
    return callHost<void>("initAdfurikun", "()V");
}
// The string is followed by two ints, matching the II in the signature; swapping a and b would go
// unnoticed by the compiler.
void JniCommonFunction::addAdfurikun(const char* appId, int a, int b) {
    return callHost<void>("addAdfurikun", "(Ljava/lang/String;II)V", appId, a, b);
}
void JniCommonFunction::showAdfurikun(int index) {
    return callHost<void>("showAdfurikun", "(I)V", index);
}
void JniCommonFunction::hideAdfurikun(int index) {
    return callHost<void>("hideAdfurikun", "(I)V", index);
}
// The interstitial has host methods of its own and takes no index, unlike the indexed calls above.
void JniCommonFunction::initAdfurikunInterstitial(const char* appId) {
    return callHost<void>("initAdfurikunInterstitial", "(Ljava/lang/String;)V", appId);
}
void JniCommonFunction::showAdfurikunInterstitial() {
    return callHost<void>("showAdfurikunInterstitial", "()V");
}
void JniCommonFunction::initAppFlood(const char* appKey, const char* secret) {
    return callHost<void>("initAppFlood", "(Ljava/lang/String;Ljava/lang/String;)V", appKey, secret);
}
void JniCommonFunction::showAppFloodFullScreen() {
    return callHost<void>("showAppFloodFullScreen", "()V");
}
void JniCommonFunction::initNendInterstitial(const char* apiKey, const char* spotId) {
    return callHost<void>("initNendInterstitial", "(Ljava/lang/String;Ljava/lang/String;)V", apiKey, spotId);
}
void JniCommonFunction::showNendInterstitial() {
    return callHost<void>("showNendInterstitial", "()V");
}
// The delay is handed over as a plain int, with no check for zero or negative values here.
void JniCommonFunction::showNotification(const char* text, int delaySeconds, bool flag) {
    return callHost<void>("showNotification", "(Ljava/lang/String;IZ)V", text, delaySeconds, flag);
}
void JniCommonFunction::resetNotification() {
    return callHost<void>("resetNotification", "()V");
}
void JniCommonFunction::gettwitter() {
    // The odd capitals in this name and the next two are part of the lookup and must match the
    // Java methods exactly.
    return callHost<void>("gettwitter", "()V");
}
void JniCommonFunction::PressShareHits() {
    return callHost<void>("PressShareHits", "()V");
}
bool JniCommonFunction::GetShareHitsFlag() {
    return callHost<bool>("GetShareHitsFlag", "()Z");
}
// False is also the result when the host could not be asked.
bool JniCommonFunction::rateItNow() {
    return callHost<bool>("rateItNow", "()Z");
}
void JniCommonFunction::initAdfurikunbanner(const char* appId) {
    // This init function calls a host method whose name begins with add, so renaming one side to
    // match the other would break the lookup.
    return callHost<void>("addAdfurikunbanner", "(Ljava/lang/String;)V", appId);
}
void JniCommonFunction::showAdfurikunbanner() {
    return callHost<void>("showAdfurikunbanner", "()V");
}
void JniCommonFunction::hideAdfurikunbanner() {
    return callHost<void>("hideAdfurikunbanner", "()V");
}
void JniCommonFunction::initWebViewIconAds() {
    return callHost<void>("initWebViewIconAds", "()V");
}
void JniCommonFunction::showWebViewIconAds() {
    return callHost<void>("showWebViewIconAds", "()V");
}
void JniCommonFunction::hideWebViewIconAds() {
    return callHost<void>("hideWebViewIconAds", "()V");
}
// Both coordinates are floats, matching FF, and reach the host without any conversion of units
// here.
void JniCommonFunction::setWebViewIconAdsPos(float x, float y) {
    return callHost<void>("setWebViewIconAdsPos", "(FF)V", x, y);
}
