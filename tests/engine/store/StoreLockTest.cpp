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
#include "engine/platform/StoreFile.h"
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
    // Opens without the create flag, so the store must have made the file already. A lock that
    // could not be had leaves held_ false instead of failing here, which is why each test asserts
    // holds() before relying on it.
    explicit OtherWriter(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Leaving scope is what frees the file: the tests put this object in an inner block and retry
    // their writes after its closing brace.
    ~OtherWriter() { release(); sqlite3_close(db_); }
    bool holds() const { return held_; }
    // held_ guards the COMMIT, so a lock that was never gained, or was already released, is left
    // alone.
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
        // The values above had to be stored before this point, as from here on no write reaches
        // the file.
        OtherWriter other(s.filePath());
        ASSERT_TRUE(other.holds());
        // Not durable yet, but the game reads the new values at once.
        EXPECT_FALSE(s.setStringForKey("DATA_SAVE_SCORE", "250"));
        EXPECT_FALSE(s.setIntegerForKey("DEFENSE_LEVEL", 3));
        EXPECT_FALSE(s.removeKey("GONE"));
        EXPECT_EQ(s.getStringForKey("DATA_SAVE_SCORE"), "250");
        // One entry for each refused call, the removal included: SCORE, LEVEL and GONE make 3. The
        // false returned above therefore means "not on disk yet", not "lost".
        EXPECT_EQ(s.delayedWriteCount(), 3u);
        EXPECT_FALSE(s.retryDelayedWrites());
        EXPECT_TRUE(s.isPersistent());
        EXPECT_NE(s.writeProblem().find("locked"), std::string::npos) << s.writeProblem();
    }
    EXPECT_GE(log.count("delayed", tg::log::Level::Warn), 1) << log.all();
    // The other writer went with the block above, so the same call that failed under the lock now
    // empties the queue and clears the problem text.
    EXPECT_TRUE(s.retryDelayedWrites());
    EXPECT_EQ(s.delayedWriteCount(), 0u);
    EXPECT_EQ(s.writeProblem(), "");
    s.close();

    // A second store reads what reached the file; asking s again would only prove what it holds in
    // memory.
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
        // Inside a batch the setters still return true although the file is locked; the failure
        // shows at commit(). The batch is declared after the lock, so it is also destroyed while
        // the lock is held.
        Store::Batch batch(s);
        EXPECT_TRUE(s.setStringForKey("SCORE", "2"));
        EXPECT_TRUE(s.setStringForKey("TOTAL_SCORE", "3"));
        EXPECT_FALSE(batch.commit());
        EXPECT_EQ(s.delayedWriteCount(), 2u);
        EXPECT_EQ(s.getStringForKey("SCORE"), "2");
    }
    // The batch is reported as one warning with its size, not as one warning for each of its 2
    // values.
    EXPECT_EQ(log.count("batch of 2", tg::log::Level::Warn), 1) << log.all();
    {
        // The lock is free here but s has not retried yet, so the file must still show the old
        // state in full: SCORE at 1 and no TOTAL_SCORE. Finding just one of the new values would
        // mean the batch had been split.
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
        // A is queued twice to make the order visible: replayed as 1 then 2 it ends at 2, while
        // the reverse order would leave 1 in the file.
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
    // Declared in the test's own scope, not an inner block, so the lock is still held when close()
    // makes its last attempt to save.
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
    // The path runs through a plain file, so the folder cannot exist or be created and the open
    // has to fail. A store beside it shows that the problem text belongs to one store and is not
    // shared.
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
        // 2000 values of 100 characters are at least 200,000 bytes, enough for the damage below to
        // hit several places. The block ends before the damage so that this store no longer has
        // the file open.
        for (int i = 0; i < 2000; ++i) s.setStringForKey("K" + std::to_string(i), std::string(100, char('a' + i % 26)));
    }
    // Damage a page in the middle: the header still reads as a database, the check fails.
    {
        // Opening for both in and out keeps the existing bytes; out alone would truncate the file.
        std::fstream f(dir.file("store.db"), std::ios::in | std::ios::out | std::ios::binary);
        const auto size = fs::file_size(dir.file("store.db"));
        // The first 8192 bytes are spared, which keeps the header readable. The hits then fall
        // 28672 bytes apart, at 8192, 36864, 65536 and so on, and the bound keeps each 64-byte
        // write inside the file so that it does not grow.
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
    // This counter covers the whole process, so it is read only after the warm-up store is gone.
    const sqlite3_int64 before = sqlite3_memory_used();
    LogCapture log;
    {
        Store s;
        EXPECT_TRUE(s.open(dir.path()));
        EXPECT_GE(log.count("moved to", tg::log::Level::Error), 1) << log.all();
    }
    // The store is destroyed by now. A connection or statement still open on the damaged file
    // would keep its memory counted and make this larger than before.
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
             // The braces make a temporary that creates the file and closes it at once; with
             // parentheses the line would declare a variable named f. The new file is empty, so
             // the holder's pid cannot be read from it.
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
        // Both locks live in this one process, so a second lock must be refused even there, and
        // the holder it names is the test's own pid.
        EXPECT_EQ(second.acquire(dir.path()), tg::FolderLock::Result::HeldElsewhere);
        EXPECT_EQ(second.holderPid(), std::to_string(::getpid()));
        EXPECT_FALSE(second.held());
        game.release();
        // The object that was refused is used again, so a failed acquire() must leave it fit for
        // another try.
        EXPECT_EQ(second.acquire(dir.path()), tg::FolderLock::Result::Acquired);
    }
}

namespace {

// SQLite's own file layer with a switch that makes every write fail as on a full disk.
// Registered as the default while it lives.
class FullDisk {
public:
    // Starts from a copy of the default layer, so whatever is not replaced here keeps its real
    // function. The real layer must be looked up before this one is registered, or the lookup
    // could return this object.
    FullDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "full-disk";
        // SQLite allocates this many bytes for each open file: the File wrapper first, then the
        // real layer's own file object directly behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FullDisk::open;
        // A plain function pointer cannot capture, so the object is found through pAppData. While
        // the disk is full the system error reads ENOSPC, matching the failed write.
        vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* text) {
            auto* self = static_cast<FullDisk*>(v->pAppData);
            return self->full_ ? ENOSPC : self->real_->xGetLastError(self->real_, n, text);
        };
        methods_ = {};
        // The 1 makes it the default, so it serves stores opened from now on without their
        // knowing. It must therefore exist before the store under test opens.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Files opened through this layer point at methods_ and vfs_ in this object, so they have to
    // be closed before it goes.
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    void set(bool full) { full_ = full; }

private:
    // base has to stay the first member, because SQLite holds a pointer to it and as() casts that
    // pointer back to the whole File. real() is the memory just past this struct, reserved through
    // szOsFile.
    struct File {
        sqlite3_file base;
        FullDisk* owner;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* as(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int open(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* self = static_cast<FullDisk*>(v->pAppData);
        File* file = as(f);
        file->owner = self;
        int rc = self->real_->xOpen(self->real_, name, file->real(), flags, outFlags);
        // SQLite calls xClose on a file whose pMethods is set, even after a failed open. Passing
        // the null on keeps it from closing a file the real layer never opened; when it is set,
        // the wrapper's close must run, whatever rc says.
        if (file->real()->pMethods == nullptr) {
            file->base.pMethods = nullptr;
            return rc;
        }
        self->wrap(file->real()->pMethods);
        file->base.pMethods = &self->methods_;
        return rc;
    }

    void wrap(const sqlite3_io_methods* m) {
        // The table is filled once, from the first file opened, and a nonzero iVersion marks it as
        // done. Later files share it, since each forwarder looks up the real file's own methods
        // when it is called.
        if (methods_.iVersion) return;
        methods_ = *m;
        // Every forwarder hands on real(), not f: the real layer would otherwise take the
        // wrapper's bytes for its own file object.
        methods_.xClose = [](sqlite3_file* f) {
            return as(f)->real()->pMethods->xClose(as(f)->real());
        };
        methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            return as(f)->real()->pMethods->xRead(as(f)->real(), b, n, at);
        };
        methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
            File* file = as(f);
            // The one call that changes behaviour. It fails before any byte is written, while
            // reads, locks and syncs go on working as they do on a full disk.
            if (file->owner->full_) return SQLITE_FULL;
            return file->real()->pMethods->xWrite(file->real(), b, n, at);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return as(f)->real()->pMethods->xTruncate(as(f)->real(), n); };
        methods_.xSync = [](sqlite3_file* f, int flags) { return as(f)->real()->pMethods->xSync(as(f)->real(), flags); };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return as(f)->real()->pMethods->xFileSize(as(f)->real(), n); };
        methods_.xLock = [](sqlite3_file* f, int l) { return as(f)->real()->pMethods->xLock(as(f)->real(), l); };
        methods_.xUnlock = [](sqlite3_file* f, int l) { return as(f)->real()->pMethods->xUnlock(as(f)->real(), l); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return as(f)->real()->pMethods->xCheckReservedLock(as(f)->real(), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return as(f)->real()->pMethods->xFileControl(as(f)->real(), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) { return as(f)->real()->pMethods->xSectorSize(as(f)->real()); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return as(f)->real()->pMethods->xDeviceCharacteristics(as(f)->real());
        };
        // Write-ahead logging works through these shared-memory calls. They and xFetch below exist
        // from later versions of the table, and the copied iVersion tells SQLite it may call them,
        // so they need forwarding too.
        methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return as(f)->real()->pMethods->xShmMap(as(f)->real(), page, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int at, int n, int flags) {
            return as(f)->real()->pMethods->xShmLock(as(f)->real(), at, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) { as(f)->real()->pMethods->xShmBarrier(as(f)->real()); };
        methods_.xShmUnmap = [](sqlite3_file* f, int del) { return as(f)->real()->pMethods->xShmUnmap(as(f)->real(), del); };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return as(f)->real()->pMethods->xFetch(as(f)->real(), at, n, out);
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return as(f)->real()->pMethods->xUnfetch(as(f)->real(), at, p);
        };
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    bool full_ = false;
};

}  // namespace

// A full disk is named as one, with what the save needs and what is free; the writes wait
// in memory and go out once there is room.
TEST(StoreLock, AFullDiskSaysSoAndHowMuchTheSaveNeeds) {
    TempDir dir;
    // Made before the store and so destroyed after it, which keeps the layer alive until the last
    // file is closed.
    FullDisk disk;
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    ASSERT_TRUE(s.setIntegerForKey("BEFORE", 1));
    LogCapture log;
    disk.set(true);
    EXPECT_FALSE(s.setIntegerForKey("DURING", 2));
    EXPECT_NE(s.writeProblem().find("the disk is full: saving needs up to 288 KB free, "), std::string::npos)
        << s.writeProblem();
    // How much is free depends on the machine, so only the words around the number are checked.
    EXPECT_NE(s.writeProblem().find(" KB are free"), std::string::npos) << s.writeProblem();
    disk.set(false);
    EXPECT_TRUE(s.retryDelayedWrites());
    EXPECT_EQ(s.writeProblem(), "");
    s.close();
    Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.getIntegerForKey("DURING"), 2);
}

// However SQLite words it: "full", or an I/O error behind which the system saw no space or
// the disk has less room than a save needs. Other errors keep their own words.
TEST(StoreLock, AFullDiskIsToldFromEveryWayItShows) {
    struct Case {
        int code;
        int systemErrno;
        // Empty when the free space is not known; the message then ends after the amount needed.
        std::optional<uintmax_t> freeBytes;
        const char* says;  // "" when not a full disk
    };
    // Either sign is enough for an I/O error: ENOSPC counts even with 1 GB (1048576 KB) free, and
    // 100 KB free counts with no system error because it is below 288 KB. EIO with plenty of room
    // does not, and a read-only or busy store is never called full, even with 0 bytes free.
    const Case cases[] = {
        {SQLITE_FULL, 0, 12u << 10, "the disk is full: saving needs up to 288 KB free, 12 KB are free"},
        {SQLITE_FULL, 0, std::nullopt, "the disk is full: saving needs up to 288 KB free"},
        {SQLITE_IOERR_WRITE, ENOSPC, 1u << 30, "the disk is full: saving needs up to 288 KB free, 1048576 KB are free"},
        {SQLITE_IOERR_SHMSIZE, 0, 100u << 10, "the disk is full: saving needs up to 288 KB free, 100 KB are free"},
        {SQLITE_IOERR_FSYNC, EDQUOT, std::nullopt, "the disk is full: saving needs up to 288 KB free"},
        {SQLITE_IOERR_WRITE, EIO, 1u << 30, ""},
        {SQLITE_IOERR_WRITE, 0, std::nullopt, ""},
        {SQLITE_READONLY, ENOSPC, 0, ""},
        {SQLITE_BUSY, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(tg::storefile::diskFullText(c.code, c.systemErrno, c.freeBytes), c.says);
    }
}

// The write-ahead log stays small however long the game writes (it reached 4 MB for a
// store of a few KB), and a checkpoint empties it.
TEST(StoreLock, TheWriteAheadLogStaysBounded) {
    TempDir dir;
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    std::uintmax_t largest = 0;
    // Only 40 keys are written over and over, so the data stays small while the log would keep
    // growing if nothing held it back.
    for (int i = 0; i < 2500; ++i) {
        ASSERT_TRUE(s.setIntegerForKey("K" + std::to_string(i % 40), i));
        if (i % 50 == 0) largest = std::max(largest, fs::file_size(s.filePath() + "-wal"));
    }
    // The last sample in the loop is at 2450, so the size is taken once more after the final
    // write.
    largest = std::max(largest, fs::file_size(s.filePath() + "-wal"));
    EXPECT_LE(largest, std::uintmax_t(Store::kWalLimitBytes));
    s.checkpoint();
    // The log is cut to zero length but still exists, as file_size would throw for a missing file.
    EXPECT_EQ(fs::file_size(s.filePath() + "-wal"), 0u);
    // K0 is written whenever i is a multiple of 40, and the last one below 2500 is 62 * 40 = 2480,
    // so emptying the log lost nothing.
    EXPECT_EQ(s.getIntegerForKey("K0"), 2480);
}
