/*
 * Checks the key-value store against real files: a test writes through one Store, closes it or
 * lets it go out of scope, and opens another on the same folder, so that what is compared has come
 * back from disk and not from memory. Other tests spoil the file, take permissions away, or kill a
 * child process in the middle of writing, then look at what a new Store finds. The round-trip
 * tests share kSample and contents(), the kill tests share lastAcknowledgedBeforeAKill(), and the
 * batch tests share kSaveKeys. A few tests never open their Store and cover the behaviour in
 * memory alone.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

#include "engine/platform/Clock.h"
#include "engine/platform/Json.h"
#include "engine/platform/Store.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using tg::Store;
using tg::StoreType;
using tg::StoreValue;
using tg::test::LogCapture;
using tg::test::TempDir;

namespace {

// One value or more of each stored type, chosen at the edges where a conversion would lose
// something: both int32 limits, the largest and smallest float magnitudes, empty and non-ASCII
// text, and keys holding brackets, quotes and SQL. The text with a NUL is built with its length,
// 3, since a plain literal would end at the NUL and leave just "a".
const std::map<std::string, StoreValue> kSample = {
    {"INT_MIN", StoreValue(int32_t{INT32_MIN})},
    {"INT_MAX", StoreValue(int32_t{INT32_MAX})},
    {"INT_ZERO", StoreValue(int32_t{0})},
    {"BOOL_T", StoreValue(true)},
    {"BOOL_F", StoreValue(false)},
    {"FLOAT_TENTH", StoreValue(0.1f)},
    {"FLOAT_HUGE", StoreValue(-FLT_MAX)},
    {"FLOAT_TINY", StoreValue(FLT_TRUE_MIN)},
    {"TEXT_EMPTY", StoreValue(std::string())},
    {"TEXT_INT64", StoreValue(std::string("9223372036854775807"))},
    {"TEXT_JA", StoreValue(std::string("日本語のテキスト"))},
    {"TEXT_NUL", StoreValue(std::string("a\0b", 3))},
    {"MY_BOSS_TYPE_[12]", StoreValue(int32_t{7})},
    {"it's \"quoted\"; DROP TABLE kv; --", StoreValue(std::string("x"))},
};

// Gathers the store into a sorted map, so two stores compare equal whatever order their keys were
// written in. The dereference relies on each key coming from keys() of the same store, with no
// removal in between.
std::map<std::string, StoreValue> contents(const Store& s) {
    std::map<std::string, StoreValue> out;
    for (const std::string& k : s.keys()) out[k] = *s.valueOf(k);
    return out;
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line can already open the file. An existing file is replaced.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

// The first comparison reads through the store that wrote the values; the inner scope then
// destroys it, so the second can only pass with what reached the file. The types are checked as
// well, since a value read back must also keep its kind.
TEST(Store, EveryTypeRoundTripsInMemoryAndAcrossReopen) {
    TempDir dir;
    {
        Store s;
        ASSERT_TRUE(s.open(dir.path()));
        for (const auto& [k, v] : kSample) ASSERT_TRUE(s.setValue(k, v)) << k;
        EXPECT_EQ(contents(s), kSample);
    }
    Store again;
    ASSERT_TRUE(again.open(dir.path()));
    EXPECT_EQ(contents(again), kSample);
    EXPECT_EQ(again.typeOf("INT_MAX"), StoreType::Int);
    EXPECT_EQ(again.typeOf("BOOL_F"), StoreType::Bool);
    EXPECT_EQ(again.typeOf("FLOAT_TINY"), StoreType::Float);
    EXPECT_EQ(again.typeOf("TEXT_NUL"), StoreType::Text);
    EXPECT_EQ(again.typeOf("NOPE"), StoreType::None);
}

// A host mirroring the data folder elsewhere (the page's IndexedDB) copies it when the
// commit count moves: every transaction that reached the file moves it once, nothing else.
TEST(Store, CountsEachCommittedTransactionOnce) {
    TempDir dir;
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    struct Step {
        const char* what;
        std::function<void()> run;
        // How far commits() must move during this one step, not its total.
        uint64_t moves;
    };
    // The steps run in order on one store and build on each other: the removal needs the A set
    // just before it. In the batch step the Batch ends with the lambda, so its single commit is
    // already counted when the loop compares.
    const Step steps[] = {
        {"a set", [&] { s.setIntegerForKey("A", 1); }, 1},
        {"a removal", [&] { s.removeKey("A"); }, 1},
        {"a batch of three", [&] { Store::Batch b(s); s.setIntegerForKey("B", 1); s.setBoolForKey("C", true);
                                    s.setStringForKey("D", "x"); }, 1},
        {"a refused non-finite float", [&] { s.setFloatForKey("E", std::numeric_limits<float>::infinity()); }, 0},
        {"reads", [&] { (void)s.getIntegerForKey("B"); (void)s.exportJson(); }, 0},
        {"an import", [&] { std::string e; ASSERT_TRUE(s.importJson(R"({"version":1,"entries":{"F":{"type":"int","value":2}}})", e)) << e; }, 1},
        {"a clear", [&] { s.clear(); }, 1},
    };
    for (const Step& step : steps) {
        const uint64_t before = s.commits();
        step.run();
        EXPECT_EQ(s.commits() - before, step.moves) << step.what;
    }
    Store inMemory;  // never opened: nothing reaches a file
    inMemory.setIntegerForKey("A", 1);
    EXPECT_EQ(inMemory.commits(), 0u);
}

// Three stores in turn on the same folder: each block destroys its store, and the next sees only
// what the one before left in the file.
TEST(Store, OverwriteRemoveAndClearPersist) {
    TempDir dir;
    {
        Store s;
        ASSERT_TRUE(s.open(dir.path()));
        s.setIntegerForKey("K", 1);
        s.setStringForKey("K", "now text");  // a key may change its type
        s.setBoolForKey("GONE", true);
        s.setFloatForKey("KEPT", 2.5f);
        EXPECT_TRUE(s.removeKey("GONE"));
    }
    {
        Store s;
        ASSERT_TRUE(s.open(dir.path()));
        EXPECT_EQ(s.keys(), (std::vector<std::string>{"K", "KEPT"}));
        EXPECT_EQ(s.typeOf("K"), StoreType::Text);
        EXPECT_EQ(s.getStringForKey("K"), "now text");
        EXPECT_FALSE(s.hasKey("GONE"));
        EXPECT_TRUE(s.clear());
    }
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    EXPECT_TRUE(s.keys().empty());
}

// NaN would come back as 0 and infinity would spoil the next export, so neither is taken;
// the old value stays, on disk too, and a backup of the store still imports.
TEST(Store, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
    tg::test::LogCapture logs;
    TempDir dir;
    {
        Store s;
        ASSERT_TRUE(s.open(dir.path()));
        ASSERT_TRUE(s.setFloatForKey("SCREEN_CAPTURE_COURT", 3.5f));
        // Each of the three is tried on the same key, so a single one getting through would
        // replace 3.5 and show in the checks below.
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()})
            EXPECT_FALSE(s.setFloatForKey("SCREEN_CAPTURE_COURT", bad));
        EXPECT_FLOAT_EQ(s.getFloatForKey("SCREEN_CAPTURE_COURT", 0), 3.5f);
        std::string error;
        // Never opened, so the import runs in memory and leaves the folder under test alone.
        Store copy;
        EXPECT_TRUE(copy.importJson(s.exportJson(), error)) << error;
    }
    Store again;
    ASSERT_TRUE(again.open(dir.path()));
    EXPECT_FLOAT_EQ(again.getFloatForKey("SCREEN_CAPTURE_COURT", 0), 3.5f);
}

TEST(Store, MissingKeysReadAsTheDefault) {
    Store s;  // in memory
    EXPECT_EQ(s.getIntegerForKey("X", 42), 42);
    EXPECT_EQ(s.getBoolForKey("X", true), true);
    EXPECT_EQ(s.getFloatForKey("X", 1.5f), 1.5f);
    EXPECT_EQ(s.getStringForKey("X", "0"), "0");
}

// Reading a key with another getter than the one it was stored with.
TEST(Store, ReadingAnotherTypeConverts) {
    // The expected result of each getter for one stored value. The default 77 is stored by no
    // case, so reading 77 means that the getter fell back.
    struct Case {
        StoreValue stored;
        int asInt;      // default 77
        int asBool;     // 1 true, 0 false, -1 the default (asked with both defaults)
        float asFloat;  // default 77
        std::string asText;
    };
    // Floats are cut towards zero when read as int: -2.75 gives -2, not -3. Any non-zero number is
    // true, 0.1 included, though it reads as int 0. Text must convert as a whole: "12abc" gives
    // the default, and "1.5" is a float but no int. As a bool, text counts only as "0", "1",
    // "true" or "false", so "123" gives the default.
    const Case cases[] = {
        {StoreValue(int32_t{-12}), -12, 1, -12.0f, "-12"},
        {StoreValue(int32_t{0}), 0, 0, 0.0f, "0"},
        {StoreValue(true), 1, 1, 1.0f, "true"},
        {StoreValue(false), 0, 0, 0.0f, "false"},
        {StoreValue(2.75f), 2, 1, 2.75f, "2.75"},
        {StoreValue(-2.75f), -2, 1, -2.75f, "-2.75"},
        {StoreValue(0.1f), 0, 1, 0.1f, "0.1"},
        {StoreValue(3e9f), 77, 1, 3e9f, "3e+09"},  // does not fit int32: the default, never UB
        {StoreValue(std::string("123")), 123, -1, 123.0f, "123"},
        {StoreValue(std::string("-5")), -5, -1, -5.0f, "-5"},
        {StoreValue(std::string("1")), 1, 1, 1.0f, "1"},
        {StoreValue(std::string("0")), 0, 0, 0.0f, "0"},
        {StoreValue(std::string("true")), 77, 1, 77.0f, "true"},
        {StoreValue(std::string("false")), 77, 0, 77.0f, "false"},
        {StoreValue(std::string("1.5")), 77, -1, 1.5f, "1.5"},
        {StoreValue(std::string("abc")), 77, -1, 77.0f, "abc"},
        {StoreValue(std::string("12abc")), 77, -1, 77.0f, "12abc"},
        {StoreValue(std::string("99999999999")), 77, -1, 99999999999.0f, "99999999999"},
        {StoreValue(std::string("")), 77, -1, 77.0f, ""},
    };
    // In memory, with the one key K reused, so each case also replaces a value that may be of
    // another type.
    Store s;
    for (const Case& c : cases) {
        s.setValue("K", c.stored);
        std::string what = s.getStringForKey("K") + " (" + tg::storeTypeName(s.typeOf("K")) + ")";
        EXPECT_EQ(s.getIntegerForKey("K", 77), c.asInt) << what;
        // A getter that returned a fixed answer would pass one of these two checks but not both.
        if (c.asBool < 0) {
            EXPECT_TRUE(s.getBoolForKey("K", true)) << what;
            EXPECT_FALSE(s.getBoolForKey("K", false)) << what;
        } else {
            // The default passed is the opposite of the expected answer: for an expected true it
            // is false. A getter that merely fell back to its default would fail here.
            EXPECT_EQ(s.getBoolForKey("K", c.asBool == 0), c.asBool == 1) << what;
        }
        EXPECT_EQ(s.getFloatForKey("K", 77.0f), c.asFloat) << what;
        // The key exists, so the default "d" must not appear, not even for the stored empty text.
        EXPECT_EQ(s.getStringForKey("K", "d"), c.asText) << what;
    }
}

namespace {

// Runs `writeOne(i)` for i = first, first + 1, ... in a child process on a store in `dir`,
// the child reporting each acknowledged i through a pipe, and kills it once `killAfter`
// has been acknowledged. Returns the last acknowledged i (those still in the pipe count too),
// or first - 1 when the child ended on its own (a failed test).
int lastAcknowledgedBeforeAKill(const std::string& dir, int first, int killAfter,
                                const std::function<bool(Store&, int)>& writeOne) {
    // Carries the acknowledged numbers from the child to the parent as raw ints.
    int fds[2];
    if (pipe(fds) != 0) return first - 1;
    pid_t child = fork();
    if (child < 0) return first - 1;
    // The child never returns from this block: it writes until it is killed or leaves through
    // _exit, which skips the exit handlers and buffered output copied from the parent's test
    // program. The codes tell the failures apart: 3 for opening, 4 for a refused write, 5 for the
    // pipe.
    if (child == 0) {
        close(fds[0]);
        tg::log::setQuiet(true);
        Store s;
        if (!s.open(dir)) _exit(3);
        for (int i = first;; ++i) {
            if (!writeOne(s, i)) _exit(4);
            // Sent only after writeOne has returned true, so a number in the pipe always stands
            // for an acknowledged write. An int is far below the size up to which pipe writes are
            // atomic, so the parent doesn't see half a number.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(5);
        }
    }
    // The parent has to give up its own copy of the write end, or the draining loop below would
    // wait forever: read() reports the end only when no writer is left.
    close(fds[1]);
    // The child runs ahead of the parent. With killAfter at 150 the first loop stops at 150, but
    // the child may have reported up to, say, 163 by the time it dies; the second loop drains
    // those, and 163 is returned.
    int last = first - 1, got;
    while (last < killAfter && read(fds[0], &got, sizeof got) == sizeof got) last = got;
    // SIGKILL can't be caught, so the child's Store gets no chance to close or flush. This stands
    // for a crash of the program, not a power failure: what the process had already handed to the
    // system survives it.
    kill(child, SIGKILL);
    while (read(fds[0], &got, sizeof got) == sizeof got) last = got;
    close(fds[0]);
    int status = 0;
    // Waits until the child is really gone, and its file locks with it, before the caller reopens
    // the store.
    waitpid(child, &status, 0);
    // Ending by the signal is the expected way out. An exit code means that the child failed
    // before the kill, and the caller gets a number too low for its own check.
    if (!WIFSIGNALED(status)) {
        ADD_FAILURE() << "child ended on its own with " << WEXITSTATUS(status);
        return first - 1;
    }
    return last;
}

}  // namespace

// The parent kills a child writing keys mid-stream: every acknowledged key must be there
// after reopening.
TEST(Store, AcknowledgedWritesSurviveAKill) {
    TempDir dir;
    // The value is derived from the key's number (KEY_3 holds value-21), so values stored under
    // the wrong key would be noticed too.
    const int last = lastAcknowledgedBeforeAKill(dir.path(), 0, 150, [](Store& s, int i) {
        return s.setStringForKey("KEY_" + std::to_string(i), "value-" + std::to_string(i * 7));
    });
    // Without this check a failed child would give -1, the loop below would run zero times, and
    // the test would pass having checked nothing.
    ASSERT_GE(last, 150);

    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(s.getStringForKey("KEY_" + std::to_string(i), "missing"), "value-" + std::to_string(i * 7)) << i;
}

// Each case puts something at store.db that can't be used as a database. Opening must still
// succeed with an empty, writable store, and the old file must remain under another name.
TEST(Store, UnreadableFileIsMovedAsideAndAFreshStoreUsed) {
    struct Case {
        const char* name;
        void (*spoil)(const std::string& dir);
    };
    const Case cases[] = {
        {"garbage bytes", [](const std::string& d) { writeFile(d + "/store.db", std::string(4096, '\x5a') + "not sqlite"); }},
        {"truncated database",
         [](const std::string& d) {
             {
                 // In its own scope, so the store is closed before its file is cut in half.
                 Store s;
                 s.open(d);
                 for (int i = 0; i < 400; ++i) s.setStringForKey("K" + std::to_string(i), std::string(200, 'v'));
             }
             fs::resize_file(d + "/store.db", fs::file_size(d + "/store.db") / 2);
         }},
        {"a folder in its place", [](const std::string& d) { fs::create_directory(d + "/store.db"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.spoil(dir.path());
        // The name given to the file moved aside ends in the clock's time, so a fixed clock makes
        // that name known in advance. Up to useSystemTime() the checks are EXPECT and not ASSERT:
        // an early return would leave the clock fixed for later tests.
        tg::clock::setFixed(1766460000);
        LogCapture log;
        {
            Store s;
            EXPECT_TRUE(s.open(dir.path()));
            EXPECT_TRUE(s.keys().empty());
            EXPECT_TRUE(s.setIntegerForKey("AFTER", 5));
        }
        tg::clock::useSystemTime();
        EXPECT_GE(log.count("moved to", tg::log::Level::Error), 1) << log.all();
        EXPECT_TRUE(fs::exists(dir.file("store.db.corrupt-1766460000")));
        // Shows that AFTER went into a new file on disk and not just into memory.
        Store s;
        ASSERT_TRUE(s.open(dir.path()));
        EXPECT_EQ(s.getIntegerForKey("AFTER"), 5);
    }
}

TEST(Store, UnwritableFolderRunsInMemoryAndSaysSo) {
    TempDir dir;
    // A plain file can't have a folder beneath it, whatever the user's rights, so creating "data"
    // under it must fail.
    writeFile(dir.file("plain-file"), "x");
    LogCapture log;
    Store s;
    EXPECT_FALSE(s.open(dir.file("plain-file/data")));  // cannot be created, even by root
    EXPECT_FALSE(s.isPersistent());
    EXPECT_GE(log.errors(), 1);
    // False says that the value didn't reach a disk; it is kept in memory all the same, as the
    // next line shows.
    EXPECT_FALSE(s.setIntegerForKey("SCORE", 9));
    EXPECT_EQ(s.getIntegerForKey("SCORE"), 9);  // the game goes on with it
}

TEST(Store, ReadOnlyFolderStillShowsWhatWasSaved) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
    TempDir dir;
    {
        Store s;
        ASSERT_TRUE(s.open(dir.path()));
        s.setStringForKey("DATA_SAVE_SCORE", "12345");
    }
    // The folder can still be listed and its files opened, but nothing can be created in it, which
    // rules out new files beside the database.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    Store s;
    EXPECT_FALSE(s.open(dir.path()));
    EXPECT_EQ(s.getStringForKey("DATA_SAVE_SCORE"), "12345");
    EXPECT_GE(log.errors(), 1);
}

// The store is written normally, its file's permissions are cut, and a child process tries to open
// it. The parent then checks that no file was moved aside and that the value is still there.
TEST(Store, AFileThePlayerCannotWriteIsKeptAndReadNotMovedAside) {
    // A store left behind by a run as another user (sudo): readable or not, it is the
    // player's progress. The game runs on in memory and says so; the file stays put.
    struct Case {
        const char* name;
        fs::perms mode;
        bool valuesVisible;
    };
    const Case cases[] = {
        {"read-only file", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
        {"unreadable file", fs::perms::none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            Store s;
            ASSERT_TRUE(s.open(dir.path()));
            ASSERT_TRUE(s.setStringForKey("DATA_SAVE_SCORE", "12345"));
        }
        // Renaming a file needs write permission on the folder, not on the file. With the folder
        // open to everyone the child could move the store aside, so finding it in place shows that
        // the store chose not to.
        fs::permissions(dir.path(), fs::perms::all);  // the folder itself stays the player's to write
        fs::permissions(dir.file("store.db"), c.mode);
        // Done in a child because a process that gives up root this way can't take it back, and
        // the tests that follow need the parent unchanged.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // Each failure has its own exit code, which the parent's comparison with 0 prints, since
        // checks made in the child wouldn't reach the parent's results. The group is changed
        // before the user: after setuid the process would no longer have the right to change it.
        if (child == 0) {
            // Root reads and writes through permissions: be somebody else.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(20);
            LogCapture log;
            Store s;
            if (s.open(dir.path())) _exit(10);
            if (s.isPersistent()) _exit(11);
            // Compared in both directions: the read-only file must show its value, and the
            // unreadable one must not.
            if ((s.getStringForKey("DATA_SAVE_SCORE") == "12345") != c.valuesVisible) _exit(12);
            if (log.errors() < 1) _exit(13);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // The exit code below means something only if the child ended by itself and not by a
        // signal.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
        for (const std::string& name : names) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
        // Gives the owner access again, so the parent can open the file and see that its contents
        // are unchanged.
        fs::permissions(dir.file("store.db"), fs::perms::owner_read | fs::perms::owner_write);
        Store s;
        ASSERT_TRUE(s.open(dir.path()));
        EXPECT_EQ(s.getStringForKey("DATA_SAVE_SCORE"), "12345");
    }
}

TEST(Store, ExportImportRoundTripReplacesEverything) {
    TempDir a, b;
    Store from;
    ASSERT_TRUE(from.open(a.path()));
    for (const auto& [k, v] : kSample) from.setValue(k, v);
    std::string exported = from.exportJson();

    Store to;
    ASSERT_TRUE(to.open(b.path()));
    // A key that isn't in the export: the comparison after the import fails if old entries are
    // merely merged with the new ones.
    to.setIntegerForKey("STALE", 1);
    std::string error;
    ASSERT_TRUE(to.importJson(exported, error)) << error;
    EXPECT_EQ(contents(to), kSample);
    to.close();
    Store reopened;
    ASSERT_TRUE(reopened.open(b.path()));
    EXPECT_EQ(contents(reopened), kSample);
    // The export of the imported store must match the first one byte for byte, so neither the
    // order of entries nor the way numbers are written may depend on how the store was filled.
    EXPECT_EQ(reopened.exportJson(), exported);

    auto doc = tg::parseJson(exported);
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["version"], 1);
    EXPECT_EQ((*doc)["entries"]["INT_MAX"], (tg::Json{{"type", "int"}, {"value", INT32_MAX}}));
    // The float 0.1f widened to a double would print as 0.10000000149011612; the export must use
    // the short form that reads back as the same float.
    EXPECT_NE(exported.find("\"value\": 0.1\n"), std::string::npos) << exported;  // as a person would write it
}

TEST(Store, BadImportIsRefusedTouchingNothing) {
    struct Case {
        const char* text;
        const char* reason;  // part of the error
    };
    // The number cases sit just outside the limits: 2147483648 is one above INT32_MAX, -2147483649
    // one below INT32_MIN, and -3.4028236e38 slightly beyond -FLT_MAX. In the case with A and Z, A
    // is valid and comes first, so an import that wrote entries as it read them would leave A
    // behind.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {"[1,2]", "version"},
        {R"({"version":2,"entries":{}})", "version"},
        {R"({"version":1})", "entries"},
        {R"({"version":1,"entries":[]})", "entries"},
        {R"({"version":1,"entries":{"A":3}})", "\"A\""},
        {R"({"version":1,"entries":{"A":{"value":3}}})", "type"},
        {R"({"version":1,"entries":{"A":{"type":"int"}}})", "value"},
        {R"({"version":1,"entries":{"A":{"type":"int64","value":3}}})", "unknown type"},
        {R"({"version":1,"entries":{"A":{"type":"int","value":2147483648}}})", "32 bits"},
        {R"({"version":1,"entries":{"A":{"type":"int","value":-2147483649}}})", "32 bits"},
        {R"({"version":1,"entries":{"A":{"type":"int","value":1.5}}})", "whole number"},
        {R"({"version":1,"entries":{"A":{"type":"int","value":"3"}}})", "whole number"},
        {R"({"version":1,"entries":{"A":{"type":"bool","value":1}}})", "true or false"},
        {R"({"version":1,"entries":{"A":{"type":"float","value":"1"}}})", "number"},
        {R"({"version":1,"entries":{"A":{"type":"float","value":1e39}}})", "range"},
        {R"({"version":1,"entries":{"A":{"type":"float","value":-3.4028236e38}}})", "range"},
        {R"({"version":1,"entries":{"A":{"type":"text","value":5}}})", "string"},
        {R"({"version":1,"entries":{"":{"type":"text","value":"x"}}})", "empty key"},
        // The exact bytes of a key or text that is not UTF-8.
        {R"({"version":1,"entries":{"A\\xFF":{"type":"text","value":"x","key_base64":"QQ=?"}}})", "key_base64"},
        {R"({"version":1,"entries":{"A":{"type":"text","value":"x","value_base64":7}}})", "value_base64"},
        {R"({"version":1,"entries":{"A":{"type":"int","value":1},"B":{"type":"int","value":2,"key_base64":"QQ=="}}})",
         "given twice"},
        // A bad entry after good ones still refuses the whole file.
        {R"({"version":1,"entries":{"A":{"type":"int","value":1},"Z":{"type":"bool","value":"no"}}})", "\"Z\""},
    };
    TempDir dir;
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    s.setIntegerForKey("KEEP", 7);
    s.setStringForKey("ALSO", "kept");
    // All cases run against the same store, so a change made by any one of them would still show
    // in the final comparison.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(s.importJson(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
    s.close();
    Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    // KEEP was set first but is expected second: keys() gives sorted order, not the order of
    // writing.
    EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"ALSO", "KEEP"}));
    EXPECT_EQ(reopened.getIntegerForKey("KEEP"), 7);
}

namespace {
// Bytes the store's write-ahead log has grown by: one frame per page per commit.
std::uintmax_t walSize(const Store& s) {
    // With an error code, file_size() doesn't throw when there is no log; a missing log counts as
    // 0 bytes.
    std::error_code ec;
    const auto n = fs::file_size(s.filePath() + "-wal", ec);
    return ec ? 0 : n;
}
constexpr const char* kSaveKeys[] = {"CASUALTIES", "SCORE", "TOTAL_SCORE", "BATTLE_POWER", "RECOVER_TIME", "BOSS_HP"};
}  // namespace

// Six keys saved together: readable at once, on disk together at the batch's end, in one
// commit rather than six.
TEST(Store, ABatchWritesItsKeysInOneTransactionWhenItEnds) {
    TempDir dir;
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    // Puts a commit behind us before the measuring starts, and gives the batch a key to remove.
    ASSERT_TRUE(s.setIntegerForKey("BEFORE", 1));
    const auto unbatchedStart = walSize(s);
    for (const char* key : kSaveKeys) ASSERT_TRUE(s.setStringForKey(key, "1"));
    // The sizes are unsigned, so this difference makes sense only while the log grows between the
    // two readings.
    const auto unbatched = walSize(s) - unbatchedStart;

    const auto batchedStart = walSize(s);
    {
        Store::Batch batch(s);
        for (const char* key : kSaveKeys) EXPECT_TRUE(s.setStringForKey(key, "2")) << key;
        EXPECT_TRUE(s.removeKey("BEFORE"));
        EXPECT_EQ(s.getStringForKey("SCORE"), "2") << "readable before the batch ends";
        EXPECT_TRUE(s.inBatch());
        EXPECT_FALSE(s.retryDelayedWrites()) << "a batch is not written in part";
        // A second store on the same folder reads the file for itself, so it sees what is
        // committed and not what the batch still holds in memory.
        Store reader;
        ASSERT_TRUE(reader.open(dir.path()));
        EXPECT_EQ(reader.getStringForKey("SCORE"), "1") << "on disk only when the batch ends";
        EXPECT_TRUE(reader.hasKey("BEFORE"));
        {
            // An inner batch has no transaction of its own: its commit() succeeds, but INNER
            // reaches the disk with the outer batch.
            Store::Batch inner(s);
            EXPECT_TRUE(s.setIntegerForKey("INNER", 5));
            EXPECT_TRUE(inner.commit()) << "written with the outer batch";
        }
        EXPECT_TRUE(batch.commit());
        EXPECT_TRUE(batch.commit()) << "a second commit does nothing";
    }
    EXPECT_FALSE(s.inBatch());
    EXPECT_EQ(s.delayedWriteCount(), 0u);
    const auto batched = walSize(s) - batchedStart;
    EXPECT_GT(unbatched, 0u);
    // A log frame is a page and a 24-byte header. With 4096-byte pages, six commits of one page
    // each add at least 24,720 bytes, which leaves the batch 8,240, or two frames.
    EXPECT_LE(batched * 3, unbatched) << "one commit: " << batched << " bytes of log against " << unbatched;

    Store again;
    ASSERT_TRUE(again.open(dir.path()));
    for (const char* key : kSaveKeys) EXPECT_EQ(again.getStringForKey(key), "2") << key;
    EXPECT_EQ(again.getIntegerForKey("INNER"), 5);
    EXPECT_FALSE(again.hasKey("BEFORE"));
}

// A periodic save killed at any moment leaves the six keys of one and the same save.
TEST(Store, ABatchKilledAtAnyMomentLeavesAllOfItsKeysOrNone) {
    TempDir dir;
    // Batch i writes the number i under all six keys and is acknowledged only once commit()
    // returns true, so the number found in a key tells which batch wrote it.
    const int last = lastAcknowledgedBeforeAKill(dir.path(), 1, 60, [](Store& s, int i) {
        Store::Batch batch(s);
        for (const char* key : kSaveKeys) s.setStringForKey(key, std::to_string(i));
        return batch.commit();
    });
    ASSERT_GE(last, 60);

    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    // May be above the last acknowledged number: if the child is killed after committing batch 64
    // but before reporting it, last is 63 and all six keys hold 64. A mixture of 63 and 64 would
    // mean that a batch was written in part.
    const std::string first = s.getStringForKey(kSaveKeys[0]);
    EXPECT_GE(std::stoi(first), last) << "an acknowledged batch is on disk";
    for (const char* key : kSaveKeys) EXPECT_EQ(s.getStringForKey(key), first) << key;
}
