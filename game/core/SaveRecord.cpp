/*
 * Loads the player's record from the key-value store into plain fields and writes part of it back.
 * load() fills the fields once, pulling bad counts into range as it reads them, and stamps the
 * first start. During play addCoin() changes the balances in memory and stores only the milestone
 * flags, so the balances reach the store through save(). saveData() puts save(), the leaving time
 * and the away scheduler under one batch, and loadData() marks the time away as due on return.
 */
#include "game/core/SaveRecord.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "game/battle/catalogue/MotherBaseCatalogue.h"
#include "game/core/DataManager.h"
#include "game/core/Saturate.h"
#include "game/core/SaveKeys.h"

namespace {

// Built on the first call, so a scheduler can be installed even during another file's static
// initialisation.
SaveRecord::AwayScheduler& awayScheduler() {
    static SaveRecord::AwayScheduler scheduler;
    return scheduler;
}

// A stored count outside what the game can show is corrupt input: logged and brought back
// into range so that nothing indexes past its tables.
int32_t withinRange(const char* key, int32_t value, int32_t lowest, int32_t highest) {
    if (value >= lowest && value <= highest) return value;
    // The nearer bound wins: with a range of 0 to 20, a stored 25 becomes 20 and a stored -3
    // becomes 0.
    const int32_t repaired = value < lowest ? lowest : highest;
    tg::log::error("SaveRecord: stored %s = %d is out of range %d..%d, using %d", key, value, lowest, highest, repaired);
    return repaired;
}

// "%d/%d%d/%d%d   %d%d:%d%d": year, then every other field as two digits.
std::string localDateTimeText(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_mon counts from 0 and tm_year from 1900, hence the two corrections.
    const int month = local.tm_mon + 1;
    char text[128];
    // Tens and units are printed apart to keep leading zeros: 5 March 2024 at 09:07 gives
    // "2024/03/05   09:07".
    std::snprintf(text, sizeof text, "%d/%d%d/%d%d   %d%d:%d%d", local.tm_year + 1900, month / 10, month % 10,
                  local.tm_mday / 10, local.tm_mday % 10, local.tm_hour / 10, local.tm_hour % 10, local.tm_min / 10,
                  local.tm_min % 10);
    return text;
}

// The highest valid index, not a count: loops over the categories run from 1 up to and including
// it.
constexpr int kLastCategory = 10;

}  // namespace

// Replaces any scheduler set before; an empty one turns the away schedule off, since saveData()
// tests it before the call.
void SaveRecord::setAwayScheduler(AwayScheduler scheduler) { awayScheduler() = std::move(scheduler); }

void SaveRecord::load() {
    loadCounts();
    stampFirstStart();

    unitCharges = withinRange(SaveKey::TOTAL_CAN_USE_UNIT, DataManager::loadData(SaveKey::TOTAL_CAN_USE_UNIT, 10), 0,
                              kMaxUnitCharges);
    unitRecoverTime = DataManager::loadData(SaveKey::UNIT_RECOVER_TIME, 3600);
    millionShown = DataManager::loadData(SaveKey::COIN_MILLION_SHOWN, false);
    billionShown = DataManager::loadData(SaveKey::COIN_BILLION_SHOWN, false);
    trillionShown = DataManager::loadData(SaveKey::COIN_TRILLION_SHOWN, false);
}

void SaveRecord::loadCounts() {
    for (int n = 0; n < kCategorySlots; ++n) {
        const std::string countKey = SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, n);
        // With INT32_MAX as the upper bound only negative counts are repaired, to 0.
        baseCount[n] = withinRange(countKey.c_str(), DataManager::loadData(countKey, 0), 0, INT32_MAX);
        categoryDisabled[n] = DataManager::loadData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, n), false);
    }
    // At least one category is always open, and the value stays usable as an index into the
    // category arrays.
    openedCategories = withinRange(SaveKey::DATA_SAVE_USER_ENABLED_LATER,
                                   DataManager::loadData(SaveKey::DATA_SAVE_USER_ENABLED_LATER, 1), 1, kLastCategory);
    bossLevel = withinRange(SaveKey::DATA_SAVE_USER_AddBossLv, DataManager::loadData(SaveKey::DATA_SAVE_USER_AddBossLv, 1),
                            1, INT32_MAX);

    battlePower = DataManager::loadInt64(SaveKey::DATA_SAVE_USER_BATTLE_POWER);
    score = DataManager::loadInt64(SaveKey::DATA_SAVE_SCORE);
    // addCoin() saturates at this same ceiling, so a score repaired here stays put until a
    // negative amount is added.
    if (score < 0) score = kInt64Max;
    totalScore = DataManager::loadInt64(SaveKey::DATA_SAVE_TOTAL_SCORE);

    // Starts at 1, so entry 0, the mother base, keeps its initial values: no upgrades and a price
    // of 0.
    for (int n = 1; n <= kLastCategory; ++n) {
        for (int k = 0; k < kUpgradeTiers; ++k)
            unlockedUpgrade[n][k] = DataManager::loadData(SaveKey::indexed(SaveKey::DATA_UNLOCK_LIST, n, k), false);
        repairPrice[n] = DataManager::loadInt64(SaveKey::indexed(SaveKey::DATA_SAVE_USER_NEED_POWER, n));
        // Only a negative price is replaced; a stored 0 stays 0.
        if (repairPrice[n] < 0) repairPrice[n] = 1;
    }

    // False means a leaving still waits for its credit. saveData() stores false on leaving; with
    // nothing stored the default is true, as there is no time away to credit.
    awayCredited = DataManager::loadData(SaveKey::MY_SAVED_TIME_GAME_FLAG, true);
    firstStart = DataManager::loadData(SaveKey::MY_FIRST_START_GAME_FLAG, true);
    // Must follow the read above: cleared first, the flag would read false on the first launch
    // too.
    DataManager::saveData(SaveKey::MY_FIRST_START_GAME_FLAG, false);

    // No more missiles than the mother base can stock: leaving rolls and stores one
    // time per missile, so a corrupt count would stall the background save.
    defenseLevel = withinRange(SaveKey::DEFENSE_LEVEL, DataManager::loadData(SaveKey::DEFENSE_LEVEL, 0), 0,
                               catalogue::kMaxMissiles);
    casualties = DataManager::loadInt64(SaveKey::TOTAL_CASUALTIES_IN_THIS_BATTLE);
    cannonShots = DataManager::loadInt64(SaveKey::TOTAL_CANNON_ATTACK_IN_THIS_BATTLE);
}

void SaveRecord::stampFirstStart() {
    const int64_t now = tg::clock::now();
    // Asked separately because the load below falls back to now, which would hide whether a value
    // was there. An absent key is stamped silently; a stored 0 or negative time is logged first.
    const bool stored = tg::Store::getInstance().hasKey(SaveKey::FIRST_START_GAME_TIME);
    firstStartTime = DataManager::loadInt64(SaveKey::FIRST_START_GAME_TIME, now);
    if (stored && firstStartTime > 0) return;
    if (stored)
        tg::log::error("SaveRecord: stored %s is not a time, stamping the first start anew", SaveKey::FIRST_START_GAME_TIME);
    firstStartTime = now;
    DataManager::saveInt64(SaveKey::FIRST_START_GAME_TIME, now);
    // Made from the same now as the number, so the two stored forms agree.
    DataManager::saveData(SaveKey::SAVE_START_GAME_TIME, localDateTimeText(now));
}

// The writes go through DataManager, not through the argument, which only obliges the caller to
// hold a batch open.
void SaveRecord::save(tg::Store::Batch& /*batch: the caller's transaction*/) const {
    DataManager::saveInt64(SaveKey::TOTAL_CASUALTIES_IN_THIS_BATTLE, casualties);
    DataManager::saveInt64(SaveKey::DATA_SAVE_SCORE, score);
    DataManager::saveInt64(SaveKey::DATA_SAVE_TOTAL_SCORE, totalScore);
    DataManager::saveInt64(SaveKey::DATA_SAVE_USER_BATTLE_POWER, battlePower);
    DataManager::saveData(SaveKey::UNIT_RECOVER_TIME, static_cast<int>(unitRecoverTime));
}

void SaveRecord::loadData() {
    // Changes memory only; the stored flag was already set to false by saveData(). During the
    // tutorial the field is left as it was.
    if (isTutorialFinished(tutorialStatus())) awayCredited = false;
}

void SaveRecord::saveData() {
    // The leaving's keys (balances, the leaving time, its flag, the schedule) go to the disk
    // together: a crash half-way left a new leaving time beside old balances.
    tg::Store::Batch batch(tg::Store::getInstance());
    save(batch);
    // The batch lives until the function returns, so the five values are covered on this early
    // exit as well.
    if (!isTutorialFinished(tutorialStatus())) return;
    DataManager::saveInt64(SaveKey::LOCAL_TIME_BY_PHONE, tg::clock::now());
    DataManager::saveData(SaveKey::MY_SAVED_TIME_GAME_FLAG, false);
    // Runs after save(), so a change the scheduler makes to those five fields is not stored by
    // this call unless it stores it itself.
    if (awayScheduler()) awayScheduler()(*this);
}

void SaveRecord::addCoin(int64_t amount) {
    // Balances saturate at the int64 maximum; an amount below zero never takes a balance
    // under 0 (a negative stored score would read back as the maximum).
    auto add = [amount](int64_t balance) {
        const int64_t sum = saturatingAdd(balance, amount);
        // Spending 80 from a balance of 50 gives -30, which becomes 0.
        return amount < 0 && sum < 0 ? 0 : sum;
    };
    score = add(score);
    totalScore = add(totalScore);

    struct Milestone {
        int64_t threshold;
        // A pointer to member lets one loop test and set three different flags.
        bool SaveRecord::*shown;
        const char* key;
    };
    static constexpr Milestone kMilestones[] = {
        {kMillionTenths, &SaveRecord::millionShown, SaveKey::COIN_MILLION_SHOWN},
        {kBillionTenths, &SaveRecord::billionShown, SaveKey::COIN_BILLION_SHOWN},
        {kTrillionTenths, &SaveRecord::trillionShown, SaveKey::COIN_TRILLION_SHOWN},
    };
    for (const Milestone& m : kMilestones) {
        // Strictly more: a score of exactly 10,000,000 tenths does not count, 10,000,001 does. One
        // large gain can pass several milestones in the same call, and a set flag keeps a later
        // fall and rise from writing again.
        if (score > m.threshold && !(this->*m.shown)) {
            this->*m.shown = true;
            DataManager::saveData(m.key, true);
        }
    }
}
