// The store against another program holding its file, and against a file that fails its
// integrity check: nothing the game wrote is lost, and nothing is leaked.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/FolderLock.h"
#include "engine/platform/Store.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using tg::Store;
using tg::test::LogCapture;
using tg::test::TempDir;

namespace {

// Another program (the sqlite3 shell, a backup tool) holding the write lock of the file.
class OtherWriter {
public:
    explicit OtherWriter(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~OtherWriter() { release(); sqlite3_close(db_); }
    bool holds() const { return held_; }
    void release() {
        if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        held_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

}  // namespace

TEST(StoreLock, WritesToALockedFileAreKeptAndWrittenOnceItIsFree) {
    TempDir dir;
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    ASSERT_TRUE(s.setStringForKey("DATA_SAVE_SCORE", "100"));
    ASSERT_TRUE(s.setIntegerForKey("GONE", 1));
    LogCapture log;
    {
        OtherWriter other(s.filePath());
        ASSERT_TRUE(other.holds());
        // Not durable yet, but the game reads the new values at once.
        EXPECT_FALSE(s.setStringForKey("DATA_SAVE_SCORE", "250"));
        EXPECT_FALSE(s.setIntegerForKey("DEFENSE_LEVEL", 3));
        EXPECT_FALSE(s.removeKey("GONE"));
        EXPECT_EQ(s.getStringForKey("DATA_SAVE_SCORE"), "250");
        EXPECT_EQ(s.delayedWriteCount(), 3u);
        EXPECT_FALSE(s.retryDelayedWrites());
        EXPECT_TRUE(s.isPersistent());
        EXPECT_NE(s.writeProblem().find("locked"), std::string::npos) << s.writeProblem();
    }
    EXPECT_GE(log.count("delayed", tg::log::Level::Warn), 1) << log.all();
    EXPECT_TRUE(s.retryDelayedWrites());
    EXPECT_EQ(s.delayedWriteCount(), 0u);
    EXPECT_EQ(s.writeProblem(), "");
    s.close();

    Store again;
    ASSERT_TRUE(again.open(dir.path()));
    EXPECT_EQ(again.getStringForKey("DATA_SAVE_SCORE"), "250");
    EXPECT_EQ(again.getIntegerForKey("DEFENSE_LEVEL"), 3);
    EXPECT_FALSE(again.hasKey("GONE"));
}

// A batch that meets the lock is kept whole and written whole once the file is free.
TEST(StoreLock, ABatchThatFindsTheFileLockedIsDelayedWholeAndWrittenLater) {
    TempDir dir;
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    ASSERT_TRUE(s.setStringForKey("SCORE", "1"));
    LogCapture log;
    {
        OtherWriter other(s.filePath());
        ASSERT_TRUE(other.holds());
        Store::Batch batch(s);
        EXPECT_TRUE(s.setStringForKey("SCORE", "2"));
        EXPECT_TRUE(s.setStringForKey("TOTAL_SCORE", "3"));
        EXPECT_FALSE(batch.commit());
        EXPECT_EQ(s.delayedWriteCount(), 2u);
        EXPECT_EQ(s.getStringForKey("SCORE"), "2");
    }
    EXPECT_EQ(log.count("batch of 2", tg::log::Level::Warn), 1) << log.all();
    {
        Store reader;
        ASSERT_TRUE(reader.open(dir.path()));
        EXPECT_EQ(reader.getStringForKey("SCORE"), "1");
        EXPECT_FALSE(reader.hasKey("TOTAL_SCORE"));
    }
    EXPECT_TRUE(s.retryDelayedWrites());
    Store again;
    ASSERT_TRUE(again.open(dir.path()));
    EXPECT_EQ(again.getStringForKey("SCORE"), "2");
    EXPECT_EQ(again.getStringForKey("TOTAL_SCORE"), "3");
}

TEST(StoreLock, AWriteAfterTheLockIsGoneCarriesTheDelayedOnesInOrder) {
    TempDir dir;
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    LogCapture log;
    {
        OtherWriter other(s.filePath());
        ASSERT_TRUE(other.holds());
        EXPECT_FALSE(s.setIntegerForKey("A", 1));
        EXPECT_FALSE(s.setIntegerForKey("A", 2));
        EXPECT_FALSE(s.setIntegerForKey("B", 5));
    }
    EXPECT_TRUE(s.setIntegerForKey("C", 9));  // the first free write takes the queue along
    EXPECT_EQ(s.delayedWriteCount(), 0u);
    s.close();
    Store again;
    ASSERT_TRUE(again.open(dir.path()));
    EXPECT_EQ(again.getIntegerForKey("A"), 2);
    EXPECT_EQ(again.getIntegerForKey("B"), 5);
    EXPECT_EQ(again.getIntegerForKey("C"), 9);
}

TEST(StoreLock, ClosingWhileStillLockedSaysWhatIsLost) {
    TempDir dir;
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    OtherWriter other(s.filePath());
    ASSERT_TRUE(other.holds());
    LogCapture log;
    EXPECT_FALSE(s.setStringForKey("DATA_SAVE_SCORE", "7"));
    s.close();
    EXPECT_GE(log.count("DATA_SAVE_SCORE", tg::log::Level::Error), 1) << log.all();
    EXPECT_EQ(s.getStringForKey("DATA_SAVE_SCORE"), "7");  // still in memory
}

TEST(StoreLock, AnUnwritableStoreNamesItsProblem) {
    TempDir dir;
    std::ofstream(dir.file("plain-file")) << "x";
    LogCapture log;
    Store s;
    EXPECT_FALSE(s.open(dir.file("plain-file/data")));
    EXPECT_NE(s.writeProblem(), "");
    Store good;
    ASSERT_TRUE(good.open(dir.file("data")));
    EXPECT_EQ(good.writeProblem(), "");
}

TEST(StoreLock, AStoreFailingItsIntegrityCheckIsFreedWhenMovedAside) {
    TempDir dir;
    {
        Store s;
        ASSERT_TRUE(s.open(dir.path()));
        for (int i = 0; i < 2000; ++i) s.setStringForKey("K" + std::to_string(i), std::string(100, char('a' + i % 26)));
    }
    // Damage a page in the middle: the header still reads as a database, the check fails.
    {
        std::fstream f(dir.file("store.db"), std::ios::in | std::ios::out | std::ios::binary);
        const auto size = fs::file_size(dir.file("store.db"));
        for (std::uintmax_t at = 8192; at + 64 < size; at += 4096 * 7) {
            f.seekp(static_cast<std::streamoff>(at));
            f << std::string(64, '\x7f');
        }
    }
    // Warm-up so SQLite's one-time allocations are not counted.
    {
        TempDir warm;
        Store s;
        ASSERT_TRUE(s.open(warm.path()));
    }
    const sqlite3_int64 before = sqlite3_memory_used();
    LogCapture log;
    {
        Store s;
        EXPECT_TRUE(s.open(dir.path()));
        EXPECT_GE(log.count("moved to", tg::log::Level::Error), 1) << log.all();
    }
    EXPECT_EQ(sqlite3_memory_used(), before);
}

// One game per folder, whatever happens to the lock file under its holder: a second lock
// is refused and names the holder, and once the holder lets go the folder is free again.
TEST(FolderLock, TheFolderStaysHeldWhenItsLockFileIsDeletedOrReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::string& lockFile)> meddle;
    };
    const Case cases[] = {
        {"left alone", [](const std::string&) {}},
        {"deleted", [](const std::string& f) { fs::remove(f); }},
        {"deleted and made anew, empty", [](const std::string& f) {
             fs::remove(f);
             std::ofstream{f};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        tg::FolderLock game;
        ASSERT_EQ(game.acquire(dir.path()), tg::FolderLock::Result::Acquired);
        c.meddle(tg::FolderLock::fileIn(dir.path()));
        tg::FolderLock second;
        EXPECT_EQ(second.acquire(dir.path()), tg::FolderLock::Result::HeldElsewhere);
        EXPECT_EQ(second.holderPid(), std::to_string(::getpid()));
        EXPECT_FALSE(second.held());
        game.release();
        EXPECT_EQ(second.acquire(dir.path()), tg::FolderLock::Result::Acquired);
    }
}
