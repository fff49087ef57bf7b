// The hero's numbers: one strike, the final blow s × n × (n / 100 + 1) in single precision
// with int64 saturation, and the pose draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "game/battle/SuperHeroRules.h"
#include "game/core/Saturate.h"

namespace {

struct BlowCase {
    int64_t strike;
    int combo;
    int64_t damage;
};

class FinalBlow : public testing::TestWithParam<BlowCase> {};

TEST_P(FinalBlow, IsStrikeTimesHitsTimesHitsPercentPlusOne) {
    const BlowCase c = GetParam();
    EXPECT_EQ(hero::finalBlowDamage(c.strike, c.combo), c.damage);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FinalBlow,
    testing::Values(BlowCase{50, 1, 50},                 // no taps: n = 1, trunc(50 × 1.01)
                    BlowCase{1050, 2, 2142},             // trunc(2100 × 1.02)
                    BlowCase{50, 101, 10150},            // 100 strikes: trunc(5050 × 2.01)
                    BlowCase{1000, 101, 203010},
                    BlowCase{12345, 37, 625768},         // 625,768.05
                    BlowCase{999999, 1000, 10999988224},  // single precision: 10,999,989,000 exactly
                    BlowCase{0, 5, 0}, BlowCase{77, 0, 0},
                    // Large but in range, as single precision gives it.
                    BlowCase{int64_t(1) << 62, 1, 4657802834631196672},
                    BlowCase{5'000'000'000'000'000'000, 1, 5049999731770523648},
                    // The product fits, the float result does not: saturated, no undefined cast.
                    BlowCase{9'200'000'000'000'000'000, 1, kInt64Max},
                    // The product itself overflows int64: saturated before the float step.
                    BlowCase{int64_t(1) << 62, 2, kInt64Max}, BlowCase{7'000'000'000'000'000'000, 2, kInt64Max},
                    BlowCase{kInt64Max, 1, kInt64Max}, BlowCase{kInt64Max, 101, kInt64Max}));

struct StrikeCase {
    int64_t battlePower;
    int morale;
    int64_t strike;
};

class Strike : public testing::TestWithParam<StrikeCase> {};

TEST_P(Strike, IsOneSecondOfTheFieldPlusFifty) {
    const StrikeCase c = GetParam();
    EXPECT_EQ(hero::strikeScore(c.battlePower, c.morale), c.strike);
}

INSTANTIATE_TEST_SUITE_P(Table, Strike,
                         testing::Values(StrikeCase{0, 100, 50}, StrikeCase{1000, 100, 1050},
                                         StrikeCase{1000, 159, 1550},  // morale factor 1.5
                                         StrikeCase{1000, 95, 950},    // 0.9
                                         StrikeCase{5000, 0, 50},
                                         StrikeCase{123456789, 100, 123456840},  // single precision
                                         StrikeCase{1'000'000'000'000'000'000, 150, 1499999942100385792},
                                         StrikeCase{kInt64Max, 150, kInt64Max}));

// Seven candidates the first time, then the six others: a pose never follows itself.
TEST(Pose, NeverRepeatsAndEveryOtherPoseCanFollow) {
    std::set<int> first;
    for (int64_t r = 0; r < 7; ++r) first.insert(hero::nextPose(0, r));
    EXPECT_EQ(first, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    for (int last = 1; last <= 7; ++last) {
        SCOPED_TRACE(last);
        std::set<int> next;
        for (int64_t r = 0; r < 6; ++r) next.insert(hero::nextPose(last, r));
        EXPECT_EQ(next.size(), 6u);
        EXPECT_EQ(next.count(last), 0u);
        EXPECT_GE(*next.begin(), 1);
        EXPECT_LE(*next.rbegin(), 7);
        EXPECT_EQ(hero::nextPose(last, 6), hero::nextPose(last, 0));  // r mod 6
    }
}

// The hit counter's cells are 88 wide and its right edge stands 150 into the frame (138 of room
// after the margin); it pulses to 1.2. Up to one digit it keeps its size; longer counts shrink so
// that even the pulse stays inside, and nothing odd comes of empty or broken sizes.
TEST(HitCounter, LongCountsShrinkSoThePulseStaysInTheFrame) {
    constexpr float kRoom = 138, kPulse = 1.2f;
    for (int digits = 1; digits <= 6; ++digits) {
        SCOPED_TRACE(digits);
        const float width = 88.0f * float(digits);
        const float scale = hero::counterScale(width, kRoom, kPulse);
        EXPECT_LE(width * scale * kPulse, kRoom + 1e-3f);
        EXPECT_GT(scale, 0.0f);
        EXPECT_LE(scale, 1.0f);
        if (digits == 1) EXPECT_EQ(scale, 1.0f);
        else EXPECT_FLOAT_EQ(width * scale * kPulse, kRoom);  // as large as fits
    }
    for (float bad : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(hero::counterScale(bad, kRoom, kPulse), 1.0f);
        EXPECT_EQ(hero::counterScale(88, bad, kPulse), 1.0f);
        EXPECT_EQ(hero::counterScale(88, kRoom, bad), 1.0f);
    }
}

}  // namespace
