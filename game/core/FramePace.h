#pragma once
// Motion planned in units per frame at 60 frames a second, moved by elapsed time so that
// it keeps its speed at any frame rate.
#include <cmath>

namespace pace {

inline constexpr float kPlannedFramesPerSecond = 60;

// The distance `unitsPerFrame` covers in `dt` seconds, rounded to 1/4096 unit: float sums
// of such steps stay exact, so a 1/60 s frame moves exactly `unitsPerFrame`, no more.
inline float travel(float unitsPerFrame, float dt) {
    constexpr float kGrid = 4096;
    return std::round(unitsPerFrame * dt * kPlannedFramesPerSecond * kGrid) / kGrid;
}

}  // namespace pace
