#pragma once
// The narration of the two story scenes, five pages of two lines each, in Japanese or
// English, and the war's length that opens the ending.
#include <array>
#include <cstdint>
#include <string>

struct StoryLines {
    static constexpr int kPages = 5;
    std::array<std::string, kPages> upper;
    std::array<std::string, kPages> lower;
};

StoryLines openingLines(bool japanese);
// The first upper line carries the war's length, `warSeconds` since the first start.
StoryLines endingLines(bool japanese, int64_t warSeconds);

// "After the war of %d hours %d%d minutes %d%d seconds..." (hours unpadded, minutes and
// seconds as tens and units), or its Japanese form. Negative time reads as 0.
std::string warLengthLine(int64_t warSeconds, bool japanese);
