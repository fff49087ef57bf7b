#pragma once
// The process-wide 48-bit linear congruential generator with lrand48 / drand48 semantics
// (a = 0x5DEECE66D, c = 0xB, m = 2^48). Every random draw of the game goes through it so
// a seed makes a run repeatable.
#include <cstdint>

namespace tg::random {

// srand48 semantics: the high 32 bits of the state are the seed, the low 16 are 0x330E.
void seed(int64_t seedValue);
// Non-negative integer in [0, 2^31).
int64_t lrand48();
// Uniform double in [0, 1).
double drand48();
// The raw 48-bit state, for tests that hash a run.
uint64_t state();

}  // namespace tg::random
