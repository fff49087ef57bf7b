#pragma once
// The reference for the time-away credit: the per-second rule written out as plain loops,
// one simulated second per turn. It is the definition creditBattle (AwayRules.h) is tested
// equal to and benchmarked against, so it lives with the tests (the game never calls it: a
// year away takes it tens of millions of turns).
#include "game/scenes/away/AwayRules.h"

namespace away {

BattleCredit creditBattleReference(const BattleInput& input);

}  // namespace away
