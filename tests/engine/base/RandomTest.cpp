#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Random.h"

// Our generator must draw exactly what the C library's 48-bit family draws.
TEST(Random, MatchesLibcSequenceForSeveralSeeds) {
    for (long s : {0L, 1L, 42L, 1766470000L, -5L}) {
        tg::random::seed(s);
        srand48(s);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(tg::random::lrand48(), ::lrand48()) << "seed " << s << " draw " << i;
            ASSERT_DOUBLE_EQ(tg::random::drand48(), ::drand48()) << "seed " << s << " draw " << i;
        }
    }
}
