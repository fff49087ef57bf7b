/*
 * Checks how settings are gathered from a JSON file and from environment variables, how they are
 * printed without their secrets, and where the user's folders lie. Most tests write a file into a
 * temporary folder, pass it to Settings::load with a list of variables, and then look at the
 * values and at the problems load has appended. A bad source costs its own entries, while the rest
 * still applies. The last test changes the environment of the process itself and has to put it
 * back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "host/desktop/settings/Settings.h"
#include "host/desktop/settings/UserFolders.h"
#include "tests/support/TempDir.h"

using namespace tg::desktop;

namespace {

// Writes the settings file under one fixed name, so a second call in the same folder replaces the
// first text. The stream is a temporary that closes at the end of its statement, so the text is on
// disk before the path is returned. The mode is set by chmod because the umask affects the mode of
// a new file, and reopening an old one keeps its mode. The default 0600 keeps the permission
// warning out of tests that expect a certain list of problems.
std::string writeFile(const tg::test::TempDir& dir, const std::string& text, mode_t mode = 0600) {
    std::string path = dir.file("settings.json");
    std::ofstream(path) << text;
    ::chmod(path.c_str(), mode);
    return path;
}

bool anyContains(const std::vector<std::string>& lines, const std::string& needle) {
    for (const auto& l : lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(Settings, EnvironmentOverridesTheFileWhichOverridesDefaults) {
    tg::test::TempDir dir;
    std::string file = writeFile(dir, R"({"model": "Workstation", "share_url": "https://share.example/",
                                          "login_password": "hunter2", "leaderboard_id": 7, "beta": true,
                                          "unused": null})");
    std::vector<std::string> problems;
    // The prefix is dropped and the rest put in lower case: TERRAGUARD_TIME_USER becomes
    // time_user. The model stands in both sources, so "Laptop" has to win over "Workstation".
    Settings s = Settings::load(file, {{"TERRAGUARD_MODEL", "Laptop"}, {"TERRAGUARD_TIME_USER", "u"}}, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(s.get("model"), "Laptop");
    EXPECT_EQ(s.get("share_url"), "https://share.example/");
    EXPECT_EQ(s.get("login_password"), "hunter2");
    // Values that are not strings are kept as text, so the number 7 reads as "7" and true as
    // "true". A null counts as not set and, as the empty problem list shows, is no error.
    EXPECT_EQ(s.get("leaderboard_id"), "7");
    EXPECT_EQ(s.get("beta"), "true");
    EXPECT_EQ(s.get("time_user"), "u");
    EXPECT_EQ(s.get("package_name"), "com.quillmoor.terraguard");  // default
    // get returns the built-in default here, so a caller that needs to know whether somebody chose
    // the value has to ask isSet.
    EXPECT_FALSE(s.isSet("package_name"));
    EXPECT_FALSE(s.isSet("unused"));
    EXPECT_EQ(s.get("no_such_setting"), "");
}

TEST(Settings, DumpNeverShowsASecret) {
    tg::test::TempDir dir;
    std::string file = writeFile(dir, R"({"login_password": "hunter2", "amazon_app_key": "k-123", "model": "M",
                                          "login_server_url": "https://player:pa/55@login.example/api",
                                          "share_url": "https://share.example/t?token=q7q7&x=1"})");
    std::vector<std::string> problems;
    Settings s = Settings::load(file, {{"TERRAGUARD_TIME_PASSWORD", "swordfish"}, {"TERRAGUARD_AD_TOKEN", "t0k"}},
                                problems);
    // The names passed in are listed even when nothing set them: play_games_key appears as empty
    // with its default source.
    std::string dump = s.redactedDump({"play_games_key", "model"});
    // Besides whole secret values, the list holds parts of addresses: a user name, a password and
    // a query value. The slash in "pa/55" matters, because a search for credentials that stopped
    // at the first slash would leave part of the password in the dump.
    for (const char* secret : {"hunter2", "k-123", "swordfish", "t0k", "player", "pa/55", "q7q7"})
        EXPECT_EQ(dump.find(secret), std::string::npos) << secret << " in\n" << dump;
    // An address keeps its host and path; credentials written into it are not shown.
    EXPECT_NE(dump.find("login_server_url = https://<redacted>@login.example/api (settings file)"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("share_url = https://share.example/t?<redacted> (settings file)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("login_password = <redacted> (settings file)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("time_password = <redacted> (environment)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("model = M (settings file)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("package_name = com.quillmoor.terraguard (default)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("play_games_key = (empty) (default)"), std::string::npos) << dump;
}

// Addresses that are not well formed lose their credentials in the dump too, and a value
// cannot break the dump's one-line-per-setting form.
TEST(Settings, DumpRedactsAddressesHoweverTheyAreWritten) {
    struct Case {
        const char* value;
        const char* shown;
    };
    // Each row is a spelling that strict address parsing could miss: one slash, none, a space in
    // the password, no scheme. Whatever stands before the @ is replaced, while a scheme and the
    // host stay readable. In the last row the line break comes out as a backslash and an n, so the
    // text after it cannot pass for a line of its own.
    const Case cases[] = {
        {"http:/user:PASS@host/", "http:/<redacted>@host/"},
        {"http:user:PASS@host", "http:<redacted>@host"},
        {"http://user:PA SS@host/", "http://<redacted>@host/"},
        {"user:PASS@host", "<redacted>@host"},
        {"https://host/\n[info] x", "https://host/\\n[info] x"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.set("login_server_url", c.value, "settings file");
        const std::string dump = s.redactedDump();
        EXPECT_EQ(dump.find("PASS"), std::string::npos) << dump;
        EXPECT_EQ(dump.find("PA SS"), std::string::npos) << dump;
        EXPECT_NE(dump.find(std::string("login_server_url = ") + c.shown + " (settings file)\n"), std::string::npos)
            << dump;
    }
    Settings s;
    s.set("share_url", "https://host/\n[info] store: FAKE LINE", "environment");
    EXPECT_NE(s.redactedDump().find("share_url = https://host/\\n[info] store: FAKE LINE (environment)"),
              std::string::npos);
}

// The words of a name count, not its letters: "key_store" and "play_games_key" have key as a word
// between underscores and are secret, while "monkey" and "keyboard" merely contain those letters
// and are not.
TEST(Settings, SecretNames) {
    struct Case { const char* name; bool secret; };
    for (const Case& c : {Case{"login_password", true}, Case{"password", true}, Case{"play_games_key", true},
                          Case{"appflood_secret", true}, Case{"facebook_token", true}, Case{"credentials_file", true},
                          Case{"server_credential", true}, Case{"key_store", true}, Case{"login_user", false},
                          Case{"leaderboard_id", false}, Case{"share_url", false}, Case{"monkey", false},
                          Case{"keyboard", false}, Case{"model", false}})
        EXPECT_EQ(Settings::isSecret(c.name), c.secret) << c.name;
}

TEST(Settings, BadEntriesAreReportedWithoutTheirValuesAndSkipped) {
    tg::test::TempDir dir;
    std::vector<std::string> problems;
    // Three entries are reported: a name with a capital, a list as value, and a variable with the
    // right prefix but a bad name. OTHER_VAR lacks the prefix and is passed over in silence, which
    // is why the count below is 3 and not 4.
    Settings s = Settings::load(writeFile(dir, R"({"Model": "x", "list": [1], "ok": "yes", "login_password": "pw"})"),
                                {{"TERRAGUARD_bad-name", "v"}, {"OTHER_VAR", "w"}}, problems);
    EXPECT_EQ(s.get("ok"), "yes");
    EXPECT_EQ(s.get("list"), "");
    EXPECT_TRUE(anyContains(problems, "'Model'"));
    EXPECT_TRUE(anyContains(problems, "'list'"));
    EXPECT_TRUE(anyContains(problems, "TERRAGUARD_bad-name"));
    // Problems may end up in a log, so they name the entry but must not quote a password from the
    // same file.
    EXPECT_FALSE(anyContains(problems, "pw"));
    EXPECT_EQ(problems.size(), 3u);

    problems.clear();
    Settings broken = Settings::load(writeFile(dir, "{not json"), {{"TERRAGUARD_MODEL", "env"}}, problems);
    EXPECT_TRUE(anyContains(problems, "is not a JSON object"));
    EXPECT_EQ(broken.get("model"), "env");  // the environment still applies

    problems.clear();
    // A missing file is the normal state of a fresh install, so it gives no problem, unlike a file
    // that is there but cannot be used.
    Settings::load(dir.file("missing.json"), {}, problems);
    EXPECT_TRUE(problems.empty());
}

TEST(Settings, AFileThatIsNoPlainFileIsAProblemNotAHang) {
    tg::test::TempDir dir;
    // Opening a fifo for reading normally blocks until a writer comes, and reading /dev/zero has
    // no end. The kind of file has to be found out before a plain read, or this test would hang
    // instead of failing.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // The value alone is kMaxFileBytes long, so the 13 characters of JSON around it push the file
    // over the limit. The text is valid JSON, which leaves the size as the reason to refuse it.
    std::ofstream(dir.file("huge.json")) << "{\"model\": \"" << std::string(Settings::kMaxFileBytes, 'm') << "\"}";
    struct Case { std::string path; const char* reason; };
    for (const Case& c : {Case{dir.path(), "is a folder"}, Case{dir.file("fifo"), "not a regular file"},
                          Case{"/dev/zero", "not a regular file"}, Case{dir.file("huge.json"), "larger than"}}) {
        std::vector<std::string> problems;
        Settings s = Settings::load(c.path, {{"TERRAGUARD_MODEL", "env"}}, problems);
        EXPECT_TRUE(anyContains(problems, c.reason)) << c.path;
        EXPECT_EQ(s.get("model"), "env");  // the environment still applies
    }
}

TEST(Settings, WarnsWhenCredentialsAreReadableByOthers) {
    tg::test::TempDir dir;
    std::vector<std::string> problems;
    Settings::load(writeFile(dir, R"({"login_password": "pw"})", 0644), {}, problems);
    EXPECT_TRUE(anyContains(problems, "chmod 600"));
    problems.clear();
    Settings::load(writeFile(dir, R"({"login_password": "pw"})", 0600), {}, problems);
    // Mode 0644 is fine here because the file holds no secret: the warning needs both a secret
    // name and a mode open to others. Both loads add to the same list, so the check below covers
    // the two.
    Settings::load(writeFile(dir, R"({"model": "m"})", 0644), {}, problems);
    EXPECT_TRUE(problems.empty());
}

TEST(UserFolders, FollowXdgVariablesAndFallBackToHome) {
    // Keeps a variable's value and puts it back on destruction, also when the test leaves early,
    // since the environment is shared with later tests. The text is copied because the pointer
    // from getenv may not survive a setenv. The optional tells a variable that was unset from one
    // that was empty, so the first is removed again and not set to "".
    struct Saved {
        std::string name; std::optional<std::string> value;
        explicit Saved(std::string n) : name(std::move(n)) { if (const char* v = getenv(name.c_str())) value = v; }
        ~Saved() { value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str()); }
    } home("HOME"), data("XDG_DATA_HOME"), config("XDG_CONFIG_HOME");

    setenv("HOME", "/home/p", 1);
    setenv("XDG_DATA_HOME", "/x/data", 1);
    setenv("XDG_CONFIG_HOME", "/x/config", 1);
    EXPECT_EQ(defaultDataDir(), "/x/data/terraguard");
    EXPECT_EQ(defaultSettingsFile(), "/x/config/terraguard/settings.json");
    setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(defaultDataDir(), "/home/p/.local/share/terraguard");
    EXPECT_EQ(defaultSettingsFile(), "/home/p/.config/terraguard/settings.json");
}
