/*
 * Connects the away rules to the record, the store, the monster on the field and the host.
 * scheduleOnLeaving stores pre-rolled missile and attack times, which checkSaveProcress reads back
 * on return to decide what was spent or knocked out. Both halves use the same store keys and the
 * hit-point key of the record's monster level, so a change to a key or a stored format must be
 * made on both sides. On return the inputs are gathered first, then the pure rules run, and only
 * then are the results written.
 */
#include "game/scenes/away/TimeAway.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Store.h"
#include "game/battle/BossAI.h"
#include "game/core/DataManager.h"
#include "game/core/GameLanguage.h"
#include "game/core/Saturate.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/scenes/away/AwayRules.h"
#include "game/scenes/away/LeavingSchedule.h"
#include "game/services/CommonFunction.h"

namespace TimeAway {
namespace {

bool tutorialFinished() {
    return isTutorialFinished(tutorialStatus());
}

// The key depends on the record's monster level, so it addresses another entry as soon as that
// level changes.
std::string currentHpKey(const SaveRecord& game) { return SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, game.bossLevel); }

// The stored flag too, so a restart before the next departure does not credit the same
// absence a second time.
void markCredited(SaveRecord& game) {
    // The record's flag ends the per-frame check at its first line; the stored flag is what a
    // restart finds.
    game.awayCredited = true;
    DataManager::saveData(SaveKey::MY_SAVED_TIME_GAME_FLAG, true);
}

void logMoraleAboveCeiling(const char* where, int morale) {
    if (morale > away::kMoraleCeiling)
        tg::log::error("TimeAway: %s morale %d is above %d, counted as %d", where, morale, away::kMoraleCeiling,
                       away::kMoraleCeiling);
}

// Values the game cannot produce; the rules bring them into range, the log says so.
void logRepairedInputs(const away::BattleInput& in) {
    logMoraleAboveCeiling("the record's", in.morale);
    if (in.battlePower < 0)
        tg::log::error("TimeAway: battle power %lld is negative, counted as 0", static_cast<long long>(in.battlePower));
    if (in.regeneration < 0)
        tg::log::error("TimeAway: stored %s %lld is negative, counted as 0", SaveKey::MY_BOSS_HP_RECOVER_TIME,
                       static_cast<long long>(in.regeneration));
    if (in.hp > in.maxHp)
        tg::log::error("TimeAway: stored hit points %lld are above the monster's %lld, counted as its maximum",
                       static_cast<long long>(in.hp), static_cast<long long>(in.maxHp));
}

// Keeps "nothing stored" apart from "stored but empty". A missing key counts as leaving now, while
// an empty text is not a readable time and ends in the unreadable case.
std::optional<std::string> storedLeavingTime() {
    if (!tg::Store::getInstance().hasKey(SaveKey::LOCAL_TIME_BY_PHONE)) return std::nullopt;
    return DataManager::loadData(SaveKey::LOCAL_TIME_BY_PHONE, "");
}

}  // namespace

// A false return leaves `outcome` and `shareCountdown` untouched. Of the false paths, only the
// unreadable leaving time changes the record or the store.
bool checkSaveProcress(SaveRecord& game, BossAI& boss, float& shareCountdown, away::AwayCreditOutcome* outcome) {
    if (game.awayCredited) return false;  // the common case, every frame
    // The hit points are credited to the monster of the record's level: until it stands on
    // the field (between a kill and the next monster) the credit waits.
    if (boss.NowBossMaxHp() <= 0 || boss.getLevel() != game.bossLevel) return false;
    const std::optional<std::string> leaving = storedLeavingTime();
    const away::AwayGate gate = away::checkAway(tutorialFinished(), game.awayCredited, leaving, tg::clock::now());
    switch (gate.check) {
        // Neither case marks the return as credited, so the check runs again on the next frame.
        case away::AwayCheck::NotDue:
        case away::AwayCheck::ClockBeforeLeaving:
            return false;
        // Marking the return here keeps the error from being logged again on every frame. The
        // precision in the format limits the logged text to 40 characters.
        case away::AwayCheck::UnreadableLeavingTime:
            tg::log::error("TimeAway: stored %s \"%.40s\" is not a time; nothing is credited for this absence",
                           SaveKey::LOCAL_TIME_BY_PHONE, leaving ? leaving->c_str() : "");
            markCredited(game);
            return false;
        case away::AwayCheck::Credit:
            break;
    }

    const std::string hpKey = currentHpKey(game);
    away::AwayInput in;
    in.away = gate.away;
    in.unitCharges = game.unitCharges;
    in.unitRecoverTime = game.unitRecoverTime;
    // Filled by position, in the field order of BattleInput: away, morale, battlePower, hp, maxHp,
    // regeneration. Several of these share a type, so reordering the struct's fields would mix up
    // the values without a compile error.
    in.battle = {gate.away,
                 game.morale,
                 game.battlePower,
                 DataManager::loadInt64(hpKey, 0),
                 boss.NowBossMaxHp(),
                 DataManager::loadInt64(SaveKey::MY_BOSS_HP_RECOVER_TIME, 0)};
    in.shareCountdown = shareCountdown;
    // A missing time reads as 0, which the rules do not count as spent because a time must lie
    // strictly above 0.
    for (int i = 0; i < game.defenseLevel; ++i)
        in.missileTimes.push_back(DataManager::loadData(SaveKey::savedDefenseAttack(i), 0));
    // Taken before any category is knocked out below. The same list serves to reset the attack
    // times at the end.
    const std::vector<int> eligible = away::eligibleCategories(game.baseCount, game.categoryDisabled);
    // Attack times are stored as text, unlike the missile times. "0" stands for no attack, since
    // only a time above 0 can land.
    for (int n : eligible)
        in.attackTimes.emplace_back(n, parseInt64Text(DataManager::loadData(SaveKey::savedBossAttackTime(n), "0")));
    logRepairedInputs(in.battle);

    const away::AwayCredit credit = away::creditTimeAway(in);

    // Written in the order the record and the store always take them, in one transaction
    // with the mark that this absence is credited: a crash half-way neither keeps points
    // beside an old total nor credits the same absence twice.
    tg::Store::Batch batch(tg::Store::getInstance());
    game.unitCharges = credit.units.charges;
    game.unitRecoverTime = credit.units.recoverTime;
    // Example: with 600 s of recharge left and 5000 s away, one charge comes at 600 s and another
    // an hour later, leaving 2800 s on the next. The charges are stored only when the recharge was
    // passed, the remaining time in either case.
    if (credit.units.chargesCredited) DataManager::saveData(SaveKey::TOTAL_CAN_USE_UNIT, int(game.unitCharges));
    DataManager::saveData(SaveKey::UNIT_RECOVER_TIME, int(game.unitRecoverTime));

    // The morale phase lasts min(T(M), away) seconds, so a return with morale at 50 or below, or
    // after 0 s, adds no coins. The scores are saved regardless.
    if (credit.battle.moraleSeconds > 0) game.addCoin(credit.battle.points);
    DataManager::saveInt64(SaveKey::DATA_SAVE_SCORE, game.score);
    DataManager::saveInt64(SaveKey::DATA_SAVE_TOTAL_SCORE, game.totalScore);
    DataManager::saveInt64(hpKey, credit.battle.hp);
    // The monster on the field gets the same value as the store, so the fight goes on from the
    // credited hit points.
    boss.setBossHp(credit.battle.hp);

    game.morale = credit.morale;
    DataManager::saveData(SaveKey::MY_MORALE_SPEED, int(game.morale));

    if (credit.share.changed) {
        shareCountdown = credit.share.countdown;
        DataManager::saveData(SaveKey::SCREEN_CAPTURE_COURT, shareCountdown);
    }

    DataManager::saveInt64(SaveKey::TOTAL_AUTO_DEFEMSE_MISSILES_COURT,
                           saturatingAdd(DataManager::loadInt64(SaveKey::TOTAL_AUTO_DEFEMSE_MISSILES_COURT),
                                         credit.missilesSpent));
    // Cannot fall below zero through this: the spent missiles are counted among the defenseLevel
    // times loaded above.
    game.defenseLevel -= credit.missilesSpent;
    DataManager::saveData(SaveKey::DEFENSE_LEVEL, int(game.defenseLevel));

    for (int n : credit.knockedOut) {
        // The numbers come from the eligible list, which holds categories 1 to 10 only, so the
        // index stays within the array.
        game.categoryDisabled[size_t(n)] = true;
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, n), true);
    }
    // Clears the times that did not land as well. The next departure rolls new ones for only half
    // of the eligible categories, so a leftover time could otherwise strike in a later absence.
    for (int n : eligible) DataManager::saveData(SaveKey::savedBossAttackTime(n), "0");

    markCredited(game);
    batch.commit();
    if (outcome) {
        // The rules take the stored hit points within 0..max; the damage is measured from there.
        const int64_t hpBefore = std::clamp<int64_t>(in.battle.hp, 0, std::max<int64_t>(in.battle.maxHp, 0));
        outcome->awaySeconds = gate.away;
        // Repeats the condition used for addCoin, so the panel shows points only when they were
        // really added.
        outcome->points = credit.battle.moraleSeconds > 0 ? credit.battle.points : 0;
        // A monster that regained more than it lost would give a negative number: 500 before and
        // 520 after counts as 0 damage.
        outcome->monsterDamage = std::max<int64_t>(0, hpBefore - credit.battle.hp);
        outcome->missilesSpent = credit.missilesSpent;
        outcome->basesKnockedOut = int32_t(credit.knockedOut.size());
    }
    tg::log::info("TimeAway: %lld s away: %lld points (tenths), monster HP %lld, morale %d, %d charges, "
                  "%d missiles spent, %zu bases knocked out",
                  static_cast<long long>(gate.away), static_cast<long long>(credit.battle.points),
                  static_cast<long long>(credit.battle.hp), game.morale, game.unitCharges, credit.missilesSpent,
                  credit.knockedOut.size());
    return true;
}

void scheduleOnLeaving(SaveRecord& game) {
    away::LeavingInput in;
    // Morale and hit points come from the store here, the score and battle power from the record.
    // With no morale stored the 0 makes the morale notice due at once.
    in.storedMorale = DataManager::loadData(SaveKey::MY_MORALE_SPEED, 0);
    in.hp = DataManager::loadInt64(currentHpKey(game), 0);
    in.regeneration = DataManager::loadInt64(SaveKey::MY_BOSS_HP_RECOVER_TIME, 0);
    in.score = game.score;
    in.battlePower = game.battlePower;
    in.millionShown = game.millionShown;
    in.billionShown = game.billionShown;
    in.trillionShown = game.trillionShown;
    in.defenseLevel = game.defenseLevel;
    in.openedCategories = game.openedCategories;
    in.eligible = away::eligibleCategories(game.baseCount, game.categoryDisabled);
    in.japanese = GameLanguage::isJapanese();
    logMoraleAboveCeiling("the stored", in.storedMorale);
    if (in.battlePower < 0)
        tg::log::error("TimeAway: battle power %lld is negative, counted as 0", static_cast<long long>(in.battlePower));

    const away::LeavingPlan plan = away::planLeaving(in, [] { return tg::random::lrand48(); });

    CommonFunction* host = CommonFunction::getInstance();
    // Has to come before the loop: notices left from an earlier departure would otherwise stay
    // scheduled beside the new ones, and a reset afterwards would drop the new ones.
    host->resetNotification();
    for (const away::Notice& n : plan.notices) host->showNotification(n.text, n.seconds, false);
    // Overwrites only the entries in the plan. With no eligible category the list is empty and the
    // earlier stored times remain.
    for (size_t i = 0; i < plan.missileTimes.size(); ++i)
        DataManager::saveData(SaveKey::savedDefenseAttack(int(i)), int(plan.missileTimes[i]));
    // Written as text because checkSaveProcress parses these entries from a string.
    for (const auto& [category, seconds] : plan.attackTimes)
        DataManager::saveData(SaveKey::savedBossAttackTime(category), std::to_string(seconds));
    tg::log::info("TimeAway: leaving: %zu notifications, %zu missile and %zu attack times pre-rolled",
                  plan.notices.size(), plan.missileTimes.size(), plan.attackTimes.size());
}

}  // namespace TimeAway
