/*
 * Stateless arithmetic for the hero's damage, pose choice and counter size.
 */
#include "game/battle/SuperHeroRules.h"

#include "game/battle/catalogue/FieldRules.h"
#include "game/core/Saturate.h"

#include <algorithm>

namespace hero {

int64_t strikeScore(int64_t battlePower, int morale) {
    return saturateToInt64(static_cast<float>(battlePower) * field::moraleFactor(morale) + 50.0f);
}

int64_t finalBlowDamage(int64_t strike, int combo) {
    const int64_t product = saturatingMul(strike, combo);
    return saturateToInt64(static_cast<float>(product) * (static_cast<float>(combo) / 100.0f + 1.0f));
}

// Draws among the six other poses and steps over the last one. After pose 3, r = 9 gives 9 % 6 + 1
// = 4, which moves up to 5; r = 1 gives 2, which stays.
int nextPose(int lastPose, int64_t r) {
    const bool hadOne = lastPose >= 1 && lastPose <= kPoseCount;
    const int candidates = hadOne ? kPoseCount - 1 : kPoseCount;
    int pose = int(((r % candidates) + candidates) % candidates) + 1;
    if (hadOne && pose >= lastPose) ++pose;
    return pose;
}

float counterScale(float width, float room, float pulse) {
    // Written as negated comparisons so that NaN also ends in scale 1.
    if (!(width > 0) || !(room > 0) || !(pulse > 0)) return 1.0f;
    return std::min(1.0f, room / (width * pulse));
}

}  // namespace hero
