/*
 * Reads and writes the tutorial's one stored number, and maps a raw number to a status that has a
 * name.
 */
#include "game/core/TutorialStatus.h"

#include <array>

#include "engine/base/Log.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"

namespace {

// Must stay in ascending order, because resumeTutorialStatus keeps the last entry that is not
// above the stored value.
constexpr std::array kNamed{
    TutorialStatus::Welcome,     TutorialStatus::FirstAttack,  TutorialStatus::CannonIntro,
    TutorialStatus::ChargeCannon, TutorialStatus::FirstKill,   TutorialStatus::BuildFirstBase,
    TutorialStatus::AboutBases,  TutorialStatus::AwaitAttack,  TutorialStatus::BaseHit,
    TutorialStatus::Repair,      TutorialStatus::AttackAgain,  TutorialStatus::ShootFireball,
    TutorialStatus::Tips,        TutorialStatus::StartAttacks, TutorialStatus::Finished,
    TutorialStatus::Cloned,      TutorialStatus::ClonesMet,
};

}  // namespace

TutorialStatus tutorialStatus() {
    // The cast checks nothing: a stored 4 comes back as 4, which equals no named status.
    return static_cast<TutorialStatus>(DataManager::loadData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, 0));
}

void storeTutorialStatus(TutorialStatus status) {
    // Read before the save, or the log would show the new status twice.
    const int before = DataManager::loadData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, 0);
    DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(status));
    tg::log::info("tutorial: status %d -> %d", before, toInt(status));
}

TutorialStatus resumeTutorialStatus(int stored) {
    if (stored > toInt(TutorialStatus::ClonesMet)) return static_cast<TutorialStatus>(stored);
    TutorialStatus resumed = TutorialStatus::Welcome;
    // A stored 5 ends at CannonIntro (3), and -1 matches no entry and keeps Welcome.
    for (TutorialStatus s : kNamed)
        if (toInt(s) <= stored) resumed = s;
    return resumed;
}
