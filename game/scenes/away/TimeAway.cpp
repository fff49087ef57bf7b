#include "game/scenes/away/TimeAway.h"

// Stand-in until the credit is built: nothing is credited or scheduled.

namespace TimeAway {

bool checkSaveProcress(Game&, BossAI&, float&) { return false; }

void scheduleOnLeaving(Game&) {}

}  // namespace TimeAway
