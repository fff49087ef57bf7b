// The int64-text encoding of stored numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/core/DataManager.h"

namespace {

// Checks parseInt64Text against plain, malformed and oversized strings, then checks that what
// int64Text writes is read back as the same number. The two limits serve as the clamped results in
// the first test and as inputs in the second.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(Int64Text, ParseTakesTheLeadingDigitsAndSaturates) {
    struct Case {
        const char* text;
        int64_t value;
    };
    // Text without leading digits gives 0, and a sign must touch its digits, so "- 5" is 0 too.
    // Leading zeros don't count towards overflow.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"+42", 42},
        {"  12", 12},
        {"12abc", 12},
        {"12 34", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},
        {"1.9", 1},
        {"9223372036854775807", kMax},
        {"9223372036854775808", kMax},
        {"-9223372036854775808", kMin},
        {"-9223372036854775809", kMin},
        {"123456789012345678901234567890", kMax},
        {"-123456789012345678901234567890", kMin},
        {"000000000000000000000000000042", 42},
    };
    for (const Case& c : cases) EXPECT_EQ(parseInt64Text(c.text), c.value) << '"' << c.text << '"';
}

TEST(Int64Text, RoundTrip) {
    for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{1700000000}, kMax, kMin}) {
        EXPECT_EQ(parseInt64Text(int64Text(v)), v);
    }
    EXPECT_EQ(int64Text(-1234), "-1234");
}

}  // namespace
