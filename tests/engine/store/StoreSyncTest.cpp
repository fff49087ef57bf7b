// How often the store syncs: commits go to the write-ahead log without a sync, sync() makes
// them durable with one, and the periodic checkpoint moves the log into the file without
// growing it. The syncs are counted by a VFS that wraps SQLite's own and counts what
// reaches the disk, file by file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/platform/Store.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using tg::Store;
using tg::test::TempDir;

namespace {

// The real VFS underneath; every file it opens gets our methods, which count xSync.
struct Counts {
    int log = 0;   // syncs of the write-ahead log
    int file = 0;  // syncs of the store file itself
};
Counts g_counts;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_counting;
bool g_registered = false;

struct CountedFile {
    sqlite3_file base;        // what SQLite sees: our methods
    bool isLog;
    sqlite3_file* real;       // the real file, just after us in the same allocation
};
sqlite3_io_methods g_methods;
const sqlite3_io_methods* g_realMethods = nullptr;

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<CountedFile*>(f)->real; }

int countedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* c = reinterpret_cast<CountedFile*>(f);
    c->real = reinterpret_cast<sqlite3_file*>(c + 1);
    c->isLog = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = g_real->xOpen(g_real, name, c->real, flags, outFlags);
    if (rc != SQLITE_OK || !c->real->pMethods) {
        f->pMethods = nullptr;
        return rc;
    }
    if (!g_realMethods) {
        g_realMethods = c->real->pMethods;
        g_methods = *g_realMethods;
        // Every method but sync passes the real file on; the versions above 1 pass through
        // as they are (the wrapper forwards those it uses).
        g_methods.xClose = [](sqlite3_file* p) { return realOf(p)->pMethods->xClose(realOf(p)); };
        g_methods.xRead = [](sqlite3_file* p, void* b, int n, sqlite3_int64 o) { return realOf(p)->pMethods->xRead(realOf(p), b, n, o); };
        g_methods.xWrite = [](sqlite3_file* p, const void* b, int n, sqlite3_int64 o) { return realOf(p)->pMethods->xWrite(realOf(p), b, n, o); };
        g_methods.xTruncate = [](sqlite3_file* p, sqlite3_int64 n) { return realOf(p)->pMethods->xTruncate(realOf(p), n); };
        g_methods.xSync = [](sqlite3_file* p, int how) {
            (reinterpret_cast<CountedFile*>(p)->isLog ? g_counts.log : g_counts.file)++;
            return realOf(p)->pMethods->xSync(realOf(p), how);
        };
        g_methods.xFileSize = [](sqlite3_file* p, sqlite3_int64* n) { return realOf(p)->pMethods->xFileSize(realOf(p), n); };
        g_methods.xLock = [](sqlite3_file* p, int l) { return realOf(p)->pMethods->xLock(realOf(p), l); };
        g_methods.xUnlock = [](sqlite3_file* p, int l) { return realOf(p)->pMethods->xUnlock(realOf(p), l); };
        g_methods.xCheckReservedLock = [](sqlite3_file* p, int* r) { return realOf(p)->pMethods->xCheckReservedLock(realOf(p), r); };
        g_methods.xFileControl = [](sqlite3_file* p, int op, void* a) { return realOf(p)->pMethods->xFileControl(realOf(p), op, a); };
        g_methods.xSectorSize = [](sqlite3_file* p) { return realOf(p)->pMethods->xSectorSize(realOf(p)); };
        g_methods.xDeviceCharacteristics = [](sqlite3_file* p) { return realOf(p)->pMethods->xDeviceCharacteristics(realOf(p)); };
        g_methods.xShmMap = [](sqlite3_file* p, int page, int s, int e, void volatile** m) { return realOf(p)->pMethods->xShmMap(realOf(p), page, s, e, m); };
        g_methods.xShmLock = [](sqlite3_file* p, int o, int n, int fl) { return realOf(p)->pMethods->xShmLock(realOf(p), o, n, fl); };
        g_methods.xShmBarrier = [](sqlite3_file* p) { realOf(p)->pMethods->xShmBarrier(realOf(p)); };
        g_methods.xShmUnmap = [](sqlite3_file* p, int d) { return realOf(p)->pMethods->xShmUnmap(realOf(p), d); };
        g_methods.iVersion = 2;  // no memory-mapped reads through the wrapper
    }
    f->pMethods = &g_methods;
    return SQLITE_OK;
}

// Makes the counting VFS the default for the rest of the test program.
void useCountingVfs() {
    if (g_registered) return;
    g_real = sqlite3_vfs_find(nullptr);
    g_counting = *g_real;
    g_counting.zName = "counting";
    g_counting.szOsFile = int(sizeof(CountedFile)) + g_real->szOsFile;
    g_counting.pNext = nullptr;
    g_counting.xOpen = countedOpen;
    sqlite3_vfs_register(&g_counting, 1);
    g_registered = true;
}

Counts since(const Counts& before) { return {g_counts.log - before.log, g_counts.file - before.file}; }

}  // namespace

// A save period: the monster's and the morale's commits go to the log unsynced, the save's
// batch too, and the one sync after it makes all of them durable. Nothing to sync costs
// nothing; an import (made by hand, once) is durable at once.
TEST(StoreSync, OneSyncMakesAPeriodsCommitsDurable) {
    useCountingVfs();
    TempDir dir;
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    ASSERT_TRUE(s.sync());

    struct Step {
        const char* what;
        void (*run)(Store&);
        Counts syncs;
    };
    const Step steps[] = {
        {"single commits", [](Store& st) { for (int i = 0; i < 5; ++i) st.setIntegerForKey("HP", i); }, {0, 0}},
        {"a batch", [](Store& st) {
             Store::Batch batch(st);
             st.setStringForKey("SCORE", "10");
             st.setStringForKey("TOTAL", "20");
         }, {0, 0}},
        {"the period's sync", [](Store& st) { EXPECT_TRUE(st.sync()); }, {1, 0}},
        {"a sync with nothing new", [](Store& st) { EXPECT_TRUE(st.sync()); }, {0, 0}},
        {"a removal, then a sync", [](Store& st) { st.removeKey("HP"); EXPECT_TRUE(st.sync()); }, {1, 0}},
        {"an import", [](Store& st) {
             std::string error;
             EXPECT_TRUE(st.importJson(R"({"version":1,"entries":{"A":{"type":"int","value":1}}})", error)) << error;
         }, {1, 0}},
    };
    for (const Step& step : steps) {
        const Counts before = g_counts;
        step.run(s);
        const Counts got = since(before);
        EXPECT_EQ(got.log, step.syncs.log) << step.what;
        EXPECT_EQ(got.file, step.syncs.file) << step.what;
    }
    EXPECT_EQ(s.syncs(), 4u);
}

// A long session of periodic saves: one sync a period, the log moved into the file every
// few periods (which syncs the log and the file, in place of the period's sync), and the
// log's file written over from its start rather than grown: it never passes the size the
// first round gave it, and the file alone holds the values once checkpointed.
TEST(StoreSync, PeriodicCheckpointsReuseTheLog) {
    useCountingVfs();
    TempDir dir;
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    for (int i = 0; i < 200; ++i) s.setIntegerForKey("PRELOAD_" + std::to_string(i), i);
    s.checkpoint();
    s.setIntegerForKey("HP", -1);  // the first commit into the emptied log syncs its header
    ASSERT_TRUE(s.sync());

    const Counts before = g_counts;
    const int periods = 300;
    int checkpoints = 0, grewAfterFirstRound = 0, firstRoundEnd = -1, commitSyncs = 0;
    Counts got;
    std::uintmax_t size = fs::file_size(s.filePath() + "-wal");
    for (int p = 0; p < periods; ++p) {
        s.setIntegerForKey("HP", p);  // the monster's own save
        Store::Batch batch(s);
        s.setStringForKey("SCORE", std::to_string(p * 1000));
        s.setIntegerForKey("PRELOAD_" + std::to_string(p % 200), p);
        batch.commit();
        commitSyncs += since(before).log + since(before).file - (got.log + got.file);
        const std::uintmax_t now = fs::file_size(s.filePath() + "-wal");
        if (firstRoundEnd >= 0 && now > size) ++grewAfterFirstRound;
        size = std::max(size, now);
        if (s.checkpointIfDue()) {
            ++checkpoints;
            if (firstRoundEnd < 0) firstRoundEnd = p;
        } else {
            ASSERT_TRUE(s.sync());
        }
        got = since(before);
    }
    ASSERT_GE(checkpoints, 10);
    EXPECT_LT(checkpoints, periods / 4);
    EXPECT_EQ(commitSyncs, 0) << "the commits themselves never sync, the first into a restarted log neither";
    // A checkpoint syncs the log, the file, and the restarted log's header.
    EXPECT_EQ(got.log, periods + checkpoints);
    EXPECT_EQ(got.file, checkpoints);
    // Truncated at each checkpoint it would grow again in nearly every period.
    EXPECT_LE(grewAfterFirstRound, (periods - firstRoundEnd) / 10) << "the log is written over, not grown";
    EXPECT_LE(size, std::uintmax_t(Store::kWalLimitBytes));

    // Right after a checkpoint the file alone, without its log, holds the last save.
    std::string last;
    for (int n = 0; !s.checkpointIfDue(); ++n) {
        ASSERT_LT(n, 100);
        s.setStringForKey("SCORE", last = "final " + std::to_string(n));
        s.sync();
    }
    sqlite3* alone = nullptr;
    const std::string uri = "file:" + s.filePath() + "?immutable=1";
    ASSERT_EQ(sqlite3_open_v2(uri.c_str(), &alone, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(alone, "SELECT value FROM kv WHERE key = 'SCORE'", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), last);
    sqlite3_finalize(q);
    sqlite3_close(alone);
}

// Leaving with a reader still open (the save tool, another copy of the game): the last
// commits are synced all the same, since the closing connection does not checkpoint then.
TEST(StoreSync, CloseSyncsWhenAnotherReaderKeepsTheLog) {
    useCountingVfs();
    TempDir dir;
    Store s;
    ASSERT_TRUE(s.open(dir.path()));
    ASSERT_TRUE(s.setStringForKey("SCORE", "1"));
    ASSERT_TRUE(s.sync());
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(s.filePath().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM kv", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(s.setStringForKey("SCORE", "2"));
    const Counts before = g_counts;
    EXPECT_TRUE(s.close());
    EXPECT_EQ(since(before).log, 1);
    EXPECT_TRUE(fs::exists(s.filePath() + "-wal")) << "the reader kept the log";
    sqlite3_close(reader);
    Store again;
    ASSERT_TRUE(again.open(dir.path()));
    EXPECT_EQ(again.getStringForKey("SCORE"), "2");
}
