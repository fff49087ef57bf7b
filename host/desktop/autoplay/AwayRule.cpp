/*
 * Computes a break's length from the band count and a draw, without keeping state.
 */
#include "host/desktop/autoplay/AwayRule.h"

#include <algorithm>
#include <cmath>

namespace tg::desktop {

double AwayRule::awaySeconds(int bands, double u) const {
    const int steps = std::clamp(bands, 1, 10) - 1;
    const double base = firstAwaySeconds * std::pow(growthPerBand, steps);
    const double spread = 0.75 + 0.5 * std::clamp(u, 0.0, 1.0);
    // With the defaults, from seven bands up even the lowest draw reaches the cap: 1200 * 64 *
    // 0.75 = 57600 s.
    return std::min(base * spread, longestAwaySeconds) * scale;
}

}  // namespace tg::desktop
