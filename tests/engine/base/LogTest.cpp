// Text from outside as it reaches a log line: on one line, no terminal controls, bounded.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

using tg::log::outside;

TEST(LogOutside, ControlsAreEscapedAndLongTextIsCut) {
    struct Case {
        std::string text;
        size_t most;
        std::string shown;
    };
    const Case cases[] = {
        {"plain text", 256, "plain text"},
        {"ok\n[info] store: FAKE LINE", 256, "ok\\n[info] store: FAKE LINE"},
        {"a\r\tb", 256, "a\\r\\tb"},
        {"\x1b[2J\x1b]0;title\x07", 256, "\\x1B[2J\\x1B]0;title\\x07"},
        {"back\\slash", 256, "back\\\\slash"},
        {"del\x7f", 256, "del\\x7F"},
        {std::string("nul\0x", 5), 256, "nul\\x00x"},
        // UTF-8 stays; the C1 controls and the line separators do not; broken bytes are shown.
        {"テラガード", 256, "テラガード"},
        {"\xc2\x9b" "31m", 256, "\\u009B31m"},
        {"a\xe2\x80\xa8" "b", 256, "a\\u2028b"},
        {"bad\xff\xfe", 256, "bad\\xFF\\xFE"},
        {"\xc0\xaf", 256, "\\xC0\\xAF"},          // an overlong '/'
        {"\xed\xa0\x80", 256, "\\xED\\xA0\\x80"},  // a surrogate
        {"cut\xe3\x83", 256, "cut\\xE3\\x83"},     // a character cut short
        // Cut at a character boundary, with the whole length given.
        {"abcdef", 4, "abcd... (6 bytes)"},
        {"テラ", 4, "テ... (6 bytes)"},
        {"", 4, ""},
        {std::string(200'000, 'x'), 256, std::string(256, 'x') + "... (200000 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(outside(c.text, c.most), c.shown) << c.text.substr(0, 40);
}
