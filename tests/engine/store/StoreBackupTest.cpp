#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/platform/Clock.h"
#include "engine/platform/Store.h"
#include "engine/platform/StoreBackup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using tg::Store;
using tg::StoreValue;
using tg::test::LogCapture;
using tg::test::TempDir;

namespace {

using Entries = std::map<std::string, StoreValue>;

Entries contents(const Store& s) {
    Entries out;
    for (const std::string& k : s.keys()) out[k] = *s.valueOf(k);
    return out;
}

Entries backupContents(const std::string& path) {
    Entries entries;
    std::string error;
    EXPECT_TRUE(tg::readStoreBackup(path, entries, error)) << error;
    return entries;
}

struct FixedClock {
    explicit FixedClock(double at) { tg::clock::setFixed(at); }
    ~FixedClock() { tg::clock::useSystemTime(); }
};

// A store in a temp folder with a few typed values, like a game some way in.
class StoreBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.open(tmp.path()));
        store.setIntegerForKey("DATA_SAVE_USER_AddBossLv", 4);
        store.setStringForKey("DATA_SAVE_SCORE", "9223372036854775807");
        store.setBoolForKey("KEY_SOUND", false);
        store.setFloatForKey("SCREEN_CAPTURE_COURT", 0.1f);
    }
    std::vector<tg::StoreBackupInfo> backups() const { return tg::listStoreBackups(tmp.path()); }

    LogCapture logs;
    FixedClock clock{1'800'000'000};
    TempDir tmp;
    Store store;
};

}  // namespace

// Each leaving with new values keeps one more copy, up to the newest K; the order is the
// sequence, so a clock set back between leavings does not rotate the newest copy away.
TEST_F(StoreBackupTest, RotationKeepsTheNewestK) {
    const size_t kept = Store::kBackupsKept;
    for (int i = 1; i <= 8; ++i) {
        store.setIntegerForKey("LEAVING", i);
        tg::clock::setFixed(i % 2 ? 1'800'000'000 - i * 100 : 1'800'000'000 + i * 100);
        ASSERT_TRUE(store.backup()) << logs.all();
    }
    auto all = backups();
    ASSERT_EQ(all.size(), kept);
    for (size_t i = 0; i < kept; ++i) {
        SCOPED_TRACE(all[i].path);
        int leaving = 8 - static_cast<int>(i);
        EXPECT_EQ(all[i].sequence, static_cast<uint64_t>(leaving));
        EXPECT_EQ(all[i].time, leaving % 2 ? 1'800'000'000 - leaving * 100 : 1'800'000'000 + leaving * 100);
        EXPECT_GT(all[i].bytes, 0u);
        Entries expected = contents(store);
        expected["LEAVING"] = StoreValue(int32_t{leaving});
        EXPECT_EQ(backupContents(all[i].path), expected);
    }
    EXPECT_EQ(logs.errors(), 0) << logs.all();
}

// Leaving again with nothing changed, or with nothing stored, adds no copy: idle leavings
// must not push the real history out.
TEST_F(StoreBackupTest, UnchangedOrEmptyStoreAddsNoCopy) {
    ASSERT_TRUE(store.backup());
    ASSERT_TRUE(store.backup());
    EXPECT_EQ(backups().size(), 1u);
    TempDir empty;
    Store fresh;
    ASSERT_TRUE(fresh.open(empty.path()));
    EXPECT_TRUE(fresh.backup());
    EXPECT_TRUE(tg::listStoreBackups(empty.path()).empty());
}

TEST_F(StoreBackupTest, ACopyThatCannotBeMadeIsLoggedAndNotKept) {
    // Something the copy cannot replace stands where it is written.
    fs::create_directories(tmp.file("backups/.store-backup.tmp/blocker"));
    EXPECT_FALSE(store.backup());
    EXPECT_TRUE(backups().empty());
    EXPECT_EQ(logs.count("backup failed", tg::log::Level::Error), 1) << logs.all();
}

TEST_F(StoreBackupTest, RestoreBringsTheValuesBackAndKeepsTheCurrentStore) {
    store.setIntegerForKey("DATA_SAVE_USER_AddBossLv", 99);
    store.setStringForKey("ONLY_LATER", "x");
    const Entries saved = contents(store);
    for (int i = 0; i < static_cast<int>(Store::kBackupsKept); ++i) {  // the chosen copy is the oldest kept
        store.setIntegerForKey("LEAVING", i);
        ASSERT_TRUE(store.backup());
    }
    ASSERT_EQ(backups().size(), Store::kBackupsKept);
    store.setIntegerForKey("LEAVING", 100);
    const Entries current = contents(store);
    const std::string oldest = backups().back().path;

    std::string error;
    ASSERT_TRUE(store.restoreBackup(oldest, error)) << error;
    Entries expectedOldest = saved;
    expectedOldest["LEAVING"] = StoreValue(int32_t{0});
    EXPECT_EQ(contents(store), expectedOldest);
    // What the store held before is the newest backup, and no copy was rotated away for it.
    auto all = backups();
    ASSERT_EQ(all.size(), Store::kBackupsKept + 1);
    EXPECT_EQ(backupContents(all.front().path), current);
    // The restored values are on disk, not only in memory.
    store.close();
    Store reopened;
    ASSERT_TRUE(reopened.open(tmp.path()));
    EXPECT_EQ(contents(reopened), expectedOldest);
}

// A damaged copy is refused with a clear reason; the store and the other copies stay as they were.
TEST_F(StoreBackupTest, RestoreRefusesADamagedBackup) {
    ASSERT_TRUE(store.backup());
    const std::string path = backups().front().path;
    const std::string good = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_GE(good.size(), 4096u * 2);
    struct Damage {
        const char* name;
        std::string bytes;
    };
    std::string scribbled = good;
    for (size_t i = 4096; i < 4096 + 200; ++i) scribbled[i] = static_cast<char>(0xA5);
    const Damage damages[] = {
        {"not a database", "this is not a store\n"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a page scribbled over", scribbled},
        {"empty", ""},
    };
    store.setIntegerForKey("AFTER", 1);
    const Entries current = contents(store);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << d.bytes;
        std::string error;
        EXPECT_FALSE(store.restoreBackup(path, error));
        EXPECT_NE(error.find("is damaged"), std::string::npos) << error;
        EXPECT_NE(error.find("nothing changed"), std::string::npos) << error;
        EXPECT_EQ(contents(store), current);
        EXPECT_EQ(backups().size(), 1u);  // no copy of the current store was made for nothing
    }
    std::string error;
    EXPECT_FALSE(store.restoreBackup(tmp.file("backups/store-9-1.db"), error));
}

namespace {

void spoil(const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a store\n"; }

bool anyNamed(const std::string& dir, const std::string& part) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

// A store that fails its check comes back from the newest backup that verifies; the damaged
// file stays aside and the player is told which copy came back. With no good copy a new
// game starts, and every old copy is kept through any number of leavings until a good
// store is back.
TEST_F(StoreBackupTest, ADamagedStoreComesBackFromTheNewestGoodBackup) {
    struct Case {
        const char* name;
        int damagedNewest;  // how many of the newest backups are damaged too
        int backups;        // made before the damage
        int restored;       // the LEAVING value that comes back; 0: a fresh store
    };
    const Case cases[] = {
        {"the newest backup is good", 0, 3, 3},
        {"the newest two are damaged too", 2, 3, 1},
        {"every backup is damaged", 3, 3, 0},
        {"no backup at all", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            Store s;
            ASSERT_TRUE(s.open(dir.path()));
            for (int i = 1; i <= c.backups; ++i) {
                tg::clock::setFixed(1'800'000'000 + i * 3600);
                s.setIntegerForKey("LEAVING", i);
                ASSERT_TRUE(s.backup());
            }
            s.setIntegerForKey("LEAVING", 99);  // played on after the last leaving
        }
        const auto made = tg::listStoreBackups(dir.path());
        for (int i = 0; i < c.damagedNewest; ++i) spoil(made[size_t(i)].path);
        spoil(dir.file("store.db"));
        tg::clock::setFixed(1'800'100'000);

        Store s;
        ASSERT_TRUE(s.open(dir.path()));
        EXPECT_TRUE(fs::exists(dir.file("store.db.corrupt-1800100000")));
        if (c.restored) {
            EXPECT_EQ(s.getIntegerForKey("LEAVING"), c.restored);
            EXPECT_NE(s.openNotice().find("the backup of " + tg::backupTimeText(1'800'000'000 + c.restored * 3600) +
                                          " was restored"),
                      std::string::npos)
                << s.openNotice();
        } else {
            EXPECT_TRUE(s.keys().empty());
            EXPECT_NE(s.openNotice().find("a new game starts"), std::string::npos) << s.openNotice();
        }
        EXPECT_GE(logs.count("store.db.corrupt-1800100000", tg::log::Level::Error), 1) << logs.all();

        // Many leavings later, every copy made before the damage is still there when none
        // could be restored; otherwise the usual newest five.
        for (int i = 1; i <= 8; ++i) {
            s.setIntegerForKey("AFTER", i);
            ASSERT_TRUE(s.backup());
        }
        const auto after = tg::listStoreBackups(dir.path());
        if (c.restored || c.backups == 0) {
            EXPECT_EQ(after.size(), Store::kBackupsKept);
            continue;
        }
        EXPECT_EQ(after.size(), Store::kBackupsKept + made.size());
        for (const auto& old : made) EXPECT_TRUE(fs::exists(old.path)) << old.path;
        // A good store is back (an import from an export): the old copies rotate again.
        std::string error;
        ASSERT_TRUE(s.importJson(s.exportJson(), error)) << error;
        s.setIntegerForKey("AFTER", 100);
        ASSERT_TRUE(s.backup());
        EXPECT_EQ(tg::listStoreBackups(dir.path()).size(), Store::kBackupsKept);
    }
}

// The sequence at its largest: the next copy is still kept as the newest (the copies are
// numbered again), not deleted the moment it is made as the oldest of a full rotation.
TEST_F(StoreBackupTest, ASequenceAtItsEndIsRenumberedAndTheNewCopyKept) {
    for (int i = 1; i <= int(Store::kBackupsKept); ++i) {
        store.setIntegerForKey("LEAVING", i);
        ASSERT_TRUE(store.backup());
    }
    fs::rename(backups().front().path, tmp.file("backups/store-18446744073709551615-1800000000.db"));
    store.setIntegerForKey("LEAVING", 100);
    ASSERT_TRUE(store.backup()) << logs.all();
    const auto all = backups();
    ASSERT_EQ(all.size(), Store::kBackupsKept);
    EXPECT_EQ(backupContents(all[0].path), contents(store));
    for (size_t i = 0; i + 1 < all.size(); ++i) EXPECT_EQ(all[i + 1].sequence + 1, all[i].sequence);
    EXPECT_EQ(store.backupProblem(), "");
}

// A plain file where the backups go: every leaving says why no copy is kept, and a good
// leaving afterwards clears it.
TEST_F(StoreBackupTest, AFileInPlaceOfTheBackupFolderIsNamed) {
    std::ofstream(tmp.file("backups")) << "x";
    EXPECT_FALSE(store.backup());
    EXPECT_NE(store.backupProblem().find("backups\" is not a folder"), std::string::npos) << store.backupProblem();
    EXPECT_EQ(tg::storeBackupFolderProblem(tmp.path()), store.backupProblem());
    fs::remove(tmp.file("backups"));
    ASSERT_TRUE(store.backup());
    EXPECT_EQ(store.backupProblem(), "");
}

// Reading for the save tool changes nothing: a junk store is reported, not moved aside.
TEST_F(StoreBackupTest, OpeningToReadLeavesADamagedStoreAlone) {
    store.close();
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(tmp.path())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto closed = names();
    Store reader;
    std::string error;
    ASSERT_TRUE(reader.openToRead(tmp.path(), error)) << error;
    EXPECT_EQ(contents(reader).size(), 4u);
    reader.close();
    EXPECT_EQ(names(), closed) << "no log or index made by a reader";

    spoil(tmp.file("store.db"));
    EXPECT_FALSE(reader.openToRead(tmp.path(), error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(anyNamed(tmp.path(), "corrupt"));
    std::ifstream in(tmp.file("store.db"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a store\n");
    EXPECT_FALSE(reader.isPersistent());
}
