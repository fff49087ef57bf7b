#pragma once
// The battle's working state: what its parts share within one battle and nothing saves.
// One per battlefield, owned by LayerManager and handed by reference to the parts that
// read or write it (the bands, the mother base and its cannon, the monster, the hero, the
// dialog, the camera, the battle scene). A new battle starts from these defaults.
#include "game/battle/BattleEvents.h"
#include "game/core/TutorialStatus.h"

struct BattleState {
    // Filled during a frame; the battle scene drains it at the start of its next update.
    BattleEvents events;

    bool warningActive = false;          // a fireball is on its way: the warning glows show
    bool cannonFireRequested = false;    // the cannon asks the scene for its cut-in
    float cannonFireDelay = 0;           // the cannon's opening time before the shot (s)
    bool cannonHitPending = false;       // a shot landed; the battlefield's next update pays it
    float screenShakeTime = 0;           // seconds of shaking left
    bool tutorialPointerVisible = false; // the tutorial's tap finger is shown
    TutorialStep tutorialSubStep = TutorialStep::FingerAway;  // where the finger stands in its status
    bool cannonBusy = false;             // a shot is under way: the battle's buttons wait
    bool motherBasePanelHidden = false;  // the mother base's panel is slid away
};
