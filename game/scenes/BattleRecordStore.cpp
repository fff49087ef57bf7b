/*
 * Keeps one BattleTotals in the store as four separate values, the baseline that the next battle
 * is measured from.
 */
#include "game/scenes/BattleRecordStore.h"

#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"

BattleTotals loadPreviousTotals(int64_t firstStartTime) {
    // The values fill BattleTotals in the order its fields are declared, so reordering the fields
    // would mix them up without a compile error.
    return {DataManager::loadInt64(SaveKey::OLD_TOTAL_CASUALTIES_IN_THIS_BATTLE, 0),
            DataManager::loadInt64(SaveKey::OLD_TOTAL_USED_COIN, 0),
            DataManager::loadInt64(SaveKey::OLD_TOTAL_CANNON_ATTACK_IN_THIS_BATTLE, 0),
            DataManager::loadInt64(SaveKey::OLD_BATTLE_FINISH_TIME, firstStartTime)};
}

// Overwrites the old baseline, so build the battle's record before calling this.
void storeTotals(const BattleTotals& totals) {
    DataManager::saveInt64(SaveKey::OLD_TOTAL_CASUALTIES_IN_THIS_BATTLE, totals.casualties);
    DataManager::saveInt64(SaveKey::OLD_TOTAL_USED_COIN, totals.usedPoints);
    DataManager::saveInt64(SaveKey::OLD_TOTAL_CANNON_ATTACK_IN_THIS_BATTLE, totals.cannonShots);
    DataManager::saveInt64(SaveKey::OLD_BATTLE_FINISH_TIME, totals.finishTime);
}

int storedMonsterType(int level) { return DataManager::loadData(SaveKey::indexed(SaveKey::MY_BOSS_TYPE, level), 0); }
