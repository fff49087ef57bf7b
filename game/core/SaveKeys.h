#pragma once
// Every key the game keeps in the store, by its stored name. Indexed keys are built from a
// base name with the helpers below ("%s_[%d]", "%s_[%d]_[%d]" and the few special forms).
// Encodings: int (32-bit), bool, float, int64 text (DataManager::saveInt64 / loadInt64)
// and free text.
#include <string>

namespace SaveKey {

// Settings and progress.
inline constexpr char KEY_SOUND[] = "KEY_SOUND";                                  // bool, true
inline constexpr char OPENING_PLAYED[] = "OPENING_PLAYED";                        // bool, false
inline constexpr char DATA_SAVE_TUTORIAL_STATUS[] = "DATA_SAVE_TUTORIAL_STATUS";  // int, 0
inline constexpr char RATE_IT_FINISH[] = "RATE_IT_FINISH";                        // bool, false
inline constexpr char INTERSTITIAL_COUNT[] = "INTERSTITIAL_COUNT";                // int, 0
inline constexpr char SCREEN_CAPTURE_COURT[] = "SCREEN_CAPTURE_COURT";            // float, 0
inline constexpr char MY_FIRST_START_GAME_FLAG[] = "MY_FIRST_START_GAME_FLAG";    // bool, true
inline constexpr char FIRST_START_GAME_TIME[] = "FIRST_START_GAME_TIME";          // int64 text, now
inline constexpr char SAVE_START_GAME_TIME[] = "SAVE_START_GAME_TIME";            // text, ""

// Battle economy and bases.
inline constexpr char DATA_SAVE_SCORE[] = "DATA_SAVE_SCORE";                          // int64 text, "0"
inline constexpr char DATA_SAVE_TOTAL_SCORE[] = "DATA_SAVE_TOTAL_SCORE";              // int64 text, "0"
inline constexpr char DATA_SAVE_USER_BATTLE_POWER[] = "DATA_SAVE_USER_BATTLE_POWER";  // int64 text, "0"
inline constexpr char DATA_SAVE_USER_LATER_LEVEL[] = "DATA_SAVE_USER_LATER_LEVEL";    // [n] int, 0
inline constexpr char DATA_SAVE_USER_DISABLE_CATEGORY[] = "DATA_SAVE_USER_DISABLE_CATEGORY";  // [n] bool, false
inline constexpr char DATA_UNLOCK_LIST[] = "DATA_UNLOCK_LIST";                        // [n][k] bool, false
inline constexpr char DATA_SAVE_USER_NEED_POWER[] = "DATA_SAVE_USER_NEED_POWER";      // [n] int64 text, "0"
inline constexpr char DATA_SAVE_USER_ENABLED_LATER[] = "DATA_SAVE_USER_ENABLED_LATER";  // int, 1
inline constexpr char DEFENSE_LEVEL[] = "DEFENSE_LEVEL";                              // int, 0
inline constexpr char DATA_SAVE_USER_CANNON_TYPE[] = "DATA_SAVE_USER_CANNON_TYPE";    // int, 1
inline constexpr char TOTAL_CAN_USE_UNIT[] = "TOTAL_CAN_USE_UNIT";                    // int, 10
inline constexpr char UNIT_RECOVER_TIME[] = "UNIT_RECOVER_TIME";                      // int, 3600
inline constexpr char COIN_MILLION_SHOWN[] = "COIN_MILLION_SHOWN";                    // bool, false
inline constexpr char COIN_BILLION_SHOWN[] = "COIN_BILLION_SHOWN";                    // bool, false
inline constexpr char COIN_TRILLION_SHOWN[] = "COIN_TRILLION_SHOWN";                  // bool, false

// The monster.
inline constexpr char DATA_SAVE_USER_AddBossLv[] = "DATA_SAVE_USER_AddBossLv";  // int, 1
inline constexpr char MY_BOSS_TYPE[] = "MY_BOSS_TYPE";                          // [n] int, n
inline constexpr char MY_BOSS_Created_BY_LEVEL[] = "MY_BOSS_Created_BY_LEVEL";  // [n] bool, true
inline constexpr char MY_BOSS_HP_BY_LEVEL[] = "MY_BOSS_HP_BY_LEVEL";            // [n] int64 text, "0"
inline constexpr char MY_BOSS_HP_RECOVER_TIME[] = "MY_BOSS_HP_RECOVER_TIME";    // int64 text, "0"

// Time away.
inline constexpr char LOCAL_TIME_BY_PHONE[] = "LOCAL_TIME_BY_PHONE";          // text "%ld", now
inline constexpr char MY_SAVED_TIME_GAME_FLAG[] = "MY_SAVED_TIME_GAME_FLAG";  // bool, true
inline constexpr char MY_MORALE_SPEED[] = "MY_MORALE_SPEED";                  // int, 100 / 0

// Play record and result scene.
inline constexpr char TOTAL_CASUALTIES_IN_THIS_BATTLE[] = "TOTAL_CASUALTIES_IN_THIS_BATTLE";        // int64 text
inline constexpr char TOTAL_CANNON_ATTACK_IN_THIS_BATTLE[] = "TOTAL_CANNON_ATTACK_IN_THIS_BATTLE";  // int64 text
inline constexpr char TOTAL_BOSS_ATTACK_COURT[] = "TOTAL_BOSS_ATTACK_COURT";                        // int64 text
inline constexpr char TOTAL_CANNON_ATTACK_ADD_COIN[] = "TOTAL_CANNON_ATTACK_ADD_COIN";              // int64 text
inline constexpr char TOTAL_KILL_ENEMY_COURT[] = "TOTAL_KILL_ENEMY_COURT";                          // int64 text
inline constexpr char TOTAL_AUTO_DEFEMSE_MISSILES_COURT[] = "TOTAL_AUTO_DEFEMSE_MISSILES_COURT";    // int64 text
inline constexpr char OLD_TOTAL_CASUALTIES_IN_THIS_BATTLE[] = "OLD_TOTAL_CASUALTIES_IN_THIS_BATTLE";  // int64 text
inline constexpr char OLD_TOTAL_USED_COIN[] = "OLD_TOTAL_USED_COIN";                                // int64 text
inline constexpr char OLD_TOTAL_CANNON_ATTACK_IN_THIS_BATTLE[] = "OLD_TOTAL_CANNON_ATTACK_IN_THIS_BATTLE";  // int64 text
inline constexpr char OLD_BATTLE_FINISH_TIME[] = "OLD_BATTLE_FINISH_TIME";                          // int64 text, now

// Services.
inline constexpr char device_id[] = "device_id";                            // int, 0
inline constexpr char HEART_COUNT[] = "HEART_COUNT";                        // int, max hearts
inline constexpr char HM_LAST_SAVE_TIME[] = "HM_LAST_SAVE_TIME";            // int64 text, "0"
inline constexpr char HM_HAS_DT_RECORD[] = "HM_HAS_DT_RECORD";              // bool, false
inline constexpr char HM_DIFF_TIME[] = "HM_DIFF_TIME";                      // int64 text, "0"
inline constexpr char HOUSE_ADS_LINK[] = "HOUSE_ADS_LINK";                  // text, ""
inline constexpr char HOUSE_ADS_IMAGE_LINK[] = "HOUSE_ADS_IMAGE_LINK";      // text, ""
inline constexpr char HOUSE_ADS_DOWNLOAD_FLAG[] = "HOUSE_ADS_DOWNLOAD_FLAG";  // bool, false
inline constexpr char HOUSE_ADS_FREQ[] = "HOUSE_ADS_FREQ";                  // int, written only
inline constexpr char HOUSE_ADS_LAST_TIME[] = "HOUSE_ADS_LAST_TIME";        // int, 0
inline constexpr char DIALOG_ADS_LAST_TIME[] = "DIALOG_ADS_LAST_TIME";      // int, 0

// "%s_[%d]": base + "_[" + n + "]".
std::string indexed(const char* base, int n);
// "%s_[%d]_[%d]".
std::string indexed(const char* base, int n, int k);
// "SAVE_BOSS_DEAD_GAME_TIME_%d_DAYS" / "..._SECOND".
std::string bossDeadDays(int level);
std::string bossDeadSecond(int level);
// "MY_SAVED_DEFENSE_ATTACK[%d]".
std::string savedDefenseAttack(int i);
// "MY_SAVED_BOSS_ATTACK_RANDOM[%d]_ATTACK_TIME".
std::string savedBossAttackTime(int category);

}  // namespace SaveKey
