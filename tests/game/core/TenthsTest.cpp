// Points and tenths of a point: exact inside the range, saturated at its ends, cut toward zero.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/core/Tenths.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(Tenths, FromPointsIsExactUntilTheInt64LimitsThenSaturates) {
    struct Case {
        int64_t points, tenths;
    };
    const Case cases[] = {
        {0, 0},
        {1, 10},
        {-1, -10},
        {200, 2000},
        {kMax / 10, kMax / 10 * 10},  // the largest exact amount: 9223372036854775800
        {kMax / 10 + 1, kMax},        // one point more would wrap
        {kMax, kMax},
        {kMin / 10, kMin / 10 * 10},
        {kMin / 10 - 1, kMin},
        {kMin, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(Tenths::fromPoints(c.points).tenths(), c.tenths);
    }
}

TEST(Tenths, PointsAreCutTowardZero) {
    struct Case {
        int64_t tenths, points;
    };
    const Case cases[] = {
        {0, 0}, {9, 0}, {10, 1}, {19, 1}, {-9, 0}, {-19, -1}, {-20, -2},
        {kMax, kMax / 10},  // 922337203685477580, the last tenths dropped
        {kMin, kMin / 10},  // no overflow at the bottom either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenths);
        EXPECT_EQ(Tenths(c.tenths).points(), c.points);
    }
    // Whole points come back unchanged wherever they fit.
    for (int64_t points : {int64_t{0}, int64_t{7}, int64_t{-7}, kMax / 10, kMin / 10})
        EXPECT_EQ(Tenths::fromPoints(points).points(), points) << points;
}

}  // namespace
