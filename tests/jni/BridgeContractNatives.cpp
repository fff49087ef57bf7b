// Test-only natives of com.quillmoor.bridgetest.BridgeContractTest. They drive the installed
// bridge through the game's CommonFunction interface; the Java side checks what the host saw.
#include <jni.h>

#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/AppDelegate.h"
#include "game/services/CommonFunction.h"
#include "host/android/JniCommonFunction.h"
#include "host/android/JniStrings.h"
#include "host/android/PluginJniHelper.h"

namespace {

// Guards both lists below, because a line can be logged on a thread other than the one that
// collects them, such as the one isTabletFromNewThread starts.
std::mutex g_logMutex;
std::vector<std::string> g_warnings;
std::vector<std::string> g_debugLines;

// Sorts lines as they arrive: Warn and anything more severe go to one list, Debug to the other,
// and levels in between are dropped. The context pointer is unused because the lists are globals.
void keepLog(tg::log::Level level, const std::string& line, void*) {
    std::lock_guard lock(g_logMutex);
    if (level >= tg::log::Level::Warn) g_warnings.push_back(line);
    else if (level == tg::log::Level::Debug) g_debugLines.push_back(line);
}

// Empties the list by swapping it with a fresh one under the lock, so a line logged meanwhile
// lands either in this result or in the next, never in both. The parameter is a reference to the
// shared list and must not be read before the lock is held.
std::vector<std::string> take(std::vector<std::string>& lines) {
    std::lock_guard lock(g_logMutex);
    std::vector<std::string> out;
    out.swap(lines);
    return out;
}

// Builds a String[] with one element per line, in order; an empty list gives an array of length
// zero, not null. The array is a local reference, valid until the native method that returns it
// goes back to Java.
jobjectArray toJavaArray(JNIEnv* env, const std::vector<std::string>& lines) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        jstring s = tg::jni::newJavaString(env, lines[i].c_str());
        env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
        // The array keeps its own reference to the string. Without this, each line would hold a
        // local reference until the native method returns, and a long log could exhaust the JNI
        // local reference table.
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

// Every operation in slot order with distinct arguments; the results as "name=value".
std::vector<std::string> driveEveryOperation(CommonFunction& b) {
    std::vector<std::string> results;
    // Formats a result by its type as the compiler sees it; decay_t strips the const reference so
    // that the comparisons with std::string and bool match. bool needs its own branch, since
    // std::to_string would turn true into "1". A getter that returned a bare char pointer would
    // not compile here.
    auto note = [&results](const char* name, const auto& value) {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, std::string>) results.push_back(std::string(name) + "=" + value);
        else if constexpr (std::is_same_v<V, bool>) results.push_back(std::string(name) + "=" + (value ? "true" : "false"));
        else results.push_back(std::string(name) + "=" + std::to_string(value));
    };
    note("getPackageName", b.getPackageName());
    note("getPackageVersion", b.getPackageVersion());
    note("getOSVersion", b.getOSVersion());
    note("getModelName", b.getModelName());
    note("getApplicationLanguage", b.getApplicationLanguage());
    // From here each string argument spells its operation and parameter, and the integers count up
    // from 11 to 26 without a repeat. A swapped, dropped or misrouted argument therefore shows in
    // what the host receives. A new operation needs values that follow the same pattern.
    b.OpenURL("OpenURL.url", true);
    note("getCurrentTime", b.getCurrentTime());
    note("isAppInstalled", b.isAppInstalled("isAppInstalled.urlScheme"));
    note("isTablet", b.isTablet());
    b.showDialogAds("showDialogAds.title", "showDialogAds.message", "showDialogAds.cancelLabel", "showDialogAds.installLabel", "showDialogAds.url");
    b.initWebViewIcon();
    b.showWebViewIcon();
    b.hideWebViewIcon();
    b.setWebViewGravity(11);
    b.initWebView();
    b.hideWebView();
    note("isWebViewVisible", b.isWebViewVisible());
    b.initGameShare();
    b.showGameShare();
    b.setGameShareInfo("setGameShareInfo.title", "setGameShareInfo.text", "setGameShareInfo.url", "setGameShareInfo.imagePath");
    b.initAidSDK("initAidSDK.appId");
    b.startAidSDKLoading();
    b.stopAidSDKLoading();
    b.showAidSDKDialog();
    b.initAppExTrade(12, "initAppExTrade.key");
    b.showAppExTrade(13);
    b.initGameFeat("initGameFeat.mediaId");
    b.showGameFeat("showGameFeat.mediaId");
    b.initAdlantis("initAdlantis.publisherId");
    // An int, two floats and a bool in one call. 1.5 and -2.25 are exact in binary, so the
    // receiver can compare them for equality, and the differing signs show a swap.
    b.initAdlantisIcon(14, 1.5f, -2.25f, false);
    b.showAdlantisIcon(15);
    b.hideAdlantisIcon(16);
    b.initSmartMad("initSmartMad.id1", "initSmartMad.id2", true);
    b.showSmartMad();
    b.hideSmartMad();
    b.initLeaderboard("initLeaderboard.key", 17);
    b.signInGooglePlayServices();
    b.signOutGooglePlayServices();
    note("hasSignedInGooglePlayServices", b.hasSignedInGooglePlayServices());
    b.showLeaderboard("showLeaderboard.leaderboardId");
    b.addRanking(18, "addRanking.leaderboardId");
    b.showAchievements();
    b.addAchievement("addAchievement.achievementId");
    b.addAchievementWithPercentage("addAchievementWithPercentage.achievementId", 19);
    b.showPlayHaven("showPlayHaven.token", "showPlayHaven.secret", "showPlayHaven.placement");
    b.initFacebook(false);
    b.logoutFacebook();
    note("isFacebookLogin", b.isFacebookLogin());
    note("getFacebookID", b.getFacebookID());
    note("getFacebookUserName", b.getFacebookUserName());
    note("getFacebookAccessToken", b.getFacebookAccessToken());
    note("getFacebookFriendCount", b.getFacebookFriendCount());
    note("getFacebookFriendID", b.getFacebookFriendID(20));
    note("findFacebookFriendID", b.findFacebookFriendID("findFacebookFriendID.id"));
    note("getFacebookFriendName", b.getFacebookFriendName(21));
    b.initAmazon("initAmazon.appKey", true);
    b.showAmazon();
    b.hideAmazon();
    b.ShowAmazonDialog();
    b.initAdfurikun();
    b.addAdfurikun("addAdfurikun.appId", 22, 23);
    b.showAdfurikun(24);
    b.hideAdfurikun(25);
    b.initAdfurikunInterstitial("initAdfurikunInterstitial.appId");
    b.showAdfurikunInterstitial();
    b.initAppliPromotionIcon("initAppliPromotionIcon.appId");
    // Both values are exact as floats too: 0.75 is 3/4 and 320.5 is 641/2.
    b.showAppliPromotionIcon(0.75f, 320.5f);
    b.hideAppliPromotionIcon();
    b.initAppFlood("initAppFlood.appKey", "initAppFlood.secret");
    b.showAppFloodFullScreen();
    b.initNendInterstitial("initNendInterstitial.apiKey", "initNendInterstitial.spotId");
    b.showNendInterstitial();
    b.showNotification("showNotification.text", 26, false);
    b.resetNotification();
    b.gettwitter();
    b.PressShareHits();
    note("GetShareHitsFlag", b.GetShareHitsFlag());
    note("rateItNow", b.rateItNow());
    b.initAdfurikunbanner("initAdfurikunbanner.appId");
    b.showAdfurikunbanner();
    b.hideAdfurikunbanner();
    b.initWebViewIconAds();
    b.showWebViewIconAds();
    b.hideWebViewIconAds();
    b.setWebViewIconAdsPos(1.5f, -2.25f);
    return results;
}

}  // namespace

extern "C" {

// Must run before the calls whose lines are wanted, as nothing is kept until the observer is set.
JNIEXPORT void JNICALL Java_com_quillmoor_bridgetest_BridgeContractTest_watchLog(JNIEnv*, jclass) {
    tg::log::setObserver(keepLog, nullptr);
}

// Returns the warnings gathered since the previous call and forgets them, so calling it once
// before an operation isolates what that operation logs.
JNIEXPORT jobjectArray JNICALL Java_com_quillmoor_bridgetest_BridgeContractTest_takeWarnings(JNIEnv* env, jclass) {
    return toJavaArray(env, take(g_warnings));
}

JNIEXPORT jobjectArray JNICALL Java_com_quillmoor_bridgetest_BridgeContractTest_takeDebugLines(JNIEnv* env, jclass) {
    return toJavaArray(env, take(g_debugLines));
}

// The pointer form of dynamic_cast yields null for another implementation, and for no instance at
// all, so both answer false instead of throwing.
JNIEXPORT jboolean JNICALL Java_com_quillmoor_bridgetest_BridgeContractTest_jniBridgeInstalled(JNIEnv*, jclass) {
    return dynamic_cast<JniCommonFunction*>(CommonFunction::getInstance()) ? JNI_TRUE : JNI_FALSE;
}

// Dereferences the instance unchecked, so a bridge must already be installed; jniBridgeInstalled
// can tell.
JNIEXPORT jobjectArray JNICALL Java_com_quillmoor_bridgetest_BridgeContractTest_driveEveryOperation(JNIEnv* env, jclass) {
    return toJavaArray(env, driveEveryOperation(*CommonFunction::getInstance()));
}

// Asks for the time alone, without the other calls that driveEveryOperation makes around it.
JNIEXPORT jint JNICALL Java_com_quillmoor_bridgetest_BridgeContractTest_currentTime(JNIEnv*, jclass) {
    return CommonFunction::getInstance()->getCurrentTime();
}

JNIEXPORT void JNICALL Java_com_quillmoor_bridgetest_BridgeContractTest_passNullStrings(JNIEnv*, jclass) {
    CommonFunction& b = *CommonFunction::getInstance();
    // Nulls alternate with real strings, so the host side can also see that "message" and
    // "install" keep their places.
    b.showDialogAds(nullptr, "message", nullptr, "install", nullptr);
    b.OpenURL(nullptr, false);
}

// Sends the bytes as addAchievement's argument and returns getFacebookUserName's result bytes.
JNIEXPORT jbyteArray JNICALL Java_com_quillmoor_bridgetest_BridgeContractTest_sendAndReceiveText(JNIEnv* env, jclass,
                                                                                                 jbyteArray utf8) {
    // Text crosses as raw bytes in both directions because JNI's own string calls use modified
    // UTF-8, which encodes characters such as emoji differently from standard UTF-8. This way the
    // test's own transport does not alter the text being checked.
    const jsize length = env->GetArrayLength(utf8);
    std::string text(static_cast<size_t>(length), '\0');
    env->GetByteArrayRegion(utf8, 0, length, reinterpret_cast<jbyte*>(text.data()));
    CommonFunction& b = *CommonFunction::getInstance();
    // Passed as a C string, so the text ends at its first zero byte.
    b.addAchievement(text.c_str());
    const std::string reply = b.getFacebookUserName();
    jbyteArray out = env->NewByteArray(static_cast<jsize>(reply.size()));
    env->SetByteArrayRegion(out, 0, static_cast<jsize>(reply.size()), reinterpret_cast<const jbyte*>(reply.data()));
    return out;
}

// isTablet asked from a thread the JVM has never seen: the bridge must attach it itself.
JNIEXPORT jboolean JNICALL Java_com_quillmoor_bridgetest_BridgeContractTest_isTabletFromNewThread(JNIEnv*, jclass) {
    bool tablet = false;
    // The join comes before the result is read: it keeps the captured local alive for the thread
    // and makes its write visible here.
    std::thread([&tablet] { tablet = CommonFunction::getInstance()->isTablet(); }).join();
    return tablet ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_quillmoor_bridgetest_BridgeContractTest_pluginBridgeHasJavaVM(JNIEnv*, jclass) {
    return PluginJniHelper::getJavaVM() ? JNI_TRUE : JNI_FALSE;
}

// True only when both the delegate and its record exist; the && keeps getRecord from being called
// on a null delegate.
JNIEXPORT jboolean JNICALL Java_com_quillmoor_bridgetest_BridgeContractTest_applicationDelegateExists(JNIEnv*, jclass) {
    return AppDelegate::getInstance() && AppDelegate::getInstance()->getRecord() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
