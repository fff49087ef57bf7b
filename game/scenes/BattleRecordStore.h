#pragma once
// The totals each battle record starts from, kept in the store between result screens:
// "OLD_TOTAL_CASUALTIES_IN_THIS_BATTLE", "OLD_TOTAL_USED_COIN",
// "OLD_TOTAL_CANNON_ATTACK_IN_THIS_BATTLE" and "OLD_BATTLE_FINISH_TIME", as decimal text.
// Missing counts read as 0 and a missing finish time as the game's first start.
#include "game/scenes/BattleRecord.h"

BattleTotals loadPreviousTotals(int64_t firstStartTime);
void storeTotals(const BattleTotals& totals);

// The stored type of the monster at `level` ("MY_BOSS_TYPE_[%d]"), 0 when missing.
int storedMonsterType(int level);
