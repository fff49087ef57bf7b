/*
 * Runs the save tool in-process through runSaveTool, with its arguments, a data folder and two
 * string streams, and checks the exit code, the output and the errors. Long sessions are tables of
 * Step that runSteps plays in order on one folder, so a row depends on the rows before it. Other
 * tests prepare the folder directly with Store, FolderLock or damaged files and then see what the
 * tool reports and what it leaves on disk. Stores opened for preparation are closed by a scope
 * before the tool writes to the same folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include <unistd.h>

#include "engine/platform/Clock.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Store.h"
#include "engine/platform/StoreBackup.h"
#include "host/desktop/save/SaveTool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using tg::test::TempDir;

namespace {

// One command line with its expected result. In these tables 0 means done, 1 that a key was not
// found, and 2 that the command line or the request was refused.
struct Step {
    std::vector<std::string> args;  // "{dir}" stands for the temp folder
    int code;
    std::string out;        // exact
    std::string errHas;     // part of stderr ("" = stderr empty)
};

// Replaces the first "{dir}" only, which is enough because an argument holds at most one; the 5 is
// the length of that marker.
std::string expand(const std::string& s, const std::string& dir) {
    std::string r = s;
    if (auto p = r.find("{dir}"); p != std::string::npos) r.replace(p, 5, dir);
    return r;
}

// The temporary stream closes at the end of the statement, so the file is complete when the next
// command reads it. The parent folder has to exist already: a stream does not create it, and a
// failed open is not reported here.
void put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Runs the steps in turn on one data folder, each against its exit code, output and stderr.
void runSteps(std::span<const Step> steps, const std::string& dir, const std::string& data) {
    tg::test::LogCapture quiet;
    for (const Step& s : steps) {
        std::vector<std::string> args;
        std::string shown;
        for (const std::string& a : s.args) {
            args.push_back(expand(a, dir));
            // The failure message is built from the argument before expansion, so it reads like
            // the row in the table and not like a temporary path.
            shown += a + " ";
        }
        // Fresh streams for each step keep the output of an earlier command out of the exact
        // comparison.
        std::ostringstream out, err;
        EXPECT_EQ(runSaveTool(args, data, out, err), s.code) << shown << "\n" << err.str();
        EXPECT_EQ(out.str(), s.out) << shown;
        // The empty case needs its own branch: searching for an empty text succeeds at position 0
        // of anything, so an unexpected error message would go unnoticed.
        if (s.errHas.empty())
            EXPECT_EQ(err.str(), "") << shown;
        else
            EXPECT_NE(err.str().find(s.errHas), std::string::npos) << shown << " -> " << err.str();
    }
}

}  // namespace

// One session of the tool over the same data folder; each step sees what the earlier ones did.
TEST(SaveTool, CommandLinesGiveExitCodeAndOutput) {
    TempDir tmp;
    const std::string data = tmp.file("data");
    // Well-formed JSON with one bad entry, "five" as an int. It reaches the check of the entries,
    // whereas notjson.json already fails at parsing.
    put(tmp.file("bad.json"), R"({"version":1,"entries":{"A":{"type":"int","value":"five"}}})");
    put(tmp.file("notjson.json"), "hello");
    put(tmp.file("good.json"),
        R"({"version":1,"entries":{"DATA_SAVE_SCORE":{"type":"text","value":"100"},"KEY_SOUND":{"type":"bool","value":false}}})");
    // The listing is in key order, not in the order of the set commands below. The score is the
    // largest signed 64-bit number; it is set without --type and so kept as text, which preserves
    // its digits.
    const std::string before =
        "DATA_SAVE_SCORE\ttext\t9223372036854775807\n"
        "DATA_SAVE_USER_AddBossLv\tint\t3\n"
        "KEY_SOUND\tbool\ttrue\n"
        "SCREEN_CAPTURE_COURT\tfloat\t1.5\n"
        "SPACED\ttext\tone two\n";

    // The order matters. The first get runs before there is a store and exits with 1; the sets
    // then build the state in `before`, and the list after the bad commands proves that none of
    // them changed it. 2147483648 is one more than a 32-bit int can hold. Importing good.json
    // removes the three keys it lacks, yet needs no --replace because it shares DATA_SAVE_SCORE
    // and KEY_SOUND with the store. Importing the export has to bring back the types as well as
    // the values.
    const Step steps[] = {
        {{"get", "KEY_SOUND"}, 1, "", "KEY_SOUND"},
        {{"set", "DATA_SAVE_USER_AddBossLv", "3", "--type", "int"}, 0, "", ""},
        {{"set", "KEY_SOUND", "true", "--type", "bool"}, 0, "", ""},
        {{"set", "--type", "float", "SCREEN_CAPTURE_COURT", "1.5"}, 0, "", ""},
        {{"set", "DATA_SAVE_SCORE", "9223372036854775807"}, 0, "", ""},
        {{"set", "SPACED", "one two", "--type", "text"}, 0, "", ""},
        {{"get", "DATA_SAVE_USER_AddBossLv"}, 0, "3\n", ""},
        {{"get", "KEY_SOUND"}, 0, "true\n", ""},
        {{"get", "SCREEN_CAPTURE_COURT"}, 0, "1.5\n", ""},
        {{"get", "DATA_SAVE_SCORE"}, 0, "9223372036854775807\n", ""},
        {{"list"}, 0, before, ""},
        // Bad values and command lines change nothing.
        {{"set", "X", "abc", "--type", "int"}, 2, "", "not a valid int"},
        {{"set", "X", "2147483648", "--type", "int"}, 2, "", "not a valid int"},
        {{"set", "X", "yes", "--type", "bool"}, 2, "", "not a valid bool"},
        {{"set", "X", "inf", "--type", "float"}, 2, "", "not a valid float"},
        {{"set", "X", "1", "--type", "int64"}, 2, "", "usage:"},
        {{"set", "X", "1", "--type"}, 2, "", "usage:"},
        {{"set", "X"}, 2, "", "usage:"},
        {{"get"}, 2, "", "usage:"},
        {{"list", "extra"}, 2, "", "usage:"},
        {{"frobnicate"}, 2, "", "unknown command"},
        {{}, 2, "", "usage:"},
        {{"import", "{dir}/bad.json"}, 2, "", "refused, nothing changed"},
        {{"import", "{dir}/notjson.json"}, 2, "", "not valid JSON"},
        {{"import", "{dir}/nothing-here.json"}, 2, "", "cannot read"},
        {{"list"}, 0, before, ""},
        // Export, then replace everything from another file, then bring the export back.
        {{"export", "{dir}/backup.json"}, 0, "", ""},
        {{"import", "{dir}/good.json"}, 0, "", ""},
        {{"list"}, 0, "DATA_SAVE_SCORE\ttext\t100\nKEY_SOUND\tbool\tfalse\n", ""},
        {{"import", "{dir}/backup.json"}, 0, "", ""},
        {{"list"}, 0, before, ""},
        {{"export", "{dir}/no-such-folder/x.json"}, 2, "", "cannot write"},
    };
    runSteps(steps, tmp.path(), data);
}

TEST(SaveTool, ReadingAnEmptyFolderCreatesNothing) {
    TempDir tmp;
    std::ostringstream out, err;
    // An absent folder lists as empty with exit code 0, while asking it for a key gives 1. Both
    // share one output stream, which has to stay empty.
    EXPECT_EQ(runSaveTool({"list"}, tmp.file("fresh"), out, err), 0);
    EXPECT_EQ(runSaveTool({"get", "KEY_SOUND"}, tmp.file("fresh"), out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(tmp.file("fresh")));
}

// A refused import touches nothing: no store appears in an empty folder, and a damaged
// store file is not moved aside (the player may still rescue it).
TEST(SaveTool, ARefusedImportTouchesNothing) {
    tg::test::LogCapture logs;
    TempDir tmp;
    put(tmp.file("bad.json"), R"({"version":1,"entries":{"A":{"type":"int","value":"five"}}})");
    std::ostringstream out, err;
    // The import file has to be judged before the data folder is created or opened, or a refusal
    // would leave an empty store behind.
    EXPECT_EQ(runSaveTool({"import", tmp.file("bad.json")}, tmp.file("fresh"), out, err), 2);
    EXPECT_FALSE(std::filesystem::exists(tmp.file("fresh")));

    std::filesystem::create_directories(tmp.file("damaged"));
    put(tmp.file("damaged") + "/store.db", "not a database at all");
    EXPECT_EQ(runSaveTool({"import", tmp.file("bad.json")}, tmp.file("damaged"), out, err), 2);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(tmp.file("damaged")))
        names.push_back(e.path().filename().string());
    // Comparing the whole folder with one name catches a store that was moved aside as well as
    // lock or journal files left next to it.
    EXPECT_EQ(names, std::vector<std::string>{"store.db"});
}

// The reading commands change nothing, not even a store that fails its check: it is
// named as damaged and left where it is for the next game to restore.
TEST(SaveTool, ReadingADamagedStoreNamesItAndLeavesItAlone) {
    tg::test::LogCapture logs;
    TempDir tmp;
    const std::string data = tmp.file("data");
    std::filesystem::create_directories(data);
    put(data + "/store.db", "not a database at all");
    // Export belongs to the reading commands too. It has to fail before it creates its target
    // file, or the player could take an empty out.json for a good copy.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list"}, {"get", "KEY_SOUND"},
                                                 {"export", tmp.file("out.json")}}) {
        SCOPED_TRACE(args[0]);
        std::ostringstream out, err;
        EXPECT_EQ(runSaveTool(args, data, out, err), 2);
        EXPECT_NE(err.str().find("cannot be read"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("nothing changed"), std::string::npos) << err.str();
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(data)) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"store.db"});
        EXPECT_FALSE(std::filesystem::exists(tmp.file("out.json")));
    }
}

// A file where the backups folder should be is named as the fault, not listed as "no backups".
TEST(SaveTool, BackupsSaysWhatIsWrongWithTheirFolder) {
    TempDir tmp;
    put(tmp.file("backups"), "x");
    std::ostringstream out, err;
    // Exit code 1 with empty output keeps this apart from a folder without backups, which gives 0
    // and a "no backups in" line.
    EXPECT_EQ(runSaveTool({"backups"}, tmp.path(), out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("backups\" is not a folder"), std::string::npos) << err.str();
}

// A damaged store that no backup could replace: the tool's writing commands say so, and
// the list marks the copies kept from before the damage.
TEST(SaveTool, TheCopiesFromBeforeADamagedStoreAreMarkedKept) {
    tg::test::LogCapture quiet;
    TempDir tmp;
    {
        tg::Store game;
        ASSERT_TRUE(game.open(tmp.path()));
        // The value changes between the two calls, so the copies differ and two backups are kept.
        for (int i = 1; i <= 2; ++i) {
            game.setIntegerForKey("LEAVING", i);
            ASSERT_TRUE(game.backup());
        }
    }
    // Damaging the copies as well as the store leaves nothing to restore from, which forces the
    // start of a new game.
    for (const auto& b : tg::listStoreBackups(tmp.path())) put(b.path, "damaged");
    put(tmp.file("store.db"), "damaged");
    std::ostringstream out, err;
    // The command still succeeds, because X can be written to the new store. The loss is told on
    // the error stream, so a script that looks at the exit code alone does not see it.
    EXPECT_EQ(runSaveTool({"set", "X", "1"}, tmp.path(), out, err), 0);
    EXPECT_NE(err.str().find("no backup could be restored: a new game starts"), std::string::npos) << err.str();
    std::ostringstream listed;
    ASSERT_EQ(runSaveTool({"backups"}, tmp.path(), listed, err), 0);
    const std::string text = listed.str();
    // Two lines mean that the set command added no backup of its own and dropped neither of the
    // old ones.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    size_t marked = 0;
    // Counts the matches by searching again from one character past the last hit. The tab before
    // and the line break after the mark tie it to the last column of a line.
    for (size_t at = 0; (at = text.find("\tkept: made before the store was damaged\n", at)) != std::string::npos; ++at) ++marked;
    EXPECT_EQ(marked, 2u) << text;
}

// Ways a session's progress could be wiped by one mistyped command: refused, with the reason.
TEST(SaveTool, CommandsThatWouldLoseTheSaveAreRefused) {
    TempDir tmp;
    const std::string data = tmp.file("data");
    // The three files differ in what they share with the stored keys DATA_SAVE_SCORE and KEPT: the
    // first holds nothing, the second an unrelated key, and the third shares KEPT. That overlap
    // decides whether an import needs --replace.
    put(tmp.file("empty.json"), R"({"version":1,"entries":{}})");
    put(tmp.file("other.json"), R"({"version":1,"entries":{"OTHER":{"type":"int","value":1}}})");
    put(tmp.file("some.json"), R"({"version":1,"entries":{"KEPT":{"type":"int","value":2},"NEW":{"type":"int","value":3}}})");
    std::filesystem::create_directories(tmp.file("folder.json"));
    const std::string saved = "DATA_SAVE_SCORE\ttext\t500\nKEPT\tint\t1\n";
    // The first export runs before any set, so it meets a folder without a store; the last one
    // meets a store emptied by an import and gets a different reason. In between, some.json is
    // accepted without --replace although it drops DATA_SAVE_SCORE, because KEPT survives. The
    // flag works before or after the file name. A key with a tab or line break is refused, since
    // it would break the columns and lines of the listing.
    const Step steps[] = {
        // An export of a folder with no store (a typo in --data-dir) or of an empty store.
        {{"export", "{dir}/typo.json"}, 2, "", "no store"},
        {{"set", "", "x"}, 2, "", "must not be empty"},
        {{"set", "A\tB", "x"}, 2, "", "tabs or line breaks"},
        {{"set", "A\nB", "x"}, 2, "", "tabs or line breaks"},
        {{"set", "A\rB", "x"}, 2, "", "tabs or line breaks"},
        {{"set", "DATA_SAVE_SCORE", "500"}, 0, "", ""},
        {{"set", "KEPT", "1", "--type", "int"}, 0, "", ""},
        // An import that keeps none of the stored keys asks for --replace.
        {{"import", "{dir}/empty.json"}, 2, "", "--replace"},
        {{"import", "{dir}/other.json"}, 2, "", "would remove every one of the 2 stored keys"},
        {{"import", "{dir}/folder.json"}, 2, "", "is a folder"},
        {{"import", "/dev/zero"}, 2, "", "not a regular file"},
        {{"list"}, 0, saved, ""},
        {{"export", "{dir}/backup.json"}, 0, "", ""},
        {{"import", "{dir}/some.json"}, 0, "", ""},
        {{"import", "--replace", "{dir}/other.json"}, 0, "", ""},
        {{"list"}, 0, "OTHER\tint\t1\n", ""},
        {{"import", "{dir}/backup.json", "--replace"}, 0, "", ""},
        {{"list"}, 0, saved, ""},
        {{"import", "{dir}/empty.json", "--replace"}, 0, "", ""},
        {{"export", "{dir}/nothing.json"}, 2, "", "holds nothing"},
    };
    runSteps(steps, tmp.path(), data);
    // A refused export must not leave a file that looks like a backup.
    EXPECT_FALSE(std::filesystem::exists(tmp.file("typo.json")));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("nothing.json")));
}

TEST(SaveTool, WritingCommandsWaitForNoRunningGame) {
    TempDir tmp;
    put(tmp.file("good.json"), R"({"version":1,"entries":{"A":{"type":"int","value":1}}})");
    std::ostringstream out, err;
    ASSERT_EQ(runSaveTool({"set", "A", "0", "--type", "int"}, tmp.path(), out, err), 0);
    {
        tg::test::LogCapture quiet;
        tg::Store leaving;  // a backup that restore could bring back
        ASSERT_TRUE(leaving.open(tmp.path()));
        // The backup holds 7 while the store goes back to 0, so a restore that slipped through
        // would show in the value of A.
        ASSERT_TRUE(leaving.setIntegerForKey("A", 7) && leaving.backup());
        ASSERT_TRUE(leaving.setIntegerForKey("A", 0));
    }
    tg::FolderLock game;
    // The test holds the lock in its own process, which is why the message has to name getpid().
    // The lock therefore has to refuse a second holder within one process too.
    ASSERT_EQ(game.acquire(tmp.path()), tg::FolderLock::Result::Acquired);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"set", "A", "5", "--type", "int"},
                                                 std::vector<std::string>{"import", tmp.file("good.json")},
                                                 std::vector<std::string>{"restore", "1"}}) {
        std::ostringstream o, e;
        // The tool gives up at once with exit code 1 and does not wait for the lock; waiting would
        // hang here, as the same thread holds it.
        EXPECT_EQ(runSaveTool(args, tmp.path(), o, e), 1) << args[0];
        EXPECT_NE(e.str().find("in use by a running terraguard (process " + std::to_string(getpid()) + ")"),
                  std::string::npos) << e.str();
    }
    // Reading stays possible while the game plays.
    std::ostringstream o, e;
    EXPECT_EQ(runSaveTool({"get", "A"}, tmp.path(), o, e), 0);
    // The three refused commands would have left 5, 1 or 7 in A, so reading 0 proves that none of
    // them wrote anything.
    EXPECT_EQ(o.str(), "0\n");
    game.release();
    // The same set that was refused above now succeeds, so the lock was the reason and not the
    // command.
    EXPECT_EQ(runSaveTool({"set", "A", "5", "--type", "int"}, tmp.path(), out, err), 0);
}

TEST(SaveTool, WhatItSetsIsWhatTheGameReads) {
    TempDir tmp;
    std::ostringstream out, err;
    ASSERT_EQ(runSaveTool({"set", "DATA_SAVE_TUTORIAL_STATUS", "20", "--type", "int"}, tmp.path(), out, err), 0);
    // For a bool the tool takes "1" as well as "true", and it has to be stored with the type Bool
    // and not as a number or text.
    ASSERT_EQ(runSaveTool({"set", "OPENING_PLAYED", "1", "--type", "bool"}, tmp.path(), out, err), 0);
    tg::Store store;
    ASSERT_TRUE(store.open(tmp.path()));
    EXPECT_EQ(store.getIntegerForKey("DATA_SAVE_TUTORIAL_STATUS"), 20);
    EXPECT_EQ(store.typeOf("OPENING_PLAYED"), tg::StoreType::Bool);
    EXPECT_TRUE(store.getBoolForKey("OPENING_PLAYED"));
}

// The backups the game keeps at each leaving, as the tool shows and restores them.
TEST(SaveTool, BackupsAreListedAndRestored) {
    tg::test::LogCapture quiet;
    TempDir tmp;
    std::ostringstream out, err;
    ASSERT_EQ(runSaveTool({"backups"}, tmp.path(), out, err), 0);
    EXPECT_EQ(out.str(), "no backups in \"" + tmp.path() + "/backups\"\n");
    {
        tg::Store game;  // two leavings of a game
        ASSERT_TRUE(game.open(tmp.path()));
        // The fixed clock gives the backups known times, so the listing can be compared exactly.
        tg::clock::setFixed(1'798'156'800);  // 2026-12-25 00:00:00 UTC
        game.setIntegerForKey("DATA_SAVE_USER_AddBossLv", 3);
        ASSERT_TRUE(game.backup());
        // 3661 seconds are 1 hour, 1 minute and 1 second, so the second backup is stamped
        // 01:01:01.
        tg::clock::advance(3661);
        game.setIntegerForKey("DATA_SAVE_USER_AddBossLv", 4);
        game.setBoolForKey("KEY_SOUND", true);
        ASSERT_TRUE(game.backup());
        // The clock is shared by the process, so it has to go back to system time before the tool
        // and later tests use it.
        tg::clock::useSystemTime();
    }
    // The newest copy comes first: backups[0] is the one of 01:01:01 with two keys, backups[1] the
    // one of 00:00:00 with one. The tool counts from 1, so its backup 2 is backups[1].
    auto backups = tg::listStoreBackups(tmp.path());
    ASSERT_EQ(backups.size(), 2u);
    // Builds an expected line for backup n. The size comes from the list read above, so a line
    // built later still describes the copies as they were before the damage and the restore.
    auto line = [&](int n, const char* when, const char* keys) {
        return std::to_string(n) + "\t" + when + "\t" + keys + "\t" + std::to_string(backups[n - 1].bytes) + " bytes\n";
    };
    std::ostringstream listed;
    ASSERT_EQ(runSaveTool({"backups"}, tmp.path(), listed, err), 0);
    EXPECT_EQ(listed.str(), line(1, "2026-12-25 01:01:01 UTC", "2 keys") + line(2, "2026-12-25 00:00:00 UTC", "1 keys"));

    // A damaged copy is named as such in the list and refused by restore.
    std::filesystem::copy_file(backups[1].path, tmp.file("good-copy"));
    {
        // Opening for both reading and writing keeps the content; an output stream alone would
        // truncate the file. Just 200 bytes inside it are overwritten, so it is still found as a
        // backup but fails its check.
        std::fstream f(backups[1].path, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(4096);  // the table's page: the integrity check finds several faults
        f << std::string(200, '\xA5');
    }
    std::ostringstream damagedList, refusedErr;
    ASSERT_EQ(runSaveTool({"backups"}, tmp.path(), damagedList, err), 0);
    EXPECT_NE(damagedList.str().find("2\t2026-12-25 00:00:00 UTC\tdamaged: integrity check: "), std::string::npos)
        << damagedList.str();
    const std::string shown = damagedList.str();
    // The check can report several faults on separate lines, and they have to be folded into one
    // so that a line still stands for one backup.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 2) << "one line a backup:\n" << shown;
    EXPECT_EQ(runSaveTool({"restore", "2"}, tmp.path(), out, refusedErr), 2);
    EXPECT_NE(refusedErr.str().find("cannot restore backup 2: the backup"), std::string::npos) << refusedErr.str();
    EXPECT_NE(refusedErr.str().find("is damaged"), std::string::npos) << refusedErr.str();
    // Puts the sound copy back over the damaged one, because the restore further down needs backup
    // 2 to be readable.
    std::filesystem::rename(tmp.file("good-copy"), backups[1].path);

    // Numbers start at 1, so "0" is a usage error just like "x" or a missing number. A number that
    // is well formed but too high, such as the 3 below, gets a message with the count of kept
    // backups instead.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"restore"}, {"restore", "0"},
                                                {"restore", "x"}, {"restore", "1", "2"}, {"backups", "1"}}) {
        std::ostringstream o, e;
        EXPECT_EQ(runSaveTool(bad, tmp.path(), o, e), 2) << bad.size();
        EXPECT_NE(e.str().find("usage:"), std::string::npos);
    }
    std::ostringstream noSuch;
    EXPECT_EQ(runSaveTool({"restore", "3"}, tmp.path(), out, noSuch), 2);
    EXPECT_NE(noSuch.str().find("there is no backup 3 (2 kept"), std::string::npos) << noSuch.str();

    std::ostringstream restored, restoreErr;
    ASSERT_EQ(runSaveTool({"restore", "2"}, tmp.path(), restored, restoreErr), 0) << restoreErr.str();
    EXPECT_EQ(restored.str(),
              "restored backup 2 of 2026-12-25 00:00:00 UTC (1 keys); the store as it was is kept as backup 1\n");
    std::ostringstream now;
    ASSERT_EQ(runSaveTool({"list"}, tmp.path(), now, err), 0);
    // A restore replaces the whole store: KEY_SOUND, which was set after this backup was made, is
    // gone and the level is back at 3.
    EXPECT_EQ(now.str(), "DATA_SAVE_USER_AddBossLv\tint\t3\n");
    // The store before the restore (the same as the newest copy) is the newest backup.
    std::ostringstream after;
    ASSERT_EQ(runSaveTool({"backups"}, tmp.path(), after, err), 0);
    // Takes the first line only. It still carries the time 01:01:01 although the restore ran on
    // system time, so a store equal to the newest copy is not stored again under a new time.
    EXPECT_EQ(after.str().substr(0, after.str().find('\n') + 1), line(1, "2026-12-25 01:01:01 UTC", "2 keys"));
}
