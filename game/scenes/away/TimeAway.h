#pragma once
// The battle going on while the game is closed, as the battle scene and the record meet it:
// the credit for the time away on the first battle frame after a return, and the schedule
// made when the game is left (notifications, pre-rolled missile and base-attack times).
// Main thread only.
#include <cstdint>

class BossAI;
class Game;

namespace TimeAway {

// The battle scene's check, every frame. Does its work at most once per return: only with
// the tutorial over, the record not yet credited and the wall clock at or past the stored
// leaving time. Credits points, the monster's hit points, morale, special-unit charges,
// spent missiles and knocked-out bases into the record and the store, lowers
// `shareCountdown` by the time away, and returns true on the call that credited (the
// caller then refreshes the score label and the morale display).
bool checkSaveProcress(Game& game, BossAI& boss, float& shareCountdown);

// The leaving half, run by Game::saveData once the leaving time is stored: notifications
// for what will happen while away and the pre-rolled missile and attack times.
void scheduleOnLeaving(Game& game);

}  // namespace TimeAway
