#include "engine/action/StepSum.h"

#include <cstring>

namespace tg::stepsum {
namespace {

// True when clock + dt·i is exact for every i up to `steps`: the clock is a whole multiple
// of dt's ulp (so every partial sum is one too) and the last stays within 53 bits of it.
// Read off the bits: this runs for every catch-up.
bool exact(double clock, float dt, uint64_t steps) {
    if (!(dt > 0) || !(clock >= 0) || steps > (uint64_t(1) << 29)) return false;
    uint32_t dtBits;
    std::memcpy(&dtBits, &dt, sizeof dtBits);
    const int dtExponent = int(dtBits >> 23);  // biased; 0 for subnormals
    // dt = 24-bit integer × 2^grain.
    const int grain = (dtExponent == 0 ? 1 : dtExponent) - 150;
    if (clock > 0) {
        uint64_t clockBits;
        std::memcpy(&clockBits, &clock, sizeof clockBits);
        const int clockExponent = int(clockBits >> 52);
        if (clockExponent == 0) return false;  // subnormal clocks: walk
        const uint64_t mantissa = (clockBits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
        // The clock's lowest set bit weighs 2^(exponent - 1075 + trailing zeros).
        if (clockExponent - 1075 + __builtin_ctzll(mantissa) < grain) return false;
    }
    // dt has 24 bits and steps at most 29, so the product is exact too.
    const uint64_t limitBits = uint64_t(grain + 53 + 1023) << 52;  // 2^(grain + 53), a normal double
    double limit;
    std::memcpy(&limit, &limitBits, sizeof limit);
    return clock + double(steps) * double(dt) < limit;
}

}  // namespace

double add(double clock, float dt, uint64_t steps) {
    if (steps == 0) return clock;
    if (exact(clock, dt, steps)) return clock + double(steps) * double(dt);
    for (uint64_t i = 0; i < steps; ++i) clock += dt;
    return clock;
}

uint64_t before(double clock, float dt, double end, uint64_t cap) {
    if (!(dt > 0)) return 0;
    if (exact(clock, dt, cap + 1)) {
        // clock + dt·i is exact, so the estimate is corrected against the exact sums.
        const double room = (end - clock) / double(dt);
        uint64_t n = room <= 1 ? 0 : room >= double(cap) ? cap : uint64_t(room);
        while (n > 0 && clock + double(n) * double(dt) >= end) --n;
        while (n < cap && clock + double(n + 1) * double(dt) < end) ++n;
        return n;
    }
    uint64_t n = 0;
    while (n < cap) {
        clock += dt;
        if (clock >= end) break;
        ++n;
    }
    return n;
}

}  // namespace tg::stepsum
