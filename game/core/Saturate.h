#pragma once
// Battle points are int64. Float results and large products are brought back into that
// range by saturating at the limits, never by an undefined conversion or a wrap-around.
#include <concepts>
#include <cstdint>
#include <limits>

inline constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
inline constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

// Truncates toward zero like a cast, but a value at or beyond ±2^63 gives the nearest
// limit and NaN gives 0 (no meaningful amount, so nothing is paid or charged).
template <std::floating_point F>
constexpr int64_t saturateToInt64(F value) {
    constexpr F twoTo63 = static_cast<F>(9223372036854775808.0);
    if (!(value == value)) return 0;
    if (value >= twoTo63) return kInt64Max;
    if (value < -twoTo63) return kInt64Min;
    return static_cast<int64_t>(value);
}

constexpr int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kInt64Max : kInt64Min;
    return sum;
}

constexpr int64_t saturatingSub(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? kInt64Max : kInt64Min;
    return difference;
}

constexpr int64_t saturatingMul(int64_t a, int64_t b) {
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) return ((a < 0) != (b < 0)) ? kInt64Min : kInt64Max;
    return product;
}
