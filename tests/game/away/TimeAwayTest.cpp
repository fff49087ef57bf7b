// The time away through the real store, a real monster and the launch's own wiring:
// what one return credits, and what leaving schedules with the host.
#include "game/battle/BattleState.h"
#include "game/scenes/away/TimeAway.h"
#include "game/scenes/away/AwayRules.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Store.h"
#include "game/battle/BossAI.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/services/CommonFunction.h"
#include "tests/support/HeadlessGameTest.h"

namespace {

class NotificationHost : public CommonFunction {
public:
    std::vector<std::string> calls;
    void showNotification(const char* text, int seconds, bool flag) override {
        calls.push_back(std::to_string(seconds) + " " + text + (flag ? " (flagged)" : ""));
    }
    void resetNotification() override { calls.push_back("reset"); }
};

std::map<std::string, std::string> storeContents() {
    std::map<std::string, std::string> out;
    tg::Store& store = tg::Store::getInstance();
    for (const std::string& key : store.keys()) out[key] = store.getStringForKey(key);
    return out;
}

class TimeAwayAdapter : public tg::test::HeadlessGameTest {
protected:
    static constexpr int kLevel = 5;
    static constexpr int64_t kStoredHp = 10'000'000;

    void SetUp() override {
        auto fake = std::make_unique<NotificationHost>();
        host = fake.get();
        CommonFunction::install(std::move(fake));
        ASSERT_NO_FATAL_FAILURE(startHeadless({.contentDir = TG_CONTENT_DIR}));
        now = tg::clock::now();
    }
    void TearDown() override {
        SaveRecord::setAwayScheduler(nullptr);  // installed by a launch
        boss.reset();
        stopHeadless();
        CommonFunction::install(nullptr);
    }

    // A record after an hour away at morale 100 with 500 battle power, as a cold start
    // after a background save loads it.
    void leftAnHourAgo(TutorialStatus tutorialStatus = TutorialStatus::Finished) {
        SaveRecord& g = game();
        DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(tutorialStatus));
        g.bossLevel = kLevel;
        DataManager::saveInt64(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, kLevel), kStoredHp);
        boss = std::make_unique<BossAI>(battle);
        ASSERT_TRUE(boss->init());
        ASSERT_NE(boss->create(kLevel), nullptr);  // takes the stored hit points
        ASSERT_EQ(boss->NowBossHp(), kStoredHp);
        g.morale = 100;
        g.battlePower = 500;
        g.unitCharges = 19;
        g.unitRecoverTime = 100;
        g.defenseLevel = 2;
        DataManager::saveData(SaveKey::savedDefenseAttack(0), 100);
        DataManager::saveData(SaveKey::savedDefenseAttack(1), 3600);  // exactly the time away: kept
        g.baseCount[1] = 5;
        g.baseCount[2] = 3;
        DataManager::saveData(SaveKey::savedBossAttackTime(1), "3000");
        DataManager::saveData(SaveKey::savedBossAttackTime(2), "0");
        DataManager::saveData(SaveKey::LOCAL_TIME_BY_PHONE, std::to_string(now - 3600));
        DataManager::saveData(SaveKey::MY_SAVED_TIME_GAME_FLAG, false);
        g.awayCredited = false;
    }

    bool check() { return TimeAway::checkSaveProcress(game(), *boss, shareCountdown); }

    NotificationHost* host = nullptr;
    BattleState battle;  // before the monster, which holds it
    std::unique_ptr<BossAI> boss;
    float shareCountdown = 5000;
    int64_t now = 0;
};

TEST_F(TimeAwayAdapter, AReturnIsCreditedOnceIntoTheRecordTheStoreAndTheMonster) {
    ASSERT_NO_FATAL_FAILURE(leftAnHourAgo());
    ASSERT_TRUE(check());
    SaveRecord& g = game();

    // Points: m tenths a second at morale m, from 100 down by one every 180 s.
    EXPECT_EQ(g.score, 325'800);
    EXPECT_EQ(g.totalScore, 325'800);
    EXPECT_EQ(DataManager::loadInt64(SaveKey::DATA_SAVE_SCORE), 325'800);
    EXPECT_EQ(DataManager::loadInt64(SaveKey::DATA_SAVE_TOTAL_SCORE), 325'800);
    // Hit points: 162,000 in the morale phase, 3550 × 25 in the low-morale phase.
    EXPECT_EQ(boss->NowBossHp(), kStoredHp - 250'750);
    EXPECT_EQ(DataManager::loadInt64(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, kLevel)), kStoredHp - 250'750);
    EXPECT_EQ(g.morale, 90);
    EXPECT_EQ(DataManager::loadData(SaveKey::MY_MORALE_SPEED, 0), 90);
    EXPECT_EQ(g.unitCharges, 20);
    EXPECT_EQ(g.unitRecoverTime, 100);
    EXPECT_EQ(DataManager::loadData(SaveKey::TOTAL_CAN_USE_UNIT, 0), 20);
    EXPECT_EQ(DataManager::loadData(SaveKey::UNIT_RECOVER_TIME, 0), 100);
    EXPECT_FLOAT_EQ(shareCountdown, 1400);
    EXPECT_FLOAT_EQ(DataManager::loadData(SaveKey::SCREEN_CAPTURE_COURT, 0.0f), 1400);
    // One missile spent; category 1 knocked out; both attack times reset.
    EXPECT_EQ(g.defenseLevel, 1);
    EXPECT_EQ(DataManager::loadData(SaveKey::DEFENSE_LEVEL, 0), 1);
    EXPECT_EQ(DataManager::loadInt64(SaveKey::TOTAL_AUTO_DEFEMSE_MISSILES_COURT), 1);
    EXPECT_TRUE(g.categoryDisabled[1]);
    EXPECT_FALSE(g.categoryDisabled[2]);
    EXPECT_TRUE(DataManager::loadData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 1), false));
    EXPECT_EQ(DataManager::loadData(SaveKey::savedBossAttackTime(1), ""), "0");
    EXPECT_EQ(DataManager::loadData(SaveKey::savedBossAttackTime(2), ""), "0");
    // Credited: in the record and in the store, so a restart does not credit it again.
    EXPECT_TRUE(g.awayCredited);
    EXPECT_TRUE(DataManager::loadData(SaveKey::MY_SAVED_TIME_GAME_FLAG, false));

    // Later frames, even much later, change nothing.
    const auto after = storeContents();
    tg::clock::advance(86400);
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(check());
    EXPECT_EQ(storeContents(), after);
    EXPECT_EQ(g.score, 325'800);

    // The next return (the foreground hook clears the record's flag) credits again.
    g.loadData();
    EXPECT_TRUE(check());
}

TEST_F(TimeAwayAdapter, TheCreditHandsBackWhatItCredited) {
    ASSERT_NO_FATAL_FAILURE(leftAnHourAgo());
    away::AwayCreditOutcome outcome;
    ASSERT_TRUE(TimeAway::checkSaveProcress(game(), *boss, shareCountdown, &outcome));
    // The same figures the record and the store received (see the test above).
    EXPECT_EQ(outcome, (away::AwayCreditOutcome{.awaySeconds = 3600,
                                                .points = 325'800,
                                                .monsterDamage = 250'750,
                                                .missilesSpent = 1,
                                                .basesKnockedOut = 1}));
    // A frame that credits nothing leaves it as it was.
    const away::AwayCreditOutcome before = outcome;
    EXPECT_FALSE(TimeAway::checkSaveProcress(game(), *boss, shareCountdown, &outcome));
    EXPECT_EQ(outcome, before);
}

TEST_F(TimeAwayAdapter, NothingHappensBeforeTheTutorialIsOver) {
    ASSERT_NO_FATAL_FAILURE(leftAnHourAgo(TutorialStatus::StartAttacks));
    const auto before = storeContents();
    EXPECT_FALSE(check());
    EXPECT_EQ(storeContents(), before);
    EXPECT_FALSE(game().awayCredited);
    EXPECT_EQ(game().score, 0);
    EXPECT_EQ(boss->NowBossHp(), kStoredHp);
}

TEST_F(TimeAwayAdapter, AClockSetBackWaitsUntilItPassesTheLeavingTime) {
    ASSERT_NO_FATAL_FAILURE(leftAnHourAgo());
    DataManager::saveData(SaveKey::LOCAL_TIME_BY_PHONE, std::to_string(now + 100));
    const auto before = storeContents();
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(check());
    EXPECT_EQ(storeContents(), before);
    EXPECT_FALSE(game().awayCredited);

    tg::clock::setFixed(double(now + 160));  // 60 s past the leaving time
    EXPECT_TRUE(check());
    EXPECT_EQ(game().unitRecoverTime, 40);
    EXPECT_EQ(game().morale, 99);
}

TEST_F(TimeAwayAdapter, TheCreditWaitsForTheMonsterOfTheRecordsLevel) {
    ASSERT_NO_FATAL_FAILURE(leftAnHourAgo());
    game().bossLevel = kLevel + 1;  // fallen: the next monster is not built yet
    const auto before = storeContents();
    EXPECT_FALSE(check());
    EXPECT_EQ(storeContents(), before);
    BossAI unbuilt(battle);
    EXPECT_FALSE(TimeAway::checkSaveProcress(game(), unbuilt, shareCountdown));
    EXPECT_EQ(storeContents(), before);

    game().bossLevel = kLevel;
    EXPECT_TRUE(check());
}

TEST_F(TimeAwayAdapter, AnUnreadableLeavingTimeCreditsNothingAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(leftAnHourAgo());
    DataManager::saveData(SaveKey::LOCAL_TIME_BY_PHONE, "not a time");
    EXPECT_FALSE(check());
    EXPECT_TRUE(logs.contains("is not a time; nothing is credited"));
    EXPECT_EQ(game().score, 0);
    EXPECT_EQ(game().unitCharges, 19);
    EXPECT_EQ(boss->NowBossHp(), kStoredHp);
    EXPECT_TRUE(game().awayCredited);
    EXPECT_FALSE(check());
    EXPECT_EQ(logs.count("is not a time"), 1);
}

TEST_F(TimeAwayAdapter, LeavingAfterTheLaunchSchedulesTheNoticesAndPreRollsTheAttacks) {
    // The launch installs the schedule, so a background save needs no battle scene.
    app->applicationDidFinishLaunching();
    SaveRecord& g = game();
    DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(TutorialStatus::Finished));
    DataManager::saveData(SaveKey::MY_MORALE_SPEED, 100);
    g.baseCount[1] = 4;
    g.baseCount[2] = 2;
    g.openedCategories = 2;
    g.defenseLevel = 1;
    host->calls.clear();

    app->applicationDidEnterBackground();

    EXPECT_EQ(DataManager::loadData(SaveKey::LOCAL_TIME_BY_PHONE, ""), std::to_string(now));
    ASSERT_GE(host->calls.size(), 4u);
    EXPECT_EQ(host->calls[0], "reset");
    EXPECT_EQ(host->calls[1], "18000 The morale is low! Come back and give them a push!");
    // No power and no hit points stored: the rest are the missile and the first attack.
    const int missile = DataManager::loadData(SaveKey::savedDefenseAttack(0), -1);
    EXPECT_GE(missile, 0);
    EXPECT_LT(missile, 3600);
    const std::string attack = DataManager::loadData(SaveKey::savedBossAttackTime(1), "");
    const int attackTime = std::stoi(attack);
    EXPECT_GE(attackTime, 5 + 3600);  // flight (2 − 1 − 1) × 3 + 5 = 5, after the missile's hour
    EXPECT_LT(attackTime, 5 + 7200);
    EXPECT_EQ(host->calls[host->calls.size() - 2],
              std::to_string(missile) + " All Auto Defense Missiles are used! Bases in danger!");
    EXPECT_EQ(host->calls.back(), attack + " Warning: Forward base damaged. Repair immediately!");
}

}  // namespace
