package com.quillmoor.gameengine;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

// Test host: every static method the bridge calls, each recording its call.
public final class CommonFunction {
    // Every call as name(arg, ...), strings quoted, in call order.
    public static final List<String> calls = new ArrayList<>();
    // Scripted results by method name; unscripted methods return null, false or 0.
    public static final Map<String, Object> results = new HashMap<>();
    // Methods that throw after recording their call.
    public static final Set<String> throwing = new HashSet<>();

    private CommonFunction() {}

    private static void record(String name, Object... args) {
        StringBuilder line = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(',');
            Object a = args[i];
            line.append(a instanceof String ? "\"" + a + "\"" : String.valueOf(a));
        }
        calls.add(line.append(')').toString());
        if (throwing.contains(name)) throw new IllegalStateException("scripted failure in " + name);
    }

    private static String text(String name) { return (String) results.get(name); }
    private static boolean flag(String name) { return Boolean.TRUE.equals(results.get(name)); }
    private static long number(String name) { return ((Number) results.getOrDefault(name, 0)).longValue(); }

    public static String getPackageName() { record("getPackageName"); return text("getPackageName"); }
    public static String getPackageVersion() { record("getPackageVersion"); return text("getPackageVersion"); }
    public static String getOSVersion() { record("getOSVersion"); return text("getOSVersion"); }
    public static String getModelName() { record("getModelName"); return text("getModelName"); }
    public static String getApplicationLanguage() { record("getApplicationLanguage"); return text("getApplicationLanguage"); }
    public static void OpenURL(String a0, boolean a1) { record("OpenURL", a0, a1); }
    public static long getCurrentTime() { record("getCurrentTime"); return number("getCurrentTime"); }
    public static boolean isAppInstalled(String a0) { record("isAppInstalled", a0); return flag("isAppInstalled"); }
    public static boolean isTablet() { record("isTablet"); return flag("isTablet"); }
    public static void showDialogAds(String a0, String a1, String a2, String a3, String a4) { record("showDialogAds", a0, a1, a2, a3, a4); }
    public static void initWebViewIcon() { record("initWebViewIcon"); }
    public static void showWebViewIcon() { record("showWebViewIcon"); }
    public static void hideWebViewIcon() { record("hideWebViewIcon"); }
    public static void setWebViewGravity(int a0) { record("setWebViewGravity", a0); }
    public static void initWebView() { record("initWebView"); }
    public static void hideWebView() { record("hideWebView"); }
    public static boolean isWebViewVisible() { record("isWebViewVisible"); return flag("isWebViewVisible"); }
    public static void initGameShare() { record("initGameShare"); }
    public static void showGameShare() { record("showGameShare"); }
    public static void setGameShareInfo(String a0, String a1, String a2, String a3) { record("setGameShareInfo", a0, a1, a2, a3); }
    public static void initAidSDK(String a0) { record("initAidSDK", a0); }
    public static void startAidSDKLoading() { record("startAidSDKLoading"); }
    public static void stopAidSDKLoading() { record("stopAidSDKLoading"); }
    public static void showAidSDKDialog() { record("showAidSDKDialog"); }
    public static void initAppExTrade(int a0, String a1) { record("initAppExTrade", a0, a1); }
    public static void showAppExTrade(int a0) { record("showAppExTrade", a0); }
    public static void showGameFeat(String a0) { record("showGameFeat", a0); }
    public static void initAdlantis(String a0) { record("initAdlantis", a0); }
    public static void initAdlantisIcon(int a0, float a1, float a2, boolean a3) { record("initAdlantisIcon", a0, a1, a2, a3); }
    public static void showAdlantisIcon(int a0) { record("showAdlantisIcon", a0); }
    public static void hideAdlantisIcon(int a0) { record("hideAdlantisIcon", a0); }
    public static void initSmartMad(String a0, String a1, boolean a2) { record("initSmartMad", a0, a1, a2); }
    public static void showSmartMad() { record("showSmartMad"); }
    public static void hideSmartMad() { record("hideSmartMad"); }
    public static void initPlayServices() { record("initPlayServices"); }
    public static void signInGooglePlayServices() { record("signInGooglePlayServices"); }
    public static void signOutGooglePlayServices() { record("signOutGooglePlayServices"); }
    public static boolean hasSignedInGooglePlayServices() { record("hasSignedInGooglePlayServices"); return flag("hasSignedInGooglePlayServices"); }
    public static void showLeaderboard(String a0) { record("showLeaderboard", a0); }
    public static void addRanking(int a0, String a1) { record("addRanking", a0, a1); }
    public static void showAchievements() { record("showAchievements"); }
    public static void addAchievement(String a0) { record("addAchievement", a0); }
    public static void addAchievementWithPercentage(String a0, int a1) { record("addAchievementWithPercentage", a0, a1); }
    public static void showPlayHaven(String a0, String a1, String a2) { record("showPlayHaven", a0, a1, a2); }
    public static void initFacebook(boolean a0) { record("initFacebook", a0); }
    public static void logoutFacebook() { record("logoutFacebook"); }
    public static boolean isFacebookLogin() { record("isFacebookLogin"); return flag("isFacebookLogin"); }
    public static String getFacebookID() { record("getFacebookID"); return text("getFacebookID"); }
    public static String getFacebookUserName() { record("getFacebookUserName"); return text("getFacebookUserName"); }
    public static String getFacebookAccessToken() { record("getFacebookAccessToken"); return text("getFacebookAccessToken"); }
    public static int getFacebookFriendCount() { record("getFacebookFriendCount"); return (int) number("getFacebookFriendCount"); }
    public static String getFacebookFriendID(int a0) { record("getFacebookFriendID", a0); return text("getFacebookFriendID"); }
    public static int findFacebookFriendID(String a0) { record("findFacebookFriendID", a0); return (int) number("findFacebookFriendID"); }
    public static String getFacebookFriendName(int a0) { record("getFacebookFriendName", a0); return text("getFacebookFriendName"); }
    public static void initAmazon(String a0, boolean a1) { record("initAmazon", a0, a1); }
    public static void showAmazon() { record("showAmazon"); }
    public static void hideAmazon() { record("hideAmazon"); }
    public static void showAmazonDialog() { record("showAmazonDialog"); }
    public static void initAdfurikun() { record("initAdfurikun"); }
    public static void addAdfurikun(String a0, int a1, int a2) { record("addAdfurikun", a0, a1, a2); }
    public static void showAdfurikun(int a0) { record("showAdfurikun", a0); }
    public static void hideAdfurikun(int a0) { record("hideAdfurikun", a0); }
    public static void initAdfurikunInterstitial(String a0) { record("initAdfurikunInterstitial", a0); }
    public static void showAdfurikunInterstitial() { record("showAdfurikunInterstitial"); }
    public static void initAppFlood(String a0, String a1) { record("initAppFlood", a0, a1); }
    public static void showAppFloodFullScreen() { record("showAppFloodFullScreen"); }
    public static void initNendInterstitial(String a0, String a1) { record("initNendInterstitial", a0, a1); }
    public static void showNendInterstitial() { record("showNendInterstitial"); }
    public static void showNotification(String a0, int a1, boolean a2) { record("showNotification", a0, a1, a2); }
    public static void resetNotification() { record("resetNotification"); }
    public static void gettwitter() { record("gettwitter"); }
    public static void PressShareHits() { record("PressShareHits"); }
    public static boolean GetShareHitsFlag() { record("GetShareHitsFlag"); return flag("GetShareHitsFlag"); }
    public static boolean rateItNow() { record("rateItNow"); return flag("rateItNow"); }
    public static void addAdfurikunbanner(String a0) { record("addAdfurikunbanner", a0); }
    public static void showAdfurikunbanner() { record("showAdfurikunbanner"); }
    public static void hideAdfurikunbanner() { record("hideAdfurikunbanner"); }
    public static void initWebViewIconAds() { record("initWebViewIconAds"); }
    public static void showWebViewIconAds() { record("showWebViewIconAds"); }
    public static void hideWebViewIconAds() { record("hideWebViewIconAds"); }
    public static void setWebViewIconAdsPos(float a0, float a1) { record("setWebViewIconAdsPos", a0, a1); }

    // Decoys named like the bridge operations whose host method has another name.
    public static void initLeaderboard(String a0, int a1) { record("DECOY initLeaderboard", a0, a1); }
    public static void ShowAmazonDialog() { record("DECOY ShowAmazonDialog"); }
    public static void initAdfurikunbanner(String a0) { record("DECOY initAdfurikunbanner", a0); }
}
