// The saved record against a real store: first start, loading rules, addCoin, saving; the
// services beside it.
#include <cstdint>
#include <limits>

#include "game/core/DataManager.h"
#include "game/core/Fonts.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/ApplicationLogin.h"
#include "game/services/Heart.h"
#include "game/services/Leaderboard.h"
#include "game/services/Services.h"
#include "tests/game/core/CoreTestSupport.h"

using coretest::CoreTest;
using coretest::kFixedNow;
using coretest::storeContents;

namespace {

// Checks the saved record in both directions: tests write keys to the store and load a SaveRecord
// from them, or fill a record and look at what reaches the store. Between the two sit the repair
// rules for odd stored values and addCoin(), which clamps at zero and at this int64 maximum. The
// store lives on from one record to the next within a test, which lets a second record play the
// next launch, and which is why loops clear it or overwrite the same keys. The last tests start
// and stop the services and check what follows the language.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class Record : public CoreTest {};

TEST_F(Record, FreshInstallDefaultsAndFirstStartStamps) {
    SaveRecord game;
    // The store is empty here, so the fields below show the defaults, and this same call also
    // writes the first-start stamps.
    game.load();

    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.totalScore, 0);
    EXPECT_EQ(game.bossLevel, 1);
    EXPECT_EQ(game.openedCategories, 1);
    EXPECT_EQ(game.unitCharges, 10);
    EXPECT_EQ(game.unitRecoverTime, 3600);
    // True means there is no time away left to credit, which fits a game that has never been left.
    EXPECT_TRUE(game.awayCredited);
    EXPECT_TRUE(game.firstStart);
    EXPECT_FALSE(game.millionShown || game.billionShown || game.trillionShown);
    EXPECT_EQ(game.firstStartTime, kFixedNow);

    auto& store = tg::Store::getInstance();
    EXPECT_EQ(store.getStringForKey(SaveKey::FIRST_START_GAME_TIME), "1700000000");
    // 2023-11-14 22:13 UTC: every field but the year two digits, three blanks between.
    EXPECT_EQ(store.getStringForKey(SaveKey::SAVE_START_GAME_TIME), "2023/11/14   22:13");
    EXPECT_EQ(store.typeOf(SaveKey::MY_FIRST_START_GAME_FLAG), tg::StoreType::Bool);
    // The fallback is true, so a missing key would fail: only a stored false passes.
    EXPECT_FALSE(store.getBoolForKey(SaveKey::MY_FIRST_START_GAME_FLAG, true));

    // The next launch, a day later, is no first start and keeps the first stamps.
    tg::clock::advance(86400);
    SaveRecord second;
    second.load();
    EXPECT_FALSE(second.firstStart);
    EXPECT_EQ(second.firstStartTime, kFixedNow);
    EXPECT_EQ(store.getStringForKey(SaveKey::FIRST_START_GAME_TIME), "1700000000");
    EXPECT_EQ(store.getStringForKey(SaveKey::SAVE_START_GAME_TIME), "2023/11/14   22:13");
}

TEST_F(Record, SingleDigitFieldsArePadded) {
    // Month, day and hour are all below ten here, so each needs its leading zero. The 30 seconds
    // are not part of the stamp.
    tg::clock::setFixed(1'231'029'090);  // 2009-01-04 00:31:30 UTC
    SaveRecord game;
    game.load();
    EXPECT_EQ(tg::Store::getInstance().getStringForKey(SaveKey::SAVE_START_GAME_TIME), "2009/01/04   00:31");
}

TEST_F(Record, FontsFollowTheLanguage) {
    struct Case {
        int code;
        const char* regular;
        const char* bold;
        const char* display;
    };
    const Case cases[] = {
        {GameLanguage::kEnglish, "fonts/AGENCYR.TTF", "fonts/AGENCYB.TTF", "fonts/Neoterique.ttf"},
        {GameLanguage::kJapanese, "fonts/HiraPro W3.otf", "fonts/HiraPro W3.otf", "fonts/Hiragino Kaku Gothic ProN W6.otf"},
        {3, "fonts/AGENCYR.TTF", "fonts/AGENCYB.TTF", "fonts/Neoterique.ttf"},  // any other code is English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The code is switched between calls within one run, so the font functions must look it up
        // each time and not keep the first answer.
        GameLanguage::setCode(c.code);
        EXPECT_EQ(fonts::regular(), c.regular);
        EXPECT_EQ(fonts::bold(), c.bold);
        EXPECT_EQ(fonts::display(), c.display);
    }
}

// What a stored int64-text value reads back as, for the score, the total and a repair price.
TEST_F(Record, StoredNumbersAndTheirRepairRules) {
    // One stored text is read under three rules. Only the score and the price repair a negative
    // value, each in its own way; the total keeps it. Text is read up to the first character that
    // is not part of the number, so "42abc" gives 42 and "abc" gives 0.
    struct Case {
        const char* stored;
        int64_t score, totalScore, repairPrice;
    };
    const Case cases[] = {
        {"0", 0, 0, 0},
        {"12345", 12345, 12345, 12345},
        {"-1", kMax, -1, 1},  // a negative score is taken as the maximum, a negative price as 1
        {"-9223372036854775808", kMax, std::numeric_limits<int64_t>::min(), 1},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"42abc", 42, 42, 42},
        {"  7", 7, 7, 7},
        {"9223372036854775807", kMax, kMax, kMax},
        {"99999999999999999999999", kMax, kMax, kMax},  // beyond int64: saturates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        DataManager::saveData(SaveKey::DATA_SAVE_SCORE, c.stored);
        DataManager::saveData(SaveKey::DATA_SAVE_TOTAL_SCORE, c.stored);
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_NEED_POWER, 3), c.stored);
        SaveRecord game;
        game.load();
        EXPECT_EQ(game.score, c.score);
        EXPECT_EQ(game.totalScore, c.totalScore);
        EXPECT_EQ(game.repairPrice[3], c.repairPrice);
        // No case stores a price at index 4, so a price that is absent stays 0 and is not lifted
        // to 1 as a negative one is.
        EXPECT_EQ(game.repairPrice[4], 0);
    }
}

TEST_F(Record, LoadsEveryIndexedKey) {
    // Indices 0 to 10 are all used, both ends included. Each count is its index plus 2, so a value
    // read from a neighbouring key would show, and the flags alternate for the same reason.
    for (int n = 0; n <= 10; ++n) {
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, n), n + 2);
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, n), n % 2 == 1);
    }
    // Two index pairs far apart, with [1][1] left unset and checked below, show that both indices
    // reach the key and that one unlock does not spill onto its neighbour.
    DataManager::saveData(SaveKey::indexed(SaveKey::DATA_UNLOCK_LIST, 10, 2), true);
    DataManager::saveData(SaveKey::indexed(SaveKey::DATA_UNLOCK_LIST, 1, 0), true);
    DataManager::saveData(SaveKey::DATA_SAVE_USER_ENABLED_LATER, 7);
    DataManager::saveData(SaveKey::DATA_SAVE_USER_AddBossLv, 12);
    DataManager::saveData(SaveKey::DEFENSE_LEVEL, 3);
    // Above the int32 maximum of 2147483647, so a narrower type anywhere on the way would change
    // it.
    DataManager::saveInt64(SaveKey::DATA_SAVE_USER_BATTLE_POWER, 5'000'000'000);
    DataManager::saveInt64(SaveKey::TOTAL_CASUALTIES_IN_THIS_BATTLE, 77);
    DataManager::saveInt64(SaveKey::TOTAL_CANNON_ATTACK_IN_THIS_BATTLE, 4);
    // The values from here on differ from the fresh-install defaults (true, false, 10 and 3600),
    // so a key that was not read would be noticed.
    DataManager::saveData(SaveKey::MY_SAVED_TIME_GAME_FLAG, false);
    DataManager::saveData(SaveKey::COIN_BILLION_SHOWN, true);
    DataManager::saveData(SaveKey::TOTAL_CAN_USE_UNIT, 4);
    DataManager::saveData(SaveKey::UNIT_RECOVER_TIME, 99);

    SaveRecord game;
    game.load();
    for (int n = 0; n <= 10; ++n) {
        EXPECT_EQ(game.baseCount[n], n + 2) << n;
        EXPECT_EQ(game.categoryDisabled[n], n % 2 == 1) << n;
    }
    EXPECT_TRUE(game.unlockedUpgrade[10][2]);
    EXPECT_TRUE(game.unlockedUpgrade[1][0]);
    EXPECT_FALSE(game.unlockedUpgrade[1][1]);
    EXPECT_EQ(game.openedCategories, 7);
    EXPECT_EQ(game.bossLevel, 12);
    EXPECT_EQ(game.defenseLevel, 3);
    EXPECT_EQ(game.battlePower, 5'000'000'000);
    EXPECT_EQ(game.casualties, 77);
    EXPECT_EQ(game.cannonShots, 4);
    EXPECT_FALSE(game.awayCredited);
    EXPECT_TRUE(game.billionShown);
    // Each milestone flag is loaded from its own key: a stored billion flag does not imply the
    // million one.
    EXPECT_FALSE(game.millionShown);
    EXPECT_EQ(game.unitCharges, 4);
    EXPECT_EQ(game.unitRecoverTime, 99);
}

TEST_F(Record, CorruptCountsAreLoggedAndBroughtIntoRange) {
    // Each value breaks a different limit: 57 is cut to 10 opened categories, boss level 0 is
    // raised to 1, -3 charges to 0, and the huge defense level is cut to 10.
    DataManager::saveData(SaveKey::DATA_SAVE_USER_ENABLED_LATER, 57);
    DataManager::saveData(SaveKey::DATA_SAVE_USER_AddBossLv, 0);
    DataManager::saveData(SaveKey::TOTAL_CAN_USE_UNIT, -3);
    DataManager::saveData(SaveKey::DEFENSE_LEVEL, INT32_MAX);  // leaving would roll a time per missile
    SaveRecord game;
    game.load();
    EXPECT_EQ(game.openedCategories, 10);
    EXPECT_EQ(game.bossLevel, 1);
    EXPECT_EQ(game.unitCharges, 0);
    EXPECT_EQ(game.defenseLevel, 10);
    // One error for each repaired key, so a value may not be changed silently or reported twice.
    EXPECT_EQ(logs.count("out of range", tg::log::Level::Error), 4) << logs.all();
}

TEST_F(Record, AddCoinSaturatesAndRecordsMilestonesAtTheirThresholds) {
    struct Case {
        int64_t score, amount, expected;
        bool million, billion, trillion;
    };
    // The thresholds are ten million, ten billion and ten trillion, and the balance must be above
    // them. The flags follow the balance after the call, not the amount added: adding 0 to
    // 10'000'000'000 still records the million flag. In the row with kMax - 5, adding 10 would
    // pass the int64 limit by 5, so the sum has to be clamped before it overflows.
    const Case cases[] = {
        {9'999'999, 1, 10'000'000, false, false, false},  // reaching a threshold is not passing it
        {9'999'999, 2, 10'000'001, true, false, false},
        {10'000'000'000, 0, 10'000'000'000, true, false, false},
        {10'000'000'000, 1, 10'000'000'001, true, true, false},
        {0, 10'000'000'000'001, 10'000'000'000'001, true, true, true},  // one call, all three
        {kMax - 5, 10, kMax, true, true, true},
        {kMax, kMax, kMax, true, true, true},
        {0, 0, 0, false, false, false},
        {5, -3, 2, false, false, false},
        {5, -9, 0, false, false, false},  // never below zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " + " << c.amount);
        // Flags stored by an earlier row would still read as true in the rows that expect false,
        // such as {0, 0, 0}.
        tg::Store::getInstance().clear();
        SaveRecord game;
        game.score = c.score;
        game.totalScore = c.score;
        game.addCoin(c.amount);
        EXPECT_EQ(game.score, c.expected);
        EXPECT_EQ(game.totalScore, c.expected);
        EXPECT_EQ(game.millionShown, c.million);
        EXPECT_EQ(game.billionShown, c.billion);
        EXPECT_EQ(game.trillionShown, c.trillion);
        auto& store = tg::Store::getInstance();
        // No save() is called here, so addCoin() has to write the milestone flags to the store
        // itself.
        EXPECT_EQ(store.getBoolForKey(SaveKey::COIN_MILLION_SHOWN), c.million);
        EXPECT_EQ(store.getBoolForKey(SaveKey::COIN_BILLION_SHOWN), c.billion);
        EXPECT_EQ(store.getBoolForKey(SaveKey::COIN_TRILLION_SHOWN), c.trillion);
    }
}

TEST_F(Record, TotalSaturatesOnItsOwn) {
    SaveRecord game;
    game.score = 100;
    game.totalScore = kMax - 1;
    // The two sums are clamped separately: the score reaches 150 as usual while the total, one
    // below the limit, stops at kMax.
    game.addCoin(50);
    EXPECT_EQ(game.score, 150);
    EXPECT_EQ(game.totalScore, kMax);
}

TEST_F(Record, SaveWritesItsFiveValues) {
    SaveRecord game;
    game.casualties = 31;
    game.score = 9'000'000'000'000'000'000;
    game.totalScore = 12;
    game.battlePower = 345;
    game.unitRecoverTime = 1200;
    game.baseCount[2] = 4;  // written where it is bought, not here
    {
        // The inner scope ends the batch before the store contents are read.
        tg::Store::Batch batch(tg::Store::getInstance());
        game.save(batch);
    }
    const std::map<std::string, std::string> expected = {
        {SaveKey::TOTAL_CASUALTIES_IN_THIS_BATTLE, "text:31"},
        {SaveKey::DATA_SAVE_SCORE, "text:9000000000000000000"},
        {SaveKey::DATA_SAVE_TOTAL_SCORE, "text:12"},
        {SaveKey::DATA_SAVE_USER_BATTLE_POWER, "text:345"},
        {SaveKey::UNIT_RECOVER_TIME, "int:1200"},
    };
    // The whole store is compared, so an extra key fails too. The record was never loaded, which
    // is why no first-start stamps appear.
    EXPECT_EQ(storeContents(), expected);
}

// What save() writes, a later launch reads back from the folder: the store closed and
// opened again, a fresh record loaded.
TEST_F(Record, SavedValuesComeBackAfterAReopen) {
    struct Case {
        int64_t score, totalScore, battlePower, casualties;
        int32_t unitRecoverTime;
    };
    // Zero, the int64 maximum in every int64 field, and a mix of large and small values. The same
    // five keys are overwritten each time, so the store needs no clearing between rows.
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {kMax, kMax, kMax, kMax, 3599},
        {9, 10'000'000'001, 5'000'000'000, 1, 1},  // past the int32 range
    };
    auto& store = tg::Store::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        {
            SaveRecord game;
            game.score = c.score;
            game.totalScore = c.totalScore;
            game.battlePower = c.battlePower;
            game.casualties = c.casualties;
            game.unitRecoverTime = c.unitRecoverTime;
            // The record and the batch share this scope: both are gone before the store is closed.
            tg::Store::Batch batch(store);
            game.save(batch);
        }
        // Closing and opening again makes the values come back from the folder, not from what the
        // store held in memory.
        store.close();
        ASSERT_TRUE(store.open(dir.path()));
        SaveRecord again;
        again.load();
        EXPECT_EQ(again.score, c.score);
        EXPECT_EQ(again.totalScore, c.totalScore);
        EXPECT_EQ(again.battlePower, c.battlePower);
        EXPECT_EQ(again.casualties, c.casualties);
        EXPECT_EQ(again.unitRecoverTime, c.unitRecoverTime);
    }
}

TEST_F(Record, LoadDataReArmsTheAwayCreditOnlyAfterTheTutorial) {
    // 19 and 20 lie on either side of the limit; 0 and 25 show that the rule holds further away
    // from it.
    for (int status : {0, 19, 20, 25}) {
        SCOPED_TRACE(status);
        DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, status);
        SaveRecord game;
        // Starts as true, so a false afterwards is the work of loadData(); below 20 the field must
        // be left as it was.
        game.awayCredited = true;
        game.loadData();
        EXPECT_EQ(game.awayCredited, status < 20);
    }
}

TEST_F(Record, ServicesStartAndStop) {
    Services services;
    services.start();
    ASSERT_TRUE(services.adManager && services.login && services.leaderboard && services.heart);
    services.stop();
    // stop() must leave all four pointers empty; with the "or", a single one left over is enough
    // to fail.
    EXPECT_FALSE(services.adManager || services.login || services.leaderboard || services.heart);
    services.stop();  // twice is harmless (the destructor runs it again)
}

TEST_F(Record, ImageNamesAndFullScreenAdByLanguage) {
    Services services;
    EXPECT_EQ(Util::changeImageByLanguage("UI/btn_skip"), "UI/btn_skip.png");
    // Called without start(): the choice of advert needs only the current language.
    services.showNendInterstitial();
    GameLanguage::setCode(GameLanguage::kJapanese);
    EXPECT_EQ(Util::changeImageByLanguage("UI/btn_skip"), "UI/btn_skip_jp.png");
    services.showNendInterstitial();
    GameLanguage::setCode(3);  // any other code is English
    EXPECT_EQ(Util::changeImageByLanguage("UI/x"), "UI/x.png");
    // English asks the host for one kind of advert and Japanese for the other, in that order. The
    // third language code is used for the image name alone, so it adds no call.
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"showPlayHaven(ph-token,ph-secret,ph-place)", "showNendInterstitial"}));
}

}  // namespace
