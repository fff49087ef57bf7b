#pragma once
// Whole hours, minutes and seconds of an elapsed time, as the result screen and the
// ending print it. Negative times (a clock set back) count as 0.
#include <cstdint>

struct ElapsedTime {
    int64_t hours = 0;
    int64_t minutes = 0;  // 0-59
    int64_t seconds = 0;  // 0-59
};

constexpr ElapsedTime splitElapsed(int64_t elapsedSeconds) {
    const int64_t e = elapsedSeconds > 0 ? elapsedSeconds : 0;
    const int64_t h = e / 3600;
    const int64_t m = e / 60 - 60 * h;
    return {h, m, e - 60 * m - 3600 * h};
}
