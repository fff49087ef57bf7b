// The terraguard program as a user runs it: exit codes, output streams, files it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include "engine/core/Renderer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Json.h"
#include "tests/cli/ProcessRunner.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TempDir.h"

#ifdef TG_HAVE_DESKTOP_BRIDGE
#include "host/desktop/bridge/NotificationStore.h"
#endif

namespace fs = std::filesystem;
using tg::test::ProcessResult;

namespace {

class Terraguard : public ::testing::Test {
protected:
    tg::test::TempDir dir;

    // A private home, so neither the user's settings nor their saves are touched.
    std::map<std::string, std::string> environment() const {
        std::map<std::string, std::string> env{
            {"HOME", dir.file("home")},
            {"XDG_CONFIG_HOME", dir.file("config")},
            {"XDG_DATA_HOME", dir.file("xdg-data")},
            {"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"LANG", "C.UTF-8"},
        };
        for (const char* pass : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (const char* v = std::getenv(pass)) env[pass] = v;
        return env;
    }
    ProcessResult run(const std::vector<std::string>& args, std::map<std::string, std::string> extraEnv = {}) {
        auto env = environment();
        for (auto& [k, v] : extraEnv) env[k] = v;
        return tg::test::runProgram(TG_TERRAGUARD, args, env, dir.path());
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir.file(name)) << text;
        return dir.file(name);
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static tg::Size pngSize(const std::string& path) {
        auto texture = tg::Renderer::current().loadTexture(path);
        return texture ? texture->size() : tg::Size{};
    }
};

}  // namespace

TEST_F(Terraguard, HelpAndVersionGoToStdoutAndSucceed) {
    ProcessResult help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: terraguard"), std::string::npos);
    EXPECT_NE(help.out.find("import FILE [--replace]"), std::string::npos);
    EXPECT_EQ(help.err, "");
    ProcessResult saveHelp = run({"save"});
    EXPECT_NE(saveHelp.err.find("--replace is needed when the file keeps none"), std::string::npos) << saveHelp.err;
    ProcessResult version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("terraguard ", 0), 0u) << version.out;
}

TEST_F(Terraguard, BadCommandLinesPrintTheUsageAndExitTwo) {
    struct Case { std::vector<std::string> args; const char* reason; };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--seconds", "abc"}, "--seconds expects a number"},
        {{"--device", "watch"}, "--device expects"},
        {{"--lang", "fr"}, "--lang expects en or ja"},
        {{"--headless", "--frames"}, "--frames is missing its value"},
        {{"--autoplay", "--seconds", "5"}, "--autoplay plays headless only; add --headless"},
        {{"--headless", "--seconds", "1e308"}, "--seconds is too large: at most 1000000000 seconds"},
        {{"--headless", "--seconds", "1e400"}, "--seconds is too large: at most 1000000000 seconds"},
        {{"--headless", "--seconds", "-1e308"}, "--seconds expects a number of seconds above 0"},
        {{"--headless", "--frames", "99999999999999999999"}, "--frames is too large: at most 60000000000 frames"},
        {{"--headless", "--screenshot-every", "1e10", "shots"}, "--screenshot-every is too large"},
    };
    for (const Case& c : cases) {
        ProcessResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Usage: terraguard"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

// The automatic player from a fresh install: only taps, yet it skips the opening, walks the
// whole tutorial and goes on to kill the next monster with what it bought.
TEST_F(Terraguard, AutoplayWalksTheTutorialAndKillsTheNextMonster) {
    const std::string data = dir.file("data");
    ProcessResult play = run({"--headless", "--autoplay", "--seed", "20261224", "--clock", "1800000000", "--seconds",
                              "600", "--data-dir", data});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    EXPECT_EQ(run({"save", "get", "OPENING_PLAYED", "--data-dir", data}).out, "true\n");
    EXPECT_EQ(run({"save", "get", "DATA_SAVE_TUTORIAL_STATUS", "--data-dir", data}).out, "20\n");
    // 1 at the start, 2 after the tutorial's cannon shot, 3 after a kill of the player's own.
    ProcessResult level = run({"save", "get", "DATA_SAVE_USER_AddBossLv", "--data-dir", data});
    ASSERT_EQ(level.exitCode, 0) << level.err;
    EXPECT_GE(std::atoi(level.out.c_str()), 3) << level.out;
    const std::string log = read(data + "/terraguard.log");
    EXPECT_NE(log.find("TitleScene: special unit called"), std::string::npos) << "the hero was never called";
    EXPECT_NE(log.find("host: the automatic player tapped"), std::string::npos);
}

// A battle after the tutorial with two bands: band 1 with 2 bases (the next costs 46 for
// 1 attack per second), band 2 with 10 (the next costs 1,190 for 5: five times the points
// per attack), 1,300 points and no missile or hero to spend on. Taking the later band
// first would buy band 2; the fewest points per attack buys band 1 until its next base
// costs more per attack than band 2's.
class AutoplayShop : public Terraguard {
protected:
    std::string data;
    void SetUp() override {
        data = dir.file("data");
        const std::vector<std::vector<std::string>> keys = {
            {"OPENING_PLAYED", "true", "bool"}, {"DATA_SAVE_TUTORIAL_STATUS", "20", "int"},
            {"MY_FIRST_START_GAME_FLAG", "false", "bool"}, {"DATA_SAVE_USER_AddBossLv", "2", "int"},
            {"DATA_SAVE_USER_ENABLED_LATER", "2", "int"}, {"DATA_SAVE_USER_LATER_LEVEL_[1]", "2", "int"},
            {"DATA_SAVE_USER_LATER_LEVEL_[2]", "10", "int"}, {"DATA_SAVE_SCORE", "13000", "text"},
            {"DEFENSE_LEVEL", "10", "int"}, {"TOTAL_CAN_USE_UNIT", "0", "int"},
        };
        for (const auto& k : keys) {
            ProcessResult set = run({"save", "set", k[0], k[1], "--type", k[2], "--data-dir", data});
            ASSERT_EQ(set.exitCode, 0) << k[0] << ": " << set.err;
        }
    }
    int stored(const std::string& key) { return std::atoi(run({"save", "get", key, "--data-dir", data}).out.c_str()); }
};

TEST_F(AutoplayShop, BuysTheFewestPointsPerAttack) {
    ProcessResult play = run({"--headless", "--autoplay", "--seed", "7", "--clock", "1800000000", "--seconds", "20",
                              "--data-dir", data});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    // At 15 bases band 1's next costs 264 points per attack, more than band 2's 238: it
    // stops there and saves up for band 2.
    EXPECT_EQ(stored("DATA_SAVE_USER_LATER_LEVEL_[1]"), 15) << read(data + "/terraguard.log");
    EXPECT_EQ(stored("DATA_SAVE_USER_LATER_LEVEL_[2]"), 10);
}

// After a session the player leaves through the same path as a script's `away`: the
// background save, the clock moved on, the foreground, and the time away credited.
TEST_F(AutoplayShop, LeavesAfterASessionAndTheTimeAwayIsCredited) {
    ProcessResult play = run({"--headless", "--autoplay", "--seed", "7", "--clock", "1800000000", "--seconds", "700",
                              "--data-dir", data});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    const std::string log = read(data + "/terraguard.log");
    const std::string leaves = " s leaves the game for ";  // the player's line, not the host's
    long long away = 0;
    int times = 0;
    for (size_t at = log.find(leaves); at != std::string::npos; at = log.find(leaves, at + 1)) {
        const long long seconds = std::atoll(log.c_str() + at + leaves.size());
        EXPECT_GT(seconds, 0);
        // Through the script's path, and credited when the battle is back.
        const size_t script = log.find("host: the script leaves the game for " + std::to_string(seconds), at);
        ASSERT_NE(script, std::string::npos) << log;
        EXPECT_NE(log.find("TimeAway: " + std::to_string(seconds) + " s away", script), std::string::npos) << log;
        away += seconds;
        ++times;
    }
    EXPECT_GE(times, 1) << log;
    // The leaving time at the end counts every time away: 700 s played after the start.
    const long long left = std::atoll(run({"save", "get", "LOCAL_TIME_BY_PHONE", "--data-dir", data}).out.c_str());
    EXPECT_EQ(left, 1800000000LL + 700 + away);
}

// Two runs from a fresh install with one seed and clock play the same game: the same store.
TEST_F(Terraguard, AutoplayWithOneSeedLeavesTheSameStore) {
    std::string exports[2];
    for (int i = 0; i < 2; ++i) {
        const std::string data = dir.file("data" + std::to_string(i));
        ProcessResult play = run({"--headless", "--autoplay", "--seed", "20261224", "--clock", "1800000000",
                                  "--seconds", "900", "--data-dir", data});
        ASSERT_EQ(play.exitCode, 0) << play.err;
        const std::string file = dir.file("store" + std::to_string(i) + ".json");
        ASSERT_EQ(run({"save", "export", file, "--data-dir", data}).exitCode, 0);
        exports[i] = read(file);
        EXPECT_NE(read(data + "/terraguard.log").find("leaves the game for"), std::string::npos);
    }
    EXPECT_FALSE(exports[0].empty());
    EXPECT_EQ(exports[0], exports[1]);
}

TEST_F(Terraguard, HeadlessScreenshotIsAPngOfTheDeviceFrame) {
    struct Case { const char* device; float w, h; };
    for (const Case& c : {Case{"phone", 720, 1280}, Case{"tablet", 1536, 2048}, Case{"800x600", 800, 600}}) {
        const std::string shot = std::string("shots/") + c.device + ".png";
        ProcessResult r = run({"--headless", "--frames", "10", "--device", c.device, "--screenshot", shot,
                               "--data-dir", dir.file("data")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(pngSize(dir.file(shot)), tg::Size(c.w, c.h)) << c.device;
    }
    EXPECT_NE(read(dir.file("data/terraguard.log")).find("entering the background"), std::string::npos);
}

// A layout line writes what its frame drew: the visible area's size in design units and the
// nodes in it, each box inside that area's coordinates (the ones taps use).
TEST_F(Terraguard, HeadlessLayoutDumpListsTheFrameInTheVisibleArea) {
    struct Case { const char* device; double w, h; };
    for (const Case& c : {Case{"phone", 640, 1137.8}, Case{"tablet", 720, 960}}) {
        const std::string script = dir.file(std::string(c.device) + ".txt");
        const std::string layout = dir.file(std::string("layouts/") + c.device + " now.json");
        std::ofstream(script) << "at 2 layout " << layout << "\n";
        ProcessResult r = run({"--headless", "--device", c.device, "--script", script, "--data-dir",
                               dir.file(std::string("data-") + c.device)});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto dump = tg::parseJson(read(layout));
        ASSERT_TRUE(dump) << c.device;
        EXPECT_NEAR((*dump)["screen"][0].get<double>(), c.w, 0.1) << c.device;
        EXPECT_NEAR((*dump)["screen"][1].get<double>(), c.h, 0.1) << c.device;
        int buttons = 0, pictures = 0;
        for (const auto& n : (*dump)["nodes"]) {
            const auto& box = n["box"];
            EXPECT_LT(box[0].get<double>(), box[2].get<double>()) << c.device;
            EXPECT_LT(box[1].get<double>(), box[3].get<double>()) << c.device;
            EXPECT_GT(box[2].get<double>(), 0) << c.device;
            EXPECT_LT(box[0].get<double>(), c.w) << c.device;
            buttons += n["kind"] == "button";
            pictures += !n["picture"].get<std::string>().empty();
        }
        EXPECT_GE(buttons, 1) << c.device << ": the opening's skip button";
        EXPECT_GE(pictures, 2) << c.device;
    }
}

// A desktop player has no ad network: the Japanese battle screen's banner is logged and
// draws nothing, unless the setting asks for the labelled strip.
TEST_F(Terraguard, StandInBannersDrawOnlyWhenTheSettingAsks) {
    struct Case { const char* setting; bool strip; };
    for (const Case& c : {Case{nullptr, false}, Case{"off", false}, Case{"on", true}}) {
        const std::string data = dir.file(std::string("data-ads-") + (c.setting ? c.setting : "default"));
        for (auto [key, value, type] : {std::tuple{"DATA_SAVE_TUTORIAL_STATUS", "20", "int"},
                                        std::tuple{"OPENING_PLAYED", "true", "bool"}})
            ASSERT_EQ(run({"save", "set", key, value, "--type", type, "--data-dir", data}).exitCode, 0);
        const std::string script = data + "/look.txt", layout = data + "/battle.json";
        std::ofstream(script) << "at 5 layout " << layout << "\n";
        std::map<std::string, std::string> env;
        if (c.setting) env["TERRAGUARD_AD_PLACEHOLDERS"] = c.setting;
        ProcessResult r = run({"--headless", "--lang", "ja", "--script", script, "--data-dir", data}, env);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string log = read(data + "/terraguard.log");
        EXPECT_NE(log.find("(placeholder): show at"), std::string::npos) << "the call is logged either way";
        EXPECT_EQ(read(layout).find("banner (placeholder)") != std::string::npos, c.strip)
            << (c.setting ? c.setting : "default");
    }
}

// libcurl and SDL_mixer each bring dozens of libraries: a run loads them only once it
// sends a request or plays a sound (the loader's own trace, LD_DEBUG, names what it opens).
TEST_F(Terraguard, LibcurlAndTheMixerAreLoadedOnlyWhenARunNeedsThem) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        bool curl, mixer;
    };
    const Case cases[] = {
        {"one frame of a fresh install", {"--frames", "1"}, {}, false, false},
        {"the opening, which plays music", {"--seconds", "10"}, {}, false, true},
        {"a login server set", {"--frames", "2"}, {{"TERRAGUARD_LOGIN_SERVER_URL", "http://127.0.0.1:9/"}}, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir", dir.file("data-" + std::to_string(n++))};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto env = c.env;
        env["LD_DEBUG"] = "files";
        ProcessResult r = run(args, env);
        ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.err.substr(0, 2000);
        EXPECT_EQ(r.err.find("file=libcurl") != std::string::npos, c.curl) << c.what;
        EXPECT_EQ(r.err.find("file=libSDL2_mixer") != std::string::npos, c.mixer) << c.what;
    }
}

TEST_F(Terraguard, PeriodicScreenshotsAreNamedByGameTime) {
    ProcessResult r = run({"--headless", "--seconds", "2", "--screenshot-every", "0.5", "every", "--data-dir",
                           dir.file("data")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.file("every"))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shot-0000.5s.png", "shot-0001.0s.png", "shot-0001.5s.png",
                                               "shot-0002.0s.png"}));
}

TEST_F(Terraguard, ScriptTapsReachTheSceneAndTheRunEndsWithABackgroundSave) {
    // The showcase button sits at x 500, 300 above the visible bottom, which is y = 0.
    write("taps.txt", "# two taps on the button, one beside it\n"
                      "at 0.5 tap 500 300\n"
                      "at 1.0 tap 500 300\n"
                      "at 1.5 tap 100 900\n");
    ProcessResult r = run({"--headless", "--showcase", "--script", "taps.txt", "--data-dir", dir.file("data")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ProcessResult taps = run({"save", "get", "SHOWCASE_TAPS", "--data-dir", dir.file("data")});
    EXPECT_EQ(taps.exitCode, 0) << taps.err;
    EXPECT_EQ(taps.out, "2\n");
}

TEST_F(Terraguard, ScriptErrorsNameFileAndLineAndExitTwo) {
    write("bad.txt", "at 1 tap 10 10\n# fine\nat 2 tapp 10 10\n");
    ProcessResult r = run({"--headless", "--script", "bad.txt", "--data-dir", dir.file("data")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("bad.txt:3: unknown command 'tapp'"), std::string::npos) << r.err;
    ProcessResult missing = run({"--headless", "--script", "nope.txt", "--data-dir", dir.file("data")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("nope.txt"), std::string::npos) << missing.err;
}

TEST_F(Terraguard, SaveToolRoundTripsWithTheDataFolderBeforeOrAfter) {
    const std::string data = dir.file("data");
    ProcessResult set = run({"--data-dir", data, "save", "set", "SCORE", "1234", "--type", "int"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    ProcessResult get = run({"save", "get", "SCORE", "--data-dir", data});
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, "1234\n");
    ProcessResult text = run({"save", "set", "NAME", "hello world", "--data-dir=" + data});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(run({"--data-dir", data, "save", "get", "NAME"}).out, "hello world\n");
    // The default data folder follows XDG_DATA_HOME.
    ASSERT_EQ(run({"save", "set", "X", "true", "--type", "bool"}).exitCode, 0);
    EXPECT_TRUE(fs::exists(dir.file("xdg-data/terraguard")));
    EXPECT_EQ(run({"save", "get", "X"}).out, "true\n");
}

TEST_F(Terraguard, SaveHelpIsTheSaveToolsHelp) {
    for (const char* word : {"--help", "-h", "help"}) {
        ProcessResult r = run({"save", word});
        EXPECT_EQ(r.exitCode, 0) << word;
        EXPECT_EQ(r.out.rfind("usage: terraguard save", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

// Every value on one line of `save list`, and every key and value back exactly as it was
// after an export and an import, whatever bytes it holds.
TEST_F(Terraguard, SaveListIsOneLineAnEntryAndExportsRoundTripEveryByte) {
    const std::string data = dir.file("data"), copy = dir.file("copy"), file = dir.file("export.json");
    struct Entry {
        std::string key, value, listed;
    };
    const Entry entries[] = {
        {"NOTE", "two\nlines\tand a tab", "NOTE\ttext\ttwo\\nlines\\tand a tab"},
        {"FORGED", "x\nSCORE\tint\t999999", "FORGED\ttext\tx\\nSCORE\\tint\\t999999"},
        {"PATH", "C:\\games", "PATH\ttext\tC:\\\\games"},
        {"BYTES\xff\xfe", "v\xc3(", "BYTES\\xFF\\xFE\ttext\tv\\xC3("},
        {"BYTES\\xFF\\xFE", "spelt out", "BYTES\\\\xFF\\\\xFE\ttext\tspelt out"},
        {"名前", "テラ", "名前\ttext\tテラ"},
    };
    for (const Entry& e : entries) ASSERT_EQ(run({"save", "set", e.key, e.value, "--data-dir", data}).exitCode, 0) << e.key;
    ProcessResult list = run({"save", "list", "--data-dir", data});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    size_t lines = 0;
    for (char c : list.out) lines += c == '\n';
    EXPECT_EQ(lines, std::size(entries)) << list.out;
    for (const Entry& e : entries) EXPECT_NE(list.out.find(e.listed + "\n"), std::string::npos) << e.listed << "\n" << list.out;

    ASSERT_EQ(run({"save", "export", file, "--data-dir", data}).exitCode, 0);
    const std::string exported = read(file);
    EXPECT_NE(exported.find("BYTES\\\\xFF\\\\xFE"), std::string::npos) << "readable by any importer:\n" << exported;
    ProcessResult imported = run({"save", "import", file, "--data-dir", copy});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    for (const Entry& e : entries) {
        ProcessResult got = run({"save", "get", e.key, "--data-dir", copy});
        EXPECT_EQ(got.exitCode, 0) << e.key << got.err;
        EXPECT_EQ(got.out, e.value + "\n") << e.key;
    }
    EXPECT_EQ(run({"save", "list", "--data-dir", copy}).out, list.out);
}

TEST_F(Terraguard, SaveGetOfAMissingKeyPrintsNothingAndExitsOne) {
    ProcessResult r = run({"save", "get", "NOT_STORED", "--data-dir", dir.file("data")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
}

TEST_F(Terraguard, SecretsFromTheEnvironmentNeverReachTheLog) {
    ProcessResult r = run({"--headless", "--frames", "3", "--data-dir", dir.file("data")},
                          {{"TERRAGUARD_LOG_LEVEL", "debug"}, {"TERRAGUARD_LOGIN_CREDENTIALS", "user:hunter2"},
                           {"TERRAGUARD_NEND_API_KEY", "k-9f8e7d"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = read(dir.file("data/terraguard.log"));
    EXPECT_NE(log.find("login_credentials = <redacted> (environment)"), std::string::npos) << log;
    for (const std::string& where : {log, r.err, r.out}) {
        EXPECT_EQ(where.find("hunter2"), std::string::npos);
        EXPECT_EQ(where.find("k-9f8e7d"), std::string::npos);
    }
}

// Server addresses that are not well formed, at the default level and in the debug dump.
TEST_F(Terraguard, CredentialsInAnyServerAddressNeverReachTheLog) {
    const char* addresses[] = {"http:/user:PASSWD1@127.0.0.1:1/", "http:user:PASSWD2@127.0.0.1:1/",
                               "http://user:PASS WD3@127.0.0.1:1/", "user:PASSWD4@127.0.0.1:1/"};
    for (const char* address : addresses) {
        for (const char* level : {"info", "debug"}) {
            SCOPED_TRACE(std::string(address) + " at " + level);
            fs::remove_all(dir.file("data"));
            ProcessResult r = run({"--headless", "--frames", "30", "--data-dir", dir.file("data")},
                                  {{"TERRAGUARD_LOG_LEVEL", level}, {"TERRAGUARD_LOGIN_SERVER_URL", address},
                                   {"TERRAGUARD_SHARE_URL", address}});
            ASSERT_EQ(r.exitCode, 0) << r.err;
            const std::string log = read(dir.file("data/terraguard.log"));
            EXPECT_NE(log.find("<redacted>@127.0.0.1:1/"), std::string::npos) << log;
            for (const std::string& where : {log, r.err, r.out}) {
                EXPECT_EQ(where.find("PASS"), std::string::npos) << where;
                EXPECT_EQ(where.find("WD3"), std::string::npos) << where;
            }
        }
    }
}

// The automatic player taps the house ad a login server offers, about once a game minute:
// headless, the address is logged and no program outside the game starts, unless asked.
TEST_F(Terraguard, AHeadlessRunOpensNoAddressUnlessASettingAsks) {
    using Server = tg::test::LoopbackHttpServer;
    Server server;
    const std::vector<uint8_t> picture = tg::test::pngBytes({.width = 520, .height = 640});
    const std::string host = server.url("/").substr(std::string("http://").size());
    server.setHandler([&](const Server::Request& r) {
        if (r.target == "/house.png") return Server::Reply::bytes(picture, "image/png");
        return Server::Reply::text(200, R"({"USERID": 5, "HOUSEAD": {"URL_SCHEME": "house://", "LINK_URL": ")" +
                                            host + R"(landing", "IMG_URL": ")" + server.url("/house.png") +
                                            R"(", "FREQUENCY": 1}})");
    });
    const std::string opener = write("opener.sh", "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked to open" : "not asked");
        fs::remove_all(dir.file("data"));
        fs::remove(dir.file("opened"));
        ProcessResult r = run({"--headless", "--autoplay", "--seed", "5", "--clock", "1800000000", "--seconds", "300",
                               "--data-dir", dir.file("data")},
                              {{"TERRAGUARD_LOGIN_SERVER_URL", server.url("/")},
                               {"TERRAGUARD_URL_OPENER", opener},
                               {"TERRAGUARD_HEADLESS_OPENS_URLS", asked ? "true" : "false"}});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string log = read(dir.file("data/terraguard.log"));
        EXPECT_NE(log.find("bridge: OpenURL(http://" + host + "landing, false)"), std::string::npos)
            << "the ad was never tapped:\n" << log;
        if (asked) {
            EXPECT_NE(read(dir.file("opened")).find(host + "landing"), std::string::npos);
        } else {
            EXPECT_FALSE(fs::exists(dir.file("opened"))) << read(dir.file("opened"));
            EXPECT_NE(log.find("a headless run opens no address"), std::string::npos);
        }
    }
}

TEST_F(Terraguard, NotificationsListsWhatTheGameScheduledSoonestFirst) {
    const std::string data = dir.file("data");
    ProcessResult empty = run({"notifications", "--data-dir", data});
    EXPECT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(empty.out, "");  // nothing for a script to cut; the person is told on stderr
    EXPECT_NE(empty.err.find("No notifications are scheduled."), std::string::npos) << empty.err;
#ifdef TG_HAVE_DESKTOP_BRIDGE
    fs::create_directories(data);
    NotificationStore store(NotificationStore::pathIn(data));
    const int64_t now = 1'800'000'000;  // 2027-01-15 08:00:00 UTC
    ASSERT_TRUE(store.schedule("The monster is back!", 7200, false, now));
    ASSERT_TRUE(store.schedule("Your bases need you", 3600, true, now));
    ASSERT_TRUE(store.schedule("Missiles\tused up", 3600, false, now));  // same time: scheduling order
    ProcessResult r = run({"--data-dir", data, "notifications"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "3600\tYour bases need you\n"
                     "3600\tMissiles used up\n"
                     "7200\tThe monster is back!\n");

    // A file from before delays were kept: an overdue notice shows 0.
    write("data/notifications.json",
          R"({"notifications": [{"id": 1, "kind": "once", "text": "Old reminder", "due": 1000}]})");
    ProcessResult old = run({"--data-dir", data, "notifications"});
    EXPECT_EQ(old.out, "0\tOld reminder\n") << old.err;

    // Files that do not read say what is wrong in the player's words, not a library's.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"notifications": [{"id": "one", "kind": "once", "text": "x", "due": 5}]})",
         "notification 1 needs whole numbers \"id\" and \"due\""},
        {R"({"notifications": [{"id": 1, "kind": "once", "text": 7, "due": 5}]})", "needs texts \"kind\" and \"text\""},
        {R"({"notifications": [{"id": 99999999999, "kind": "once", "text": "x", "due": 5}]})", "\"id\" is out of range"},
        {R"({"notifications": {}})", "it has no \"notifications\" list"},
        {R"([1, 2])", "it has no \"notifications\" list"},
        {"{\"notifications\": [", "it is not valid JSON"},
    };
    for (auto [text, said] : broken) {
        write("data/notifications.json", text);
        ProcessResult refused = run({"--data-dir", data, "notifications"});
        EXPECT_EQ(refused.exitCode, 1) << text;
        EXPECT_NE(refused.err.find(said), std::string::npos) << refused.err;
        EXPECT_EQ(refused.err.find("json.exception"), std::string::npos) << refused.err;
    }
#endif
}

TEST_F(Terraguard, AContentFolderThatIsNotThereIsABadCommandLine) {
    ProcessResult r = run({"--headless", "--frames", "1", "--content-dir", dir.file("nothing"), "--data-dir",
                           dir.file("data")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("is not a folder"), std::string::npos) << r.err;
}

// A run far too long to finish, in the background; the caller ends it.
static pid_t startLongRun(const std::string& data, const std::vector<std::string>& more = {}) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<std::string> args{TG_TERRAGUARD, "--headless", "--showcase", "--seconds", "1000000", "--data-dir", data};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Waits (without timing anything) until the program has started its loop.
static ::testing::AssertionResult waitUntilPlaying(pid_t pid, const std::string& data) {
    int status = 0;
    for (;;) {
        std::ifstream in(data + "/terraguard.log");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("showcase: running") != std::string::npos) return ::testing::AssertionSuccess();
        if (waitpid(pid, &status, WNOHANG) != 0) return ::testing::AssertionFailure() << "ended before it played";
        usleep(20'000);
    }
}

TEST_F(Terraguard, EveryQuitSignalStillLeavesTheGameAndTakesItsLastPicture) {
    // The way closing the window ends a run: the background save runs, the last picture is taken.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string data = dir.file("data-" + std::to_string(signal));
        const std::string shot = dir.file("last-" + std::to_string(signal) + ".png");
        pid_t pid = startLongRun(data, {"--screenshot", shot});
        ASSERT_GE(pid, 0);
        ASSERT_TRUE(waitUntilPlaying(pid, data));
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string log = read(data + "/terraguard.log");
        EXPECT_NE(log.find("entering the background"), std::string::npos);
        EXPECT_GT(pngSize(shot).width, 0);
        ProcessResult saved = run({"save", "get", "SHOWCASE_TAPS", "--data-dir", data});
        EXPECT_EQ(saved.exitCode, 0) << saved.err;
    }
}

TEST_F(Terraguard, OneGamePerDataFolderAndTheLockDiesWithItsHolder) {
    const std::string data = dir.file("data");
    pid_t first = startLongRun(data);
    ASSERT_GE(first, 0);
    ASSERT_TRUE(waitUntilPlaying(first, data));
    const std::string holder = "(process " + std::to_string(first) + ")";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--frames", "3", "--data-dir", data},
          std::vector<std::string>{"save", "set", "X", "1", "--data-dir", data},
          std::vector<std::string>{"save", "import", write("x.json", R"({"version":1,"entries":{}})"), "--replace",
                                   "--data-dir", data}}) {
        ProcessResult second = run(args);
        EXPECT_EQ(second.exitCode, 1) << args[0] << " " << args[1];
        EXPECT_NE(second.err.find(holder), std::string::npos) << second.err;
    }
    // Reading the save while the game plays is fine.
    EXPECT_EQ(run({"save", "list", "--data-dir", data}).exitCode, 0);
    // A holder killed outright leaves no lock behind.
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    ProcessResult after = run({"--headless", "--frames", "3", "--data-dir", data});
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

// rm store.lock under a playing game: a second game (and the save tool) still find the
// folder held and name its holder, and the first plays on and saves everything.
TEST_F(Terraguard, ADeletedLockFileStillKeepsASecondGameOut) {
    const std::string data = dir.file("data");
    pid_t first = startLongRun(data);
    ASSERT_GE(first, 0);
    ASSERT_TRUE(waitUntilPlaying(first, data));
    ASSERT_TRUE(fs::remove(data + "/store.lock"));
    const std::string holder = "(process " + std::to_string(first) + ")";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--frames", "3", "--data-dir", data},
          std::vector<std::string>{"save", "set", "X", "1", "--data-dir", data}}) {
        ProcessResult second = run(args);
        EXPECT_EQ(second.exitCode, 1) << args[0] << " " << args[1];
        EXPECT_NE(second.err.find(holder), std::string::npos) << second.err;
    }
    kill(first, SIGTERM);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(run({"save", "get", "SHOWCASE_TAPS", "--data-dir", data}).exitCode, 0);
    EXPECT_EQ(run({"save", "get", "X", "--data-dir", data}).exitCode, 1);  // the refused set wrote nothing
}

// A damaged store comes back from the newest backup, and the player is told on the strip,
// on stderr and in the log; a leaving whose backup fails ends the run as a failed save does.
TEST_F(Terraguard, ADamagedStoreIsRestoredAndAFailingBackupIsShown) {
    const std::string data = dir.file("data");
    ASSERT_EQ(run({"save", "set", "KEPT", "7", "--type", "int", "--data-dir", data}).exitCode, 0);
    ASSERT_EQ(run({"--headless", "--frames", "3", "--data-dir", data}).exitCode, 0);  // leaving: a backup
    ASSERT_TRUE(fs::exists(data + "/backups"));
    write("data/store.db", "damaged beyond reading");
    fs::remove(data + "/store.db-wal");
    fs::remove(data + "/store.db-shm");
    ProcessResult restored = run({"--headless", "--frames", "3", "--data-dir", data});
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_NE(restored.err.find("The save was damaged: the backup of "), std::string::npos) << restored.err;
    EXPECT_NE(read(data + "/terraguard.log").find("host: showing \"The save was damaged"), std::string::npos);
    ProcessResult kept = run({"save", "get", "KEPT", "--data-dir", data});
    EXPECT_EQ(kept.out, "7\n") << kept.err;

    fs::remove_all(data + "/backups");
    write("data/backups", "in the way");
    ASSERT_EQ(run({"save", "set", "KEPT", "8", "--type", "int", "--data-dir", data}).exitCode, 0);
    ProcessResult noBackup = run({"--headless", "--frames", "3", "--data-dir", data});
    EXPECT_EQ(noBackup.exitCode, 1);
    EXPECT_NE(noBackup.err.find("backups were not kept: "), std::string::npos) << noBackup.err;
    EXPECT_NE(noBackup.err.find("is not a folder"), std::string::npos) << noBackup.err;
}

TEST_F(Terraguard, ARunThatCannotSaveSaysSoAndFails) {
    write("plain-file", "x");
    ProcessResult r = run({"--headless", "--frames", "30", "--data-dir", dir.file("plain-file/data")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("progress was not saved"), std::string::npos) << r.err;
}

TEST_F(Terraguard, AStoreLockedByAnotherProgramNeitherStallsNorEndsSilently) {
    const std::string data = dir.file("data");
    ASSERT_EQ(run({"save", "set", "KEPT", "1", "--type", "int", "--data-dir", data}).exitCode, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data + "/store.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ProcessResult locked = run({"--headless", "--seconds", "10", "--data-dir", data});
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_NE(locked.err.find("progress was not saved: the save file is locked by another program"), std::string::npos)
        << locked.err;
    EXPECT_NE(read(data + "/terraguard.log").find("Progress is not being saved"), std::string::npos);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Free again: the next run saves and succeeds.
    ProcessResult free = run({"--headless", "--seconds", "10", "--data-dir", data});
    EXPECT_EQ(free.exitCode, 0) << free.err;
}

TEST_F(Terraguard, FilesThatAreNoPlainFilesAreClearErrors) {
    const std::string data = dir.file("data");
    fs::create_directories(data + "/notifications.json");
    ProcessResult folder = run({"notifications", "--data-dir", data});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.err.find("is a folder"), std::string::npos) << folder.err;
    fs::remove(data + "/notifications.json");
    ASSERT_EQ(::mkfifo((data + "/notifications.json").c_str(), 0600), 0);
    ProcessResult fifo = run({"notifications", "--data-dir", data});  // must not hang
    EXPECT_EQ(fifo.exitCode, 1);
    EXPECT_NE(fifo.err.find("not a regular file"), std::string::npos) << fifo.err;

    fs::create_directories(dir.file("scripts"));
    ProcessResult script = run({"--headless", "--script", dir.file("scripts"), "--data-dir", data});
    EXPECT_EQ(script.exitCode, 2);
    EXPECT_NE(script.err.find("is a folder"), std::string::npos) << script.err;

    fs::create_directories(dir.file("config/terraguard/settings.json"));
    ProcessResult settings = run({"--headless", "--frames", "3", "--data-dir", data});
    EXPECT_EQ(settings.exitCode, 0) << settings.err;
    EXPECT_NE(read(data + "/terraguard.log").find("settings.json\" is a folder"), std::string::npos);
}

// --- time away in a headless script ------------------------------------------------------

namespace {

// A player past the tutorial with a few bases in two categories, full morale, whose last
// absence was credited already: the script's time away is the only credit of a run.
constexpr const char* kPlayerAfterTheTutorial = R"({"version": 1, "entries": {
  "DATA_SAVE_TUTORIAL_STATUS": {"type": "int", "value": 20},
  "OPENING_PLAYED": {"type": "bool", "value": true},
  "MY_FIRST_START_GAME_FLAG": {"type": "bool", "value": false},
  "FIRST_START_GAME_TIME": {"type": "text", "value": "1799990000"},
  "DATA_SAVE_USER_ENABLED_LATER": {"type": "int", "value": 2},
  "DATA_SAVE_USER_LATER_LEVEL_[1]": {"type": "int", "value": 10},
  "DATA_SAVE_USER_LATER_LEVEL_[2]": {"type": "int", "value": 4},
  "MY_MORALE_SPEED": {"type": "int", "value": 150}
}})";
constexpr int64_t kClockStart = 1'800'000'000;

class TimeAway : public Terraguard {
protected:
    // A data folder holding the player above.
    std::string player(const std::string& name) {
        const std::string data = dir.file(name);
        ProcessResult imported = run({"save", "import", write(name + ".json", kPlayerAfterTheTutorial), "--data-dir", data});
        EXPECT_EQ(imported.exitCode, 0) << imported.err;
        return data;
    }
    // Plays `script` headless with a fixed seed, from --clock kClockStart unless `clock` is false.
    void play(const std::string& data, const std::string& script, bool clock = true) {
        std::vector<std::string> args{"--headless", "--seed", "7", "--script", write("script.txt", script),
                                      "--data-dir", data};
        if (clock) args.insert(args.end(), {"--clock", std::to_string(kClockStart)});
        ProcessResult r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    int64_t stored(const std::string& data, const std::string& key) {
        ProcessResult r = run({"save", "get", key, "--data-dir", data});
        EXPECT_EQ(r.exitCode, 0) << key << ": " << r.err;
        return std::atoll(r.out.c_str());
    }
    std::string exported(const std::string& data) {
        const std::string file = data + "-export.json";
        ProcessResult r = run({"save", "export", file, "--data-dir", data});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return read(file);
    }
};

// The number after `prefix` on the first line of `text` holding it; -1 when none.
int64_t numberAfter(const std::string& text, const std::string& prefix) {
    size_t at = text.find(prefix);
    return at == std::string::npos ? -1 : std::atoll(text.c_str() + at + prefix.size());
}

}  // namespace

TEST_F(TimeAway, AnHourAwayIsLeavingSavingSchedulingAndTheCreditOnReturn) {
    const std::string away = player("away"), stayed = player("stayed");
    play(away, "at 7 away 3600\n");
    play(stayed, "at 7 away 0\n");  // the same leaving and return, no time passing

    // The enter-background hook ran (its save and notices), then the clock moved, then the
    // game came back and the battle screen credited the hour.
    const std::string log = read(away + "/terraguard.log");
    const size_t left = log.find("host: the script leaves the game for 3600 s");
    const size_t scheduled = log.find("TimeAway: leaving:", left);
    const size_t back = log.find("host: back in the foreground", left);
    const size_t credited = log.find("TimeAway: 3600 s away: ", left);
    ASSERT_NE(left, std::string::npos) << log;
    EXPECT_LT(log.find("host: entering the background", left), scheduled);
    EXPECT_LT(scheduled, back);
    EXPECT_LT(back, credited);
    EXPECT_NE(credited, std::string::npos) << log;

    // Points for an hour: B × m / 100 / 5 a second while morale m falls from 150 to 130,
    // in whole tenths; the player who stayed got nothing for their 0 s. B is the power the
    // game was left with, which the player who stayed still has (the hour away knocked a
    // base out).
    const int64_t points = numberAfter(log, "TimeAway: 3600 s away: ");
    const int64_t power = stored(stayed, "DATA_SAVE_USER_BATTLE_POWER");
    EXPECT_LT(stored(away, "DATA_SAVE_USER_BATTLE_POWER"), power);
    ASSERT_GT(power, 0);
    EXPECT_GE(points, 3600 * power * 120 / 100 / 5);
    EXPECT_LE(points, 3600 * power * 150 / 100 / 5);
    EXPECT_EQ(numberAfter(read(stayed + "/terraguard.log"), "TimeAway: 0 s away: "), 0);
    EXPECT_EQ(stored(away, "DATA_SAVE_SCORE") - stored(stayed, "DATA_SAVE_SCORE"), points);
    EXPECT_EQ(stored(away, "MY_MORALE_SPEED"), 130);
    EXPECT_EQ(stored(stayed, "MY_MORALE_SPEED"), 150);

    // Left at the end: the clock stood at its start + the hour + 7.03 s of game time.
    EXPECT_EQ(stored(away, "LOCAL_TIME_BY_PHONE"), kClockStart + 3607);
    EXPECT_EQ(stored(stayed, "LOCAL_TIME_BY_PHONE"), kClockStart + 7);

    ProcessResult listed = run({"notifications", "--data-dir", away});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find("\tThe morale is low! Come back and give them a push!\n"), std::string::npos)
        << listed.out;
#ifdef TG_HAVE_DESKTOP_BRIDGE
    auto notices = NotificationStore(NotificationStore::pathIn(away)).list();
    ASSERT_FALSE(notices.empty());
    for (const ScheduledNotification& n : notices)
        EXPECT_EQ(n.dueUnixTime - n.delaySeconds, kClockStart + 3607) << n.text;
#endif
}

TEST_F(TimeAway, TheSameSeedAndClockLeaveTheSameStore) {
    const std::string first = player("first"), second = player("second");
    const std::string script = "at 3 away 600\nat 7 away 86400\nat 9 tap 320 480\n";
    play(first, script);
    play(second, script);
    const std::string stored = exported(first);
    EXPECT_NE(stored.find("\"LOCAL_TIME_BY_PHONE\""), std::string::npos);
    EXPECT_EQ(stored, exported(second));
    EXPECT_EQ(read(first + "/notifications.json"), read(second + "/notifications.json"));
}

TEST_F(TimeAway, WithoutAClockAskedForHeadlessTimeStartsAtLaunch) {
    // So a save from real play is left later than it was last left, never earlier.
    const std::string data = player("data");
    const int64_t before = tg::clock::now();
    play(data, "at 1 away 60\n", false);
    const int64_t after = tg::clock::now();
    const int64_t left = stored(data, "LOCAL_TIME_BY_PHONE");
    EXPECT_GE(left, before + 61);
    EXPECT_LE(left, after + 62);
}
