package com.quillmoor.bridgetest;

import com.quillmoor.gameengine.CommonFunction;
import com.quillmoor.gameengine.GameActivity;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

// Drives the JNI bridge from C++ (test natives) and checks what the Java host received.
// Modes: "full" (every host method), "partial" (an older host lacking some methods),
// "nohost" (no host class on the class path). Exit status 1 on any failed check.
public final class BridgeContractTest {
    static native void watchLog();
    static native String[] takeWarnings();
    static native String[] takeDebugLines();
    static native boolean jniBridgeInstalled();
    static native String[] driveEveryOperation();
    static native int currentTime();
    static native void passNullStrings();
    static native byte[] sendAndReceiveText(byte[] utf8);
    static native boolean isTabletFromNewThread();
    static native boolean pluginBridgeHasJavaVM();
    static native boolean applicationDelegateExists();

    // The host calls driveEveryOperation must make, in order (the do-nothing operations make none;
    // initLeaderboard passes nothing on).
    static final String[] EVERY_CALL = {
        "getPackageName()",
        "getPackageVersion()",
        "getOSVersion()",
        "getModelName()",
        "getApplicationLanguage()",
        "OpenURL(\"OpenURL.url\",true)",
        "getCurrentTime()",
        "isAppInstalled(\"isAppInstalled.urlScheme\")",
        "isTablet()",
        "showDialogAds(\"showDialogAds.title\",\"showDialogAds.message\",\"showDialogAds.cancelLabel\",\"showDialogAds.installLabel\",\"showDialogAds.url\")",
        "initWebViewIcon()",
        "showWebViewIcon()",
        "hideWebViewIcon()",
        "setWebViewGravity(11)",
        "initWebView()",
        "hideWebView()",
        "isWebViewVisible()",
        "initGameShare()",
        "showGameShare()",
        "setGameShareInfo(\"setGameShareInfo.title\",\"setGameShareInfo.text\",\"setGameShareInfo.url\",\"setGameShareInfo.imagePath\")",
        "initAidSDK(\"initAidSDK.appId\")",
        "startAidSDKLoading()",
        "stopAidSDKLoading()",
        "showAidSDKDialog()",
        "initAppExTrade(12,\"initAppExTrade.key\")",
        "showAppExTrade(13)",
        "showGameFeat(\"showGameFeat.mediaId\")",
        "initAdlantis(\"initAdlantis.publisherId\")",
        "initAdlantisIcon(14,1.5,-2.25,false)",
        "showAdlantisIcon(15)",
        "hideAdlantisIcon(16)",
        "initSmartMad(\"initSmartMad.id1\",\"initSmartMad.id2\",true)",
        "showSmartMad()",
        "hideSmartMad()",
        "initPlayServices()",
        "signInGooglePlayServices()",
        "signOutGooglePlayServices()",
        "hasSignedInGooglePlayServices()",
        "showLeaderboard(\"showLeaderboard.leaderboardId\")",
        "addRanking(18,\"addRanking.leaderboardId\")",
        "showAchievements()",
        "addAchievement(\"addAchievement.achievementId\")",
        "addAchievementWithPercentage(\"addAchievementWithPercentage.achievementId\",19)",
        "showPlayHaven(\"showPlayHaven.token\",\"showPlayHaven.secret\",\"showPlayHaven.placement\")",
        "initFacebook(false)",
        "logoutFacebook()",
        "isFacebookLogin()",
        "getFacebookID()",
        "getFacebookUserName()",
        "getFacebookAccessToken()",
        "getFacebookFriendCount()",
        "getFacebookFriendID(20)",
        "findFacebookFriendID(\"findFacebookFriendID.id\")",
        "getFacebookFriendName(21)",
        "initAmazon(\"initAmazon.appKey\",true)",
        "showAmazon()",
        "hideAmazon()",
        "showAmazonDialog()",
        "initAdfurikun()",
        "addAdfurikun(\"addAdfurikun.appId\",22,23)",
        "showAdfurikun(24)",
        "hideAdfurikun(25)",
        "initAdfurikunInterstitial(\"initAdfurikunInterstitial.appId\")",
        "showAdfurikunInterstitial()",
        "initAppFlood(\"initAppFlood.appKey\",\"initAppFlood.secret\")",
        "showAppFloodFullScreen()",
        "initNendInterstitial(\"initNendInterstitial.apiKey\",\"initNendInterstitial.spotId\")",
        "showNendInterstitial()",
        "showNotification(\"showNotification.text\",26,false)",
        "resetNotification()",
        "gettwitter()",
        "PressShareHits()",
        "GetShareHitsFlag()",
        "rateItNow()",
        "addAdfurikunbanner(\"initAdfurikunbanner.appId\")",
        "showAdfurikunbanner()",
        "hideAdfurikunbanner()",
        "initWebViewIconAds()",
        "showWebViewIconAds()",
        "hideWebViewIconAds()",
        "setWebViewIconAdsPos(1.5,-2.25)"
    };

    // Host methods the "partial" host lacks (isTablet is there with another signature).
    static final Set<String> PARTIAL_MISSING =
        Set.of("getApplicationLanguage", "getCurrentTime", "findFacebookFriendID", "showAmazonDialog", "isTablet");

    // Scripted host results and what the bridge must turn them into.
    static final Object[][] RESULTS = {
        // operation, scripted host result, expected bridge result, default result
        {"getPackageName", "com.quillmoor.terraguard", "com.quillmoor.terraguard", ""},
        {"getPackageVersion", "1.4.2", "1.4.2", ""},
        {"getOSVersion", "14", "14", ""},
        {"getModelName", "Pixel Test", "Pixel Test", ""},
        {"getApplicationLanguage", "中文 (中国)", "中文 (中国)", ""},
        {"getCurrentTime", 0x1_2345_6789L, "591751049", "0"},
        {"isAppInstalled", true, "true", "false"},
        {"isTablet", true, "true", "false"},
        {"isWebViewVisible", true, "true", "false"},
        {"hasSignedInGooglePlayServices", true, "true", "false"},
        {"isFacebookLogin", true, "true", "false"},
        {"getFacebookID", "fb-1", "fb-1", ""},
        {"getFacebookUserName", null, "", ""},
        {"getFacebookAccessToken", "not-a-real-token", "not-a-real-token", ""},
        {"getFacebookFriendCount", 42, "42", "0"},
        {"getFacebookFriendID", "friend-7", "friend-7", ""},
        {"findFacebookFriendID", -3, "-3", "0"},
        {"getFacebookFriendName", "Friend Name", "Friend Name", ""},
        {"GetShareHitsFlag", true, "true", "false"},
        {"rateItNow", false, "false", "false"},
    };

    // getCurrentTime keeps the low 32 bits of the host's long, as a signed int.
    static final long[][] TIMES = {
        {0L, 0},
        {1767000000L, 1767000000},
        {2147483647L, 2147483647},
        {2147483648L, -2147483648},
        {0x1_0000_0005L, 5},
        {-1L, -1},
        {0xFFFF_FFFF_8000_0001L, -2147483647},
    };

    static final List<String> failures = new ArrayList<>();

    static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    static void checkEquals(Object expected, Object actual, String what) {
        check(expected == null ? actual == null : expected.equals(actual),
              what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    public static void main(String[] args) {
        String mode = args.length > 0 ? args[0] : "full";
        System.loadLibrary("tg_jni_contract_test");
        watchLog();
        check(jniBridgeInstalled(), "the load hook installs the JNI bridge");
        switch (mode) {
            case "full" -> fullHost();
            case "partial" -> partialHost();
            case "nohost" -> noHost();
            default -> failures.add("unknown mode " + mode);
        }
        nativeEntry();
        if (failures.isEmpty()) {
            System.out.println("jni bridge contract (" + mode + "): all checks passed");
            return;
        }
        failures.forEach(f -> System.out.println("FAIL " + f));
        System.exit(1);
    }

    static void scriptResults() {
        CommonFunction.results.clear();
        for (Object[] r : RESULTS) CommonFunction.results.put((String) r[0], r[1]);
    }

    static Map<String, String> asMap(String[] results) {
        Map<String, String> map = new LinkedHashMap<>();
        for (String r : results) {
            int eq = r.indexOf('=');
            map.put(r.substring(0, eq), r.substring(eq + 1));
        }
        return map;
    }

    static void checkResults(Map<String, String> got, Set<String> defaulted) {
        checkEquals(RESULTS.length, got.size(), "number of results");
        for (Object[] r : RESULTS) {
            String op = (String) r[0];
            String expected = (String) (defaulted.contains(op) ? r[3] : r[2]);
            checkEquals(expected, got.get(op), "result of " + op);
        }
    }

    static byte[] utf8(String s) {
        return s.getBytes(StandardCharsets.UTF_8);
    }

    static void fullHost() {
        scriptResults();
        CommonFunction.calls.clear();
        checkResults(asMap(driveEveryOperation()), Set.of());
        checkEquals(Arrays.asList(EVERY_CALL), CommonFunction.calls, "host calls of every operation");

        for (long[] t : TIMES) {
            CommonFunction.results.put("getCurrentTime", t[0]);
            checkEquals((int) t[1], currentTime(), "getCurrentTime of host value " + t[0]);
        }

        // A host method that throws gives the default; the next call works again.
        CommonFunction.results.put("getCurrentTime", 77L);
        CommonFunction.throwing.add("getCurrentTime");
        checkEquals(0, currentTime(), "getCurrentTime when the host throws");
        checkEquals(0, currentTime(), "getCurrentTime when the host throws again");
        CommonFunction.throwing.clear();
        checkEquals(77, currentTime(), "getCurrentTime after a host exception");
        List<String> thrown = Arrays.asList(takeWarnings());
        check(thrown.size() == 1 && thrown.get(0).contains("getCurrentTime threw"), "a host exception is logged once: " + thrown);

        CommonFunction.calls.clear();
        passNullStrings();
        checkEquals(List.of("showDialogAds(\"\",\"message\",\"\",\"install\",\"\")", "OpenURL(\"\",false)"),
                    CommonFunction.calls, "null string arguments arrive as empty strings");

        Object[][] texts = {
            // bytes the game sends, the text the host sees
            {utf8("ゲーム 🎮 é"), "ゲーム 🎮 é"},
            {new byte[] {'b', (byte) 0xFF, 'c'}, "b\uFFFDc"},
            {new byte[] {'o', (byte) 0xC0, (byte) 0xAF}, "o\uFFFD\uFFFD"},
            {new byte[] {'a', 0, 'b'}, "a"},
        };
        CommonFunction.results.put("getFacebookUserName", "巨大怪獣 🦖");
        for (Object[] t : texts) {
            CommonFunction.calls.clear();
            byte[] reply = sendAndReceiveText((byte[]) t[0]);
            checkEquals(List.of("addAchievement(\"" + t[1] + "\")", "getFacebookUserName()"), CommonFunction.calls,
                        "text argument " + Arrays.toString((byte[]) t[0]));
            checkEquals("巨大怪獣 🦖", new String(reply, StandardCharsets.UTF_8), "text result");
        }

        CommonFunction.results.put("isTablet", true);
        check(isTabletFromNewThread(), "a call from a thread the VM has not seen attaches it and gets the answer");
        checkEquals(List.of(), Arrays.asList(takeWarnings()), "warnings with a complete host");
    }

    static void partialHost() {
        scriptResults();
        CommonFunction.calls.clear();
        checkResults(asMap(driveEveryOperation()), PARTIAL_MISSING);
        List<String> expected = new ArrayList<>();
        for (String call : EVERY_CALL) {
            if (!PARTIAL_MISSING.contains(call.substring(0, call.indexOf('(')))) expected.add(call);
        }
        checkEquals(expected, CommonFunction.calls, "host calls when some methods are missing");
        driveEveryOperation();
        // Each missing method is reported once, however often it is called.
        List<String> warnings = Arrays.asList(takeWarnings());
        checkEquals(PARTIAL_MISSING.size(), warnings.size(), "warnings " + warnings);
        for (String m : PARTIAL_MISSING) {
            check(warnings.stream().anyMatch(w -> w.contains("host method " + m + "(")), "warning names " + m);
        }
    }

    static void noHost() {
        Map<String, String> got = asMap(driveEveryOperation());
        Set<String> all = new java.util.HashSet<>();
        for (Object[] r : RESULTS) all.add((String) r[0]);
        checkResults(got, all);
        checkEquals(0, currentTime(), "getCurrentTime without a host");
        passNullStrings();
        List<String> warnings = Arrays.asList(takeWarnings());
        checkEquals(1, warnings.size(), "one warning for the missing host class " + warnings);
    }

    static void nativeEntry() {
        check(!pluginBridgeHasJavaVM(), "the plug-in bridge has no VM before the native entry point");
        check(!applicationDelegateExists(), "no application delegate before the native entry point");
        takeDebugLines();
        new GameActivity().nativeInit();
        List<String> debug = Arrays.asList(takeDebugLines());
        check(!debug.isEmpty() && debug.get(0).equals("main: Java_com_quillmoor_gameengine_GameActivity_nativeInit"),
              "the native entry point first logs its own name under the tag main: " + debug);
        check(pluginBridgeHasJavaVM(), "the native entry point hands the VM to the plug-in bridge");
        check(applicationDelegateExists(), "the native entry point builds the delegate and its saved record");
    }
}
