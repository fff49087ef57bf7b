#pragma once
// The tutorial's progress: one stored number (DATA_SAVE_TUTORIAL_STATUS) that its pages, the
// battle parts and the purchases move on when the player has done what was asked. This
// header is its one definition; every reader and writer goes through it, and every write is
// logged ("tutorial: status A -> B"), so a run's log shows the road the player took.
//
// Values between the named ones are never written by the game; a store holding one (an
// edited or damaged save) resumes at the named status before it (resumeTutorialStatus).
// Main thread only.
#include <cstdint>

enum class TutorialStatus : int32_t {
    Welcome = 0,          // pages 0 and 1
    FirstAttack = 2,      // the camera goes to the monster; the soldiers attack
    CannonIntro = 3,      // pages 3, 4, 5
    ChargeCannon = 6,     // the finger points at the mega cannon
    FirstKill = 7,        // page 7; leaving it grants 200 points
    BuildFirstBase = 8,   // the finger leads through the first forward base
    AboutBases = 9,       // pages 9 and 10
    AwaitAttack = 11,     // the monster attacks after 3 s
    BaseHit = 12,         // page 12
    Repair = 13,          // the finger leads through the repair
    AttackAgain = 14,     // page 14
    ShootFireball = 15,   // the finger points at the fireball
    Tips = 16,            // pages 16, 17, 18
    StartAttacks = 19,    // the random attacks are scheduled
    Finished = 20,        // normal play
    Cloned = 21,          // after the ending: pages 21 and 22
    ClonesMet = 23,       // normal play
};

// Where the pointing finger stands within a status (BattleState::tutorialSubStep): the battle
// scene points it, the battle parts move it on when the pointed button is pressed, and the
// pointed thing done sends it away until the next status. Not stored.
enum class TutorialStep : int32_t {
    FingerAway = 0,
    Pointed = 1,        // 6: the cannon, its full charge; 15: the fireball, its tap
    FirstButton = 2,    // 8: the panel button, its finished slide; 13: the damage banner, its tap
    FirstPressed = 3,
    SecondButton = 4,   // 8: the build button, its tap; 13: the repair in the dialog
    SecondPressed = 5,
    ThirdButton = 6,    // 8: the purchase in the dialog
    Done = 7,           // the charge, the shot, the purchase made: the finger is hidden
};

constexpr int toInt(TutorialStatus s) { return static_cast<int>(s); }
constexpr bool isTutorialFinished(TutorialStatus s) { return s >= TutorialStatus::Finished; }

// The stored status (Welcome on a fresh install), as it stands.
TutorialStatus tutorialStatus();
// Stores (and flushes) the status and logs the move.
void storeTutorialStatus(TutorialStatus status);

// The named status a stored value resumes at: itself when named, the named status before
// it otherwise (a negative value resumes at Welcome, anything above ClonesMet stays
// normal play).
TutorialStatus resumeTutorialStatus(int stored);
