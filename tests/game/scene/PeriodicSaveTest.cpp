// The battle screen keeps what the battle earns: every five seconds it stores the record's
// five periodic values and the monster's hit points, so a game that is ended without going
// to the background first (or during the kill chance, when the monster stores nothing
// itself) comes back with its points and its weakened monster.
#include "tests/support/TitleSceneFixture.h"

#include <filesystem>

#include "engine/platform/Store.h"

namespace screentest {
namespace {

class PeriodicSaveTest : public TitleSceneTest {
protected:
    static int64_t storedScore() { return DataManager::loadInt64(SaveKey::DATA_SAVE_SCORE, -1); }
    int64_t storedHp() { return DataManager::loadInt64(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, 1), -1); }
};

TEST_F(PeriodicSaveTest, PointsAndMonsterHitPointsAreStoredEveryFiveSeconds) {
    setBases(1, 10);  // 10 + the mother base's 1 per second: 110 tenths a second
    setScore(0);
    start();
    runSeconds(4.9f);
    EXPECT_EQ(storedScore(), 0) << "the first save comes after five seconds, not at once";
    runSeconds(0.2f);
    const int64_t firstSave = storedScore();
    EXPECT_GT(firstSave, 0);
    EXPECT_LE(firstSave, game().score);
    EXPECT_EQ(DataManager::loadInt64(SaveKey::DATA_SAVE_TOTAL_SCORE, -1), firstSave);  // nothing spent yet

    // The kill chance: the monster's regeneration stops for 30 s, the save goes on.
    boss().getAttack(boss().NowBossHp());
    ASSERT_EQ(boss().NowBossHp(), 0);
    runSeconds(5.0f);
    EXPECT_GT(storedScore(), firstSave);
    EXPECT_EQ(storedHp(), 0);
}

// The six values go to the disk together: one commit, not six, and a reader of the file
// sees them all. The save syncs once, and the write-ahead log stays small (moved into the
// file every few saves and written over after that), so it never fills the disk.
TEST_F(PeriodicSaveTest, TheSixValuesReachTheDiskInOneCommit) {
    setBases(1, 10);
    setScore(0);
    start();
    runSeconds(4.9f);
    tg::Store& store = tg::Store::getInstance();
    const uint64_t before = store.commits();
    const uint64_t syncsBefore = store.syncs();
    runSeconds(0.2f);
    // The save's one commit, and the monster's own two-key write that falls in the same frames.
    EXPECT_GE(store.commits() - before, 1u) << "the save was written";
    EXPECT_LE(store.commits() - before, 2u) << "one commit, not one per value";
    EXPECT_EQ(store.syncs() - syncsBefore, 1u) << "the period's one sync";
    std::error_code ec;
    EXPECT_LE(std::filesystem::file_size(store.filePath() + "-wal", ec), std::uintmax_t(tg::Store::kWalLimitBytes));

    tg::Store reader;
    ASSERT_TRUE(reader.open(std::filesystem::path(tg::Store::getInstance().filePath()).parent_path().string()));
    EXPECT_EQ(reader.getStringForKey(SaveKey::DATA_SAVE_SCORE), std::to_string(storedScore()));
    EXPECT_EQ(reader.getStringForKey(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, 1)), std::to_string(storedHp()));
}

}  // namespace
}  // namespace screentest
