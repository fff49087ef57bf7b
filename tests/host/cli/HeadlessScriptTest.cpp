#include <gtest/gtest.h>

#include <sys/stat.h>

#include "host/desktop/script/HeadlessScript.h"
#include "tests/support/TempDir.h"

using namespace tg;
using namespace tg::desktop;

TEST(HeadlessScript, ReadsEveryCommandWithCommentsAndBlankLines) {
    // The text mixes in what a hand-written file may hold: a comment line, a blank line, trailing
    // comments, leading spaces and a carriage return before the line break. Times are out of order
    // on purpose, and two lines share the time 4.
    auto r = parseScript(
        "# a demo\n"
        "\n"
        "at 1.5 tap 320 480   # the middle\n"
        "at 2.0 drag 100 200 100 600 0.5\n"
        "  at 3 key back\r\n"
        "at 4 screenshot out/my shot.png\n"
        "at 0.25 key f11\n"
        "at 3.5 away 3600.5   # an hour and a half second\n"
        "at 4 layout out/my layout.json\n");
    ASSERT_TRUE(r.script) << r.errorLine << ": " << r.error;
    const auto& ev = r.script->events;
    ASSERT_EQ(ev.size(), 7u);
    // Ordered by time; lines kept for messages.
    EXPECT_EQ(ev[0].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(ev[0].key, KeyCode::F11);
    // Lines count from 1 and include comments and blank lines: "at 0.25 key f11" is the seventh
    // line of the text, though it is the first event.
    EXPECT_EQ(ev[0].line, 7);
    EXPECT_EQ(ev[1].kind, ScriptEvent::Kind::Tap);
    EXPECT_EQ(ev[1].from, Vec2(320, 480));
    EXPECT_DOUBLE_EQ(ev[1].at, 1.5);
    EXPECT_EQ(ev[2].kind, ScriptEvent::Kind::Drag);
    EXPECT_EQ(ev[2].from, Vec2(100, 200));
    EXPECT_EQ(ev[2].to, Vec2(100, 600));
    EXPECT_DOUBLE_EQ(ev[2].duration, 0.5);
    EXPECT_EQ(ev[3].key, KeyCode::Back);
    EXPECT_EQ(ev[4].kind, ScriptEvent::Kind::Away);
    EXPECT_DOUBLE_EQ(ev[4].at, 3.5);
    EXPECT_DOUBLE_EQ(ev[4].awaySeconds, 3600.5);
    EXPECT_EQ(ev[5].kind, ScriptEvent::Kind::Screenshot);
    // A file name runs to the end of the line, so the space inside it is kept.
    EXPECT_EQ(ev[5].path, "out/my shot.png");
    EXPECT_EQ(ev[6].kind, ScriptEvent::Kind::Layout);
    EXPECT_EQ(ev[6].path, "out/my layout.json");
    // The last events are at 4, and the end lies just after them to leave frames in which they can
    // take effect. The drag is over earlier, at 2.0 + 0.5 = 2.5.
    EXPECT_GT(r.script->endTime(), 4.0);
    EXPECT_LT(r.script->endTime(), 4.1);
}

TEST(HeadlessScript, TimeAwayTakesNoGameTimeAndItsLimitsAreInclusive) {
    auto r = parseScript("at 7 away 315360000\nat 2 away 0\n");
    ASSERT_TRUE(r.script) << r.error;
    ASSERT_EQ(r.script->events.size(), 2u);
    EXPECT_DOUBLE_EQ(r.script->events[0].awaySeconds, 0);
    // The first line of the text comes second here, since events are ordered by time: 2 before 7.
    // Its 315360000 seconds are exactly the limit and still accepted.
    EXPECT_DOUBLE_EQ(r.script->events[1].awaySeconds, kMaxAwaySeconds);
    // The run goes on for the frames after the return, not for the time away.
    EXPECT_GT(r.script->endTime(), 7.0);
    EXPECT_LT(r.script->endTime(), 7.1);
}

TEST(HeadlessScript, EqualTimesKeepTheirFileOrder) {
    auto r = parseScript("at 1 tap 1 1\nat 0 tap 2 2\nat 1 tap 3 3\n");
    ASSERT_TRUE(r.script);
    ASSERT_EQ(r.script->events.size(), 3u);
    EXPECT_EQ(r.script->events[0].line, 2);
    EXPECT_EQ(r.script->events[1].line, 1);
    EXPECT_EQ(r.script->events[2].line, 3);
}

TEST(HeadlessScript, ErrorsNameTheLineAndTheFault) {
    struct Case { const char* text; int line; const char* reason; };
    // The line is where the fault stands, so a good or comment line before it pushes the number to
    // 2. Numbers must be finite as well as readable: nan and inf are refused as "not a number",
    // whereas 1e308 is a real number and fails on the limit.
    const Case cases[] = {
        {"at 1 tap 1 2\ntap 3 4\n", 2, "starts with 'at TIME'"},
        {"at x tap 1 2", 1, "time 'x' is not a number"},
        {"at -1 tap 1 2", 1, "must not be negative"},
        {"at 1", 1, "missing command"},
        {"at 1 tapp 1 2", 1, "unknown command 'tapp'"},
        {"# ok\nat 1 tap 1", 2, "missing tap y"},
        {"at 1 tap 1 2 3", 1, "unexpected '3'"},
        {"at 1 tap 1 nan", 1, "'nan' is not a number"},
        {"at 1 drag 1 2 3 4", 1, "missing duration"},
        {"at 1 drag 1 2 3 4 -0.5", 1, "duration must not be negative"},
        {"at 1 key", 1, "missing key name"},
        {"at 1 key hyper", 1, "unknown key 'hyper'"},
        {"at 1 key f13", 1, "unknown key 'f13'"},
        {"at 1 screenshot   # nothing", 1, "missing file name"},
        {"at 1 layout", 1, "missing file name"},
        // Times and durations past the stated limit would keep a run going for ever.
        {"at 1e308 tap 1 2", 1, "time 1e+308 is past the limit of 86400 s"},
        {"at 86400.5 key back", 1, "past the limit"},
        {"at 1 drag 1 2 3 4 1e308", 1, "duration 1e+308 is past the limit of 86400 s"},
        {"at 1 away", 1, "missing away seconds"},
        {"at 1 away soon", 1, "away seconds 'soon' is not a number"},
        {"at 1 away inf", 1, "'inf' is not a number"},
        {"at 1 away -1", 1, "away seconds must not be negative"},
        {"at 1 away 60 60", 1, "unexpected '60'"},
        // Ten years (3650 days) away at most, whatever the time of the line.
        {"at 1 away 315360000.5", 1, "away seconds 315360000.5 are past the limit of 315360000 s (3650 days)"},
        {"at 1 away 1e308", 1, "past the limit of 315360000 s"},
        {"at 86401 away 1", 1, "time 86401 is past the limit of 86400 s"},
        {"at 1 leave 60", 1, "unknown command 'leave' (tap, drag, key, screenshot, layout or away)"},
    };
    for (const Case& c : cases) {
        auto r = parseScript(c.text);
        EXPECT_FALSE(r.script) << c.text;
        EXPECT_EQ(r.errorLine, c.line) << c.text;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.text << " -> " << r.error;
    }
}

TEST(HeadlessScript, ErrorsShowOnlyTheStartOfAHugeWord) {
    // 1 << 20 is 1,048,576 letters. The huge word is tried as command, time, first word, surplus
    // argument, key name and coordinate, because each of these is quoted by a different message
    // and each must shorten it.
    const std::string huge(1 << 20, 'x');
    for (const std::string& text : {"at 1 " + huge, "at " + huge, huge + " 1 tap", "at 1 tap 1 2 " + huge,
                                    "at 1 key " + huge, "at 1 tap " + huge + " 2"}) {
        auto r = parseScript(text);
        ASSERT_FALSE(r.script);
        EXPECT_LT(r.error.size(), 200u) << r.error.substr(0, 200);
        EXPECT_NE(r.error.find("xxxxxxxxxx..."), std::string::npos) << r.error.substr(0, 200);
    }
    // A cut never splits a letter.
    auto r = parseScript("at 1 tapp" + std::string(60, '\xE3') + "\xE3\x81\x82");
    EXPECT_NE(r.error.find("..."), std::string::npos);
}

TEST(HeadlessScript, KeyNames) {
    struct Case { const char* name; KeyCode code; };
    // Names match exactly and in lower case, so "Back" gives None. "escape" is a second name for
    // Back, and the function keys run from f1 to f12 with nothing at f0.
    for (const Case& c : {Case{"back", KeyCode::Back}, Case{"escape", KeyCode::Back}, Case{"enter", KeyCode::Enter},
                          Case{"f1", KeyCode::F1}, Case{"f12", KeyCode::F12}, Case{"a", KeyCode::A},
                          Case{"z", KeyCode::Z}, Case{"0", KeyCode::Num0}, Case{"9", KeyCode::Num9},
                          Case{"Back", KeyCode::None}, Case{"f0", KeyCode::None}, Case{"", KeyCode::None}})
        EXPECT_EQ(keyCodeFromName(c.name), c.code) << c.name;
}

TEST(HeadlessScript, AFileThatIsNoScriptFileIsAnErrorAtLineZero) {
    tg::test::TempDir dir;
    // Opening a pipe for reading normally waits until something writes to it, and /dev/zero never
    // ends. The loader has to judge the kind of file before reading, or this test would hang
    // instead of failing.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    struct Case { std::string path; const char* reason; };
    for (const Case& c : {Case{"/nonexistent/folder/script.txt", "does not exist"}, Case{dir.path(), "is a folder"},
                          Case{dir.file("fifo"), "not a regular file"}, Case{"/dev/zero", "not a regular file"}}) {
        auto r = loadScript(c.path);
        EXPECT_FALSE(r.script) << c.path;
        // Real lines start at 1, so 0 can only mean the file as a whole.
        EXPECT_EQ(r.errorLine, 0);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}
