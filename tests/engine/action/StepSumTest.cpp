// The clock sums in one go give exactly what adding dt step by step gives, bit for bit:
// clocks at 0, after a float leftover, late in a long game and near the edge of exactness,
// frame times of every kind, and step counts up to far past an idle stretch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/action/StepSum.h"

namespace {

double walkAdd(double clock, float dt, uint64_t steps) {
    for (uint64_t i = 0; i < steps; ++i) clock += dt;
    return clock;
}

uint64_t walkBefore(double clock, float dt, double end, uint64_t cap) {
    if (!(dt > 0)) return 0;
    uint64_t n = 0;
    while (n < cap) {
        clock += dt;
        if (clock >= end) break;
        ++n;
    }
    return n;
}

uint64_t bits(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

const double kClocks[] = {0.0, 1.0 / 60.0f, 0.5, 1e-9, 0.3000000119, 2.0 / 3.0, 12345.678, 86400.0 * 3,
                          16777000.0, 16777215.9, 1e12};
const float kDts[] = {1.0f / 60, 1.0f / 30, 1.0f / 120, 0.1f, 0.25f, 1e-3f, 7.3f, 1e-40f, 0.0f, -1.0f / 60};
const uint64_t kSteps[] = {0, 1, 2, 17, 59, 60, 1023, 1024, 100000};

TEST(StepSum, AddIsTheStepByStepSum) {
    for (double clock : kClocks)
        for (float dt : kDts)
            for (uint64_t steps : kSteps)
                EXPECT_EQ(bits(tg::stepsum::add(clock, dt, steps)), bits(walkAdd(clock, dt, steps)))
                    << "clock " << clock << " dt " << dt << " steps " << steps;
}

TEST(StepSum, BeforeCountsTheStepsTheWalkCounts) {
    for (double clock : kClocks)
        for (float dt : kDts)
            for (double ahead : {0.0, 1e-12, 1.0 / 60, 0.5, 1.0, 1.0 + 1.0 / 60, 2.0, 17.0, 50.0, 1e4})
                for (uint64_t cap : {uint64_t(0), uint64_t(1), uint64_t(1024)}) {
                    // Ends on the clock's grid (a duration of whole frames) and between.
                    for (double end : {clock + ahead, walkAdd(clock, dt, uint64_t(ahead * 60))})
                        EXPECT_EQ(tg::stepsum::before(clock, dt, end, cap), walkBefore(clock, dt, end, cap))
                            << "clock " << clock << " dt " << dt << " end " << end << " cap " << cap;
                }
}

}  // namespace
