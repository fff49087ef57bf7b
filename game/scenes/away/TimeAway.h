#pragma once
// The battle going on while the game is closed, as the battle scene and the record meet it:
// the credit for the time away on the first battle frame after a return, and the schedule
// made when the game is left (notifications, pre-rolled missile and base-attack times).
// Main thread only.
#include <cstdint>

class BossAI;
struct SaveRecord;

namespace away {
struct AwayCreditOutcome;
}

namespace TimeAway {

// The battle scene's check, every frame. Does its work at most once per return: only with
// the tutorial over, the record not yet credited and the wall clock at or past the stored
// leaving time (a clock set back waits, frame after frame, until it has passed it again),
// and the monster of the record's level built (until then it waits too).
// Credits points, the monster's hit points, morale, special-unit charges, spent missiles
// and knocked-out bases into the record and the store, lowers `shareCountdown` by the time
// away, marks the return credited in the record and in the store, and returns true on the
// call that credited (the caller then refreshes the score label and the morale display).
// A stored leaving time that is not a time credits nothing: it is logged, the return is
// marked credited and false is returned. The rules are in AwayRules.h.
// When it credits and `outcome` is given, *outcome receives what was credited; otherwise
// *outcome is left as it was.
bool checkSaveProcress(SaveRecord& game, BossAI& boss, float& shareCountdown, away::AwayCreditOutcome* outcome = nullptr);

// The leaving half, run by SaveRecord::saveData once the leaving time is stored (the launch
// installs it as the record's away scheduler): all host notifications reset, then those
// for what will happen while away, and the pre-rolled missile and attack times stored.
// The rules are in LeavingSchedule.h.
void scheduleOnLeaving(SaveRecord& game);

}  // namespace TimeAway
