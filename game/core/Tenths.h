#pragma once
// An amount in tenths of a displayed point. The battle keeps points (the score and its
// total, the monster's hit points, the cannon's points) in tenths so that fractional income
// adds up; screens and prices speak in whole points. These are the conversions between the
// two, so that no one writes the factor by hand.
#include <cstdint>

#include "game/core/Saturate.h"

class Tenths {
public:
    constexpr Tenths() = default;
    constexpr explicit Tenths(int64_t tenths) : tenths_(tenths) {}

    // Whole points as tenths, saturating at the int64 limits instead of wrapping.
    static constexpr Tenths fromPoints(int64_t points) { return Tenths(saturatingMul(points, 10)); }

    // Whole points, cut toward zero (19 tenths are 1 point, -19 are -1).
    constexpr int64_t points() const { return tenths_ / 10; }
    constexpr int64_t tenths() const { return tenths_; }

private:
    int64_t tenths_ = 0;
};
