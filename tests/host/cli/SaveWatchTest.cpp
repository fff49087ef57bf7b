/*
 * Checks how a SaveWatch turns the state of a Store into a message for the player. The text is
 * first tested alone as a table; the later tests bind a watch to a real store in a temporary
 * folder, call tick with a time in seconds, then compare shownText with the overlay held by the
 * Director. The Director is shared by the whole process, so those tests reset it before they look
 * at its overlay. finish comes last and returns the reason the save failed, or an empty text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Director.h"
#include "engine/platform/Store.h"
#include "host/desktop/app/SaveWatch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace tg::desktop;

TEST(SaveWatch, TheWarningSaysWhyProgressIsNotSaved) {
    struct Case {
        bool persistent;
        const char* problem;
        size_t delayed;
        double seconds;
        const char* text;
    };
    // A persistent store with delayed writes is given some time: 4 waiting changes give no text at
    // 1.0 s but the full warning at 3.0 s. A store that is not persistent warns even at 0 s,
    // without a count, and with a general reason when it has none of its own. The count also picks
    // "change" or "changes".
    const Case cases[] = {
        {true, "", 0, 0, ""},
        {true, "the save file is locked by another program", 4, 1.0, ""},  // a moment's lock
        {true, "the save file is locked by another program", 4, 3.0,
         "Progress is not being saved: the save file is locked by another program (4 changes waiting)."},
        {true, "disk I/O error", 1, 10, "Progress is not being saved: disk I/O error (1 change waiting)."},
        {false, "the folder \"/x\" cannot be written", 0, 0,
         "Progress is not being saved: the folder \"/x\" cannot be written."},
        {false, "", 0, 0, "Progress is not being saved: the save cannot be written."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saveWarningText(c.persistent, c.problem, c.delayed, c.seconds), c.text) << c.problem;
}

TEST(SaveWatch, AStoreThatCannotWriteShowsTheStripOverTheSceneAndFinishesWithItsReason) {
    tg::Director::resetForTests();
    tg::test::LogCapture log;
    tg::test::TempDir dir;
    tg::Store unwritable;
    std::ofstream(dir.file("plain")) << "x";
    EXPECT_FALSE(unwritable.open(dir.file("plain/data")));  // under a file: cannot be made, even by root
    {
        SaveWatch watch(unwritable);
        watch.tick(0);
        // One tick at time 0 is enough, matching the table rows where a store that is not
        // persistent warns without delay.
        EXPECT_NE(watch.shownText(), "");
        EXPECT_NE(tg::Director::getInstance()->getOverlay(), nullptr);
        EXPECT_NE(watch.finish(), "");
        // finish has to take the strip down itself: the watch is still alive here, so its
        // destructor cannot have done it.
        EXPECT_EQ(tg::Director::getInstance()->getOverlay(), nullptr);
    }
    tg::Store good;
    ASSERT_TRUE(good.open(dir.path()));
    SaveWatch watch(good);
    watch.tick(0);
    EXPECT_EQ(watch.shownText(), "");
    EXPECT_EQ(tg::Director::getInstance()->getOverlay(), nullptr);
    EXPECT_EQ(watch.finish(), "");
}

// After a save problem, the strip tells of a failing backup, then (for its first seconds)
// of a damaged store restored from a backup.
TEST(SaveWatch, TheStripTellsOfBackupsAndOfARestoredStoreToo) {
    tg::Director::resetForTests();
    tg::test::LogCapture log;
    tg::test::TempDir dir;
    {
        // The inner scope destroys this store before its file is overwritten, so the damage is met
        // by a fresh open and not by a live connection.
        tg::Store s;
        ASSERT_TRUE(s.open(dir.path()));
        s.setIntegerForKey("LEVEL", 3);
        ASSERT_TRUE(s.backup());
    }
    std::ofstream(dir.file("store.db"), std::ios::trunc) << "damaged";
    tg::Store s;
    ASSERT_TRUE(s.open(dir.path()));
    ASSERT_EQ(s.getIntegerForKey("LEVEL"), 3);
    SaveWatch watch(s);
    watch.tick(1);
    EXPECT_EQ(watch.shownText(), s.openNotice());
    EXPECT_NE(watch.shownText().find("The save was damaged: the backup of "), std::string::npos) << watch.shownText();
    EXPECT_NE(tg::Director::getInstance()->getOverlay(), nullptr);
    // The first tick was at 1, so this one lies past the notice's time whether that is counted
    // from 0 or from the first tick.
    watch.tick(kOpenNoticeSeconds + 1);
    EXPECT_EQ(watch.shownText(), "");

    // With a plain file in place of the folder, backup() has nowhere to put a copy, while store.db
    // stays writable. That separates a backup problem from a save problem.
    std::filesystem::remove_all(dir.file("backups"));
    std::ofstream(dir.file("backups")) << "x";
    s.setIntegerForKey("LEVEL", 4);
    EXPECT_FALSE(s.backup());
    watch.tick(kOpenNoticeSeconds + 2);
    EXPECT_EQ(watch.shownText(), "Backups are not being kept: " + s.backupProblem() + ".");
    EXPECT_EQ(watch.finish(), "");  // the save itself is fine; the session reports the backups
}
