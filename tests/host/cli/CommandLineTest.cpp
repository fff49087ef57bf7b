/*
 * Checks how the desktop program's argument words become either an Options value or a refusal with
 * its reason. parseCommandLine returns both possibilities in one ParseResult: parseOk unwraps the
 * accepted lines, while the table of bad words reads the error text directly. Play is the command
 * when no word names another; save and notifications switch it, and the words after save are
 * passed on in saveArgs for a later reader. DeviceSpec::parse is also tested on its own, with the
 * frame sizes it must give.
 */
#include <gtest/gtest.h>

#include "host/desktop/cli/CommandLine.h"

using namespace tg::desktop;

namespace {

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. A refused
// line fails the test with the parser's reason, and the default Options returned then keep the
// caller from dereferencing an empty result.
Options parseOk(const std::vector<std::string>& args) {
    ParseResult r = parseCommandLine(args);
    EXPECT_TRUE(r.options) << r.error;
    return r.options.value_or(Options{});
}

}  // namespace

TEST(CommandLine, PlayOptionsTakeTheirValues) {
    // Values come in both spellings: as the next word (--data-dir /d) and joined by an equals sign
    // (--content-dir=/c). --screenshot-every consumes two words, 10 and shots, and --script after
    // them must still be read as an option. The -42 shows that a leading dash does not stop a word
    // from being the value of --seed.
    Options o = parseOk({"--headless", "--seconds", "2.5", "--screenshot", "out.png", "--screenshot-every", "10",
                         "shots", "--script", "s.txt", "--seed", "-42", "--data-dir", "/d", "--content-dir=/c",
                         "--lang", "ja", "--device", "800x600", "--clock", "1800000000"});
    EXPECT_EQ(o.command, Command::Play);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds.value(), 2.5);
    // Stays empty because the run is limited by --seconds; giving both limits is refused.
    EXPECT_FALSE(o.frames);
    EXPECT_EQ(o.screenshotPath, "out.png");
    ASSERT_TRUE(o.screenshotEvery);
    EXPECT_DOUBLE_EQ(o.screenshotEvery->intervalSeconds, 10);
    EXPECT_EQ(o.screenshotEvery->folder, "shots");
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.seed.value(), -42);
    EXPECT_EQ(o.clock.value(), 1'800'000'000);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.contentDir, "/c");
    EXPECT_EQ(o.language.value(), "ja");
    ASSERT_TRUE(o.device);
    EXPECT_EQ(o.device->kind, DeviceSpec::Kind::Custom);
    EXPECT_EQ(o.device->width, 800);
    EXPECT_EQ(o.device->height, 600);
}

TEST(CommandLine, NoArgumentsPlaysInAWindowWithDefaults) {
    Options o = parseOk({});
    EXPECT_EQ(o.command, Command::Play);
    EXPECT_FALSE(o.headless);
    // Options that were not given stay empty rather than holding a number, so the code that runs
    // the game can tell "no limit" from a limit.
    EXPECT_FALSE(o.seconds);
    EXPECT_FALSE(o.device);
    EXPECT_FALSE(o.clock);
    EXPECT_TRUE(o.dataDir.empty());
}

TEST(CommandLine, DevicesMapToTheirFrames) {
    struct Case { const char* word; DeviceSpec::Kind kind; int w, h; bool tablet; };
    for (const Case& c : {Case{"phone", DeviceSpec::Kind::Phone, 720, 1280, false},
                          Case{"tablet", DeviceSpec::Kind::Tablet, 1536, 2048, true},
                          Case{"1920x1080", DeviceSpec::Kind::Custom, 1920, 1080, false}}) {
        auto d = DeviceSpec::parse(c.word);
        ASSERT_TRUE(d) << c.word;
        EXPECT_EQ(d->kind, c.kind) << c.word;
        EXPECT_EQ(d->width, c.w) << c.word;
        EXPECT_EQ(d->height, c.h) << c.word;
        EXPECT_EQ(d->isTablet(), c.tablet) << c.word;
        // The name gives back the word that was parsed, for custom sizes too: 1920x1080 becomes
        // 1920 by 1080 and names itself 1920x1080.
        EXPECT_EQ(d->name(), c.word);
    }
    // These cover a missing side, a zero or negative side, a capital X, a width out of range and a
    // word that is no device. The whole word has to match: a parser that stopped early would take
    // 800x600x2 for 800x600.
    for (const char* bad : {"", "x", "10x", "x10", "0x600", "800x0", "-800x600", "800X600", "800x600x2",
                            "99999x600", "desk"})
        EXPECT_FALSE(DeviceSpec::parse(bad)) << bad;
}

TEST(CommandLine, HelpAndVersionWinOverEverythingAfterThem) {
    EXPECT_EQ(parseOk({"--help"}).command, Command::Help);
    // An unknown option is an error by itself, but here --help ends the parsing before --bogus is
    // looked at. The --headless in front is read normally and does not get in the way.
    EXPECT_EQ(parseOk({"--headless", "--help", "--bogus"}).command, Command::Help);
    EXPECT_EQ(parseOk({"--version"}).command, Command::Version);
    EXPECT_NE(versionText().find("terraguard "), std::string::npos);
    for (const char* flag : {"--headless", "--seconds", "--frames", "--screenshot-every", "--script", "--seed",
                             "--clock", "'away'", "--data-dir", "--content-dir", "--lang", "--device", "save",
                             "notifications"})
        EXPECT_NE(usageText().find(flag), std::string::npos) << flag;
}

TEST(CommandLine, BadWordsAreRefusedWithTheReason) {
    struct Case { std::vector<std::string> args; const char* reason; };
    // Each reason is a fragment that the error must contain, so rewording a message can break a
    // row. A dashed word after an option counts as its value: --seconds -3 is refused for its
    // range, not as a missing value. The clock's upper bound is tried one second past the end:
    // 253402300799 is the last second allowed, so 253402300800 fails.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unexpected argument '-h'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--seconds"}, "--seconds is missing its value"},
        {{"--seconds", "abc"}, "--seconds expects a number of seconds above 0, got 'abc'"},
        {{"--seconds", "0"}, "above 0"},
        {{"--seconds", "-3"}, "above 0"},
        {{"--seconds", "inf"}, "above 0"},
        {{"--seconds", "1e300"}, "--seconds is too large: at most 1000000000 seconds"},
        {{"--seconds", "2s"}, "got '2s'"},
        {{"--frames", "1.5"}, "--frames expects a frame count"},
        {{"--frames", "0"}, "--frames expects a frame count"},
        {{"--frames", "99999999999999999999"}, "--frames is too large: at most 60000000000 frames"},
        {{"--seconds", "1", "--frames", "5"}, "not both"},
        {{"--screenshot-every", "10"}, "--screenshot-every is missing its value"},
        {{"--screenshot-every", "0", "d"}, "above 0"},
        // Shots are named in thousandths of a second; a shorter interval would also loop
        // through ever more marks per frame.
        {{"--screenshot-every", "0.0005", "d"}, "at least 0.001"},
        {{"--screenshot-every", "1e-300", "d"}, "at least 0.001"},
        {{"--screenshot-every=10", "d"}, "takes 2 values"},
        {{"--headless=yes"}, "takes no value"},
        {{"--seed", "x"}, "--seed expects a whole number"},
        // The clock stands after the epoch and before the year 10000.
        {{"--clock", "now"}, "--clock expects whole Unix seconds from 1 to 253402300799, got 'now'"},
        {{"--clock", "0"}, "from 1 to"},
        {{"--clock", "-5"}, "from 1 to"},
        {{"--clock", "1.5"}, "got '1.5'"},
        {{"--clock", "253402300800"}, "from 1 to"},
        {{"--clock", "1800000000", "notifications"}, "--clock does not apply to 'notifications'"},
        {{"--lang", "fr"}, "--lang expects en or ja, got 'fr'"},
        {{"--device", "watch"}, "--device expects phone, tablet or WIDTHxHEIGHT, got 'watch'"},
        {{"--data-dir", ""}, "--data-dir expects a folder"},
        {{"--headless", "save", "list"}, "--headless does not apply to 'save'"},
        {{"notifications", "extra"}, "'notifications' takes no argument but --data-dir"},
    };
    for (const Case& c : cases) {
        ParseResult r = parseCommandLine(c.args);
        // The first word labels a failure, so a row needs at least one argument.
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << "got: " << r.error;
    }
}

TEST(CommandLine, SubcommandsTakeTheDataFolderBeforeOrAfter) {
    struct Case { std::vector<std::string> args; Command command; std::vector<std::string> rest; };
    // The data folder is lifted out wherever it stands, and the other words keep their order: from
    // "save set K 3 --data-dir /d --type int" the save command receives "set K 3 --type int".
    // After save, even --help belongs to the subcommand, so the command stays Save instead of
    // becoming Help.
    const Case cases[] = {
        {{"save", "get", "KEY"}, Command::Save, {"get", "KEY"}},
        {{"--data-dir", "/d", "save", "set", "K", "3", "--type", "int"}, Command::Save, {"set", "K", "3", "--type", "int"}},
        {{"save", "set", "K", "3", "--data-dir", "/d", "--type", "int"}, Command::Save, {"set", "K", "3", "--type", "int"}},
        {{"save", "--data-dir=/d", "list"}, Command::Save, {"list"}},
        {{"save", "--help"}, Command::Save, {"--help"}},
        {{"notifications", "--data-dir", "/d"}, Command::Notifications, {}},
    };
    for (const Case& c : cases) {
        Options o = parseOk(c.args);
        EXPECT_EQ(o.command, c.command);
        EXPECT_EQ(o.saveArgs, c.rest);
        // rfind with position 0 matches only at the start of the word, so this finds both
        // --data-dir and --data-dir=/d. The expected folder is worked out from the arguments,
        // which is why the rows that give one all use /d.
        bool givesDir = std::find_if(c.args.begin(), c.args.end(), [](const std::string& a) {
                            return a.rfind("--data-dir", 0) == 0;
                        }) != c.args.end();
        EXPECT_EQ(o.dataDir, givesDir ? "/d" : "");
    }
}
