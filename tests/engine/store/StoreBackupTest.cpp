#include <gtest/gtest.h>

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
