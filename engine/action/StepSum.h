#pragma once
// A clock advanced by the same frame time step after step, as the actions' clocks are:
// what `steps` double additions of dt give, and how many steps stay before an end. Both
// answer in one go where every addition is exact (the clock and dt whole multiples of dt's
// float ulp, the sum below 2^53 of them: 1/60 s frames summed from 0 for up to 2^24 s), and
// walk the steps one by one otherwise, so the answer is always the one the walk gives.
#include <cstdint>

namespace tg::stepsum {

// clock + dt + dt + ... (`steps` times), each addition rounded to double.
double add(double clock, float dt, uint64_t steps);

// The largest n <= cap with clock + dt·i < end for every i in 1..n (the steps before the
// one that reaches `end`); 0 when dt is not positive.
uint64_t before(double clock, float dt, double end, uint64_t cap);

}  // namespace tg::stepsum
