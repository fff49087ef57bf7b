/*
 * Builds the store keys that carry a number by plain concatenation, so readers and writers of a
 * value must pass the same base and index.
 */
#include "game/core/SaveKeys.h"

#include <string>

namespace SaveKey {

std::string indexed(const char* base, int n) { return std::string(base) + "_[" + std::to_string(n) + "]"; }

// Extends the one-index form, so "DATA_UNLOCK_LIST" with 2 and 3 gives "DATA_UNLOCK_LIST_[2]_[3]".
std::string indexed(const char* base, int n, int k) { return indexed(base, n) + "_[" + std::to_string(k) + "]"; }

std::string bossDeadDays(int level) { return "SAVE_BOSS_DEAD_GAME_TIME_" + std::to_string(level) + "_DAYS"; }

std::string bossDeadSecond(int level) { return "SAVE_BOSS_DEAD_GAME_TIME_" + std::to_string(level) + "_SECOND"; }

std::string savedDefenseAttack(int i) { return "MY_SAVED_DEFENSE_ATTACK[" + std::to_string(i) + "]"; }

std::string savedBossAttackTime(int category) {
    return "MY_SAVED_BOSS_ATTACK_RANDOM[" + std::to_string(category) + "]_ATTACK_TIME";
}

}  // namespace SaveKey
