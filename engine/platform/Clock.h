#pragma once
// The wall clock in Unix seconds. Every wall-clock read of the engine and the game goes
// through here so tests can set or move time instead of reading the real clock.
#include <cstdint>

namespace tg::clock {

// Current Unix time in whole seconds (the fixed time while one is set).
int64_t now();
// Current Unix time with sub-second precision.
double nowSeconds();
// Freezes the clock at `unixSeconds` until `useSystemTime()`.
void setFixed(double unixSeconds);
// Moves a fixed clock forward (or a system clock, by an offset).
void advance(double seconds);
// Back to the real clock with no offset.
void useSystemTime();

}  // namespace tg::clock
