// Digit grouping of the numbers the screens show.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/core/NumberText.h"

namespace {

// Checks that commas fall every three digits from the right, with the sign left out of the count,
// and that all three formatting functions agree on each value.
TEST(NumberText, GroupsOfThree) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // -999999 would show a comma straight after the minus if the sign were counted as a digit. The
    // smallest int64_t has no positive counterpart, so it catches a formatter that simply negates
    // its input.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {10000, "10,000"},
        {100000, "100,000"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {123456789012, "123,456,789,012"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {-1, "-1"},
        {-1000, "-1,000"},
        {-999999, "-999,999"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetStringByScore(c.value), c.text) << c.value;
        // The other screens' names give the same text.
        EXPECT_EQ(StrByHP(c.value), c.text);
        EXPECT_EQ(GetStringByComment(c.value), c.text);
    }
}

}  // namespace
