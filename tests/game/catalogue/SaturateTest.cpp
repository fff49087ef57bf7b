// Float-to-int64 conversion and int64 arithmetic at the limits.
#include "game/core/Saturate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Saturate, FloatAndDoubleToInt64) {
    EXPECT_EQ(saturateToInt64(12.9f), 12);
    // Conversion cuts toward zero, so this is -12 and not the floor, -13.
    EXPECT_EQ(saturateToInt64(-12.9), -12);
    // kInt64Max is 2^63 - 1, which a float cannot hold, so the upper bound has to be tested
    // against 2^63 with that value counted as too large.
    EXPECT_EQ(saturateToInt64(9.2233720368547758e18f), kInt64Max);  // 2^63 itself
    EXPECT_EQ(saturateToInt64(1e30f), kInt64Max);
    EXPECT_EQ(saturateToInt64(std::numeric_limits<double>::infinity()), kInt64Max);
    EXPECT_EQ(saturateToInt64(-1e30), kInt64Min);
    EXPECT_EQ(saturateToInt64(-9.2233720368547758e18), kInt64Min);
    // NaN fails every ordered comparison, so range checks alone would let it through to an
    // undefined cast.
    EXPECT_EQ(saturateToInt64(std::nanf("")), 0);
    EXPECT_EQ(saturateToInt64(9.2233720368547748e18), 9223372036854774784);  // largest double below 2^63
}

TEST(Saturate, Arithmetic) {
    EXPECT_EQ(saturatingAdd(kInt64Max, 1), kInt64Max);
    EXPECT_EQ(saturatingAdd(kInt64Min, -1), kInt64Min);
    EXPECT_EQ(saturatingAdd(5, -7), -2);
    EXPECT_EQ(saturatingSub(kInt64Min, 1), kInt64Min);
    // The true result is 2^63, one more than the maximum.
    EXPECT_EQ(saturatingSub(0, kInt64Min), kInt64Max);
    EXPECT_EQ(saturatingMul(kInt64Max, 2), kInt64Max);
    EXPECT_EQ(saturatingMul(kInt64Max, -2), kInt64Min);
    EXPECT_EQ(saturatingMul(-3, 4), -12);
}

}  // namespace
