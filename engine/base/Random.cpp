/*
 * Advances one shared 48-bit state and derives each draw from it.
 */
#include "engine/base/Random.h"

namespace tg::random {
namespace {
constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
constexpr uint64_t kMul = 0x5DEECE66DULL;
constexpr uint64_t kAdd = 0xB;
uint64_t g_state = 0x1234ABCD330EULL;

uint64_t next() {
    // Overflow past 64 bits is harmless, since only the low 48 bits are kept.
    g_state = (g_state * kMul + kAdd) & kMask;
    return g_state;
}
}  // namespace

void seed(int64_t seedValue) {
    g_state = ((static_cast<uint64_t>(seedValue) & 0xFFFFFFFFULL) << 16 | 0x330EULL) & kMask;
}

// Drops the low 17 of 48 bits, leaving 31.
int64_t lrand48() { return static_cast<int64_t>(next() >> 17); }

double drand48() { return static_cast<double>(next()) / static_cast<double>(uint64_t{1} << 48); }

uint64_t state() { return g_state; }

}  // namespace tg::random
