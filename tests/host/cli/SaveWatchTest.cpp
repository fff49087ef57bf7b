/*
 * Checks the warning shown while the game cannot save. saveWarningText turns the state of the
 * store into a sentence, or into nothing when there is no need to warn. SaveWatch is then run on a
 * real Store: tick shows or leaves out the strip as the Director's overlay, and finish takes it
 * down and returns the reason.
 */
#include <gtest/gtest.h>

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
    // With a store that can be written, waiting changes alone do not warn at once: 1 s stays
    // silent, 3 s warns. A store that cannot be written warns from the start, and an empty reason
    // gets a general sentence.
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
    // The overlay hangs on the one shared Director, so anything left by an earlier test would
    // spoil the checks for null.
    tg::Director::resetForTests();
    tg::test::LogCapture log;
    tg::test::TempDir dir;
    tg::Store unwritable;
    std::ofstream(dir.file("plain")) << "x";
    EXPECT_FALSE(unwritable.open(dir.file("plain/data")));  // under a file: cannot be made, even by root
    {
        // The inner block ends the first watch before the second one starts on the same Director.
        SaveWatch watch(unwritable);
        watch.tick(0);
        EXPECT_NE(watch.shownText(), "");
        EXPECT_NE(tg::Director::getInstance()->getOverlay(), nullptr);
        EXPECT_NE(watch.finish(), "");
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
