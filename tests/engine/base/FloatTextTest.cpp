#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/base/FloatText.h"
#include "engine/base/Random.h"

namespace {

using tg::text::portable::floatText;
using tg::text::portable::parseDouble;
using tg::text::portable::parseFloat;

std::string standardText(float f) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, p);
}

// The browser build writes saves with the portable text: it must be the standard's, byte
// for byte, or a save moved between the browser and the desktop would read differently.
TEST(FloatText, PortableTextIsTheStandardShortestText) {
    const float cases[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.5f, 100.0f, 1e6f, 1e7f, 123456.0f, 1234567.0f,
                           12345678.0f, 1e-5f, 0.0001f, 3.14159265f, 2.5e-3f, 1e21f, 1e22f, 65504.0f,
                           std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::lowest(),
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float f : cases) EXPECT_EQ(floatText(f), standardText(f)) << "bits of " << standardText(f);
    // And a spread of every exponent from seeded bit patterns.
    tg::random::seed(7);
    for (int i = 0; i < 20000; ++i) {
        uint32_t bits = uint32_t(tg::random::lrand48()) ^ (uint32_t(tg::random::lrand48()) << 16);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isnan(f)) continue;
        ASSERT_EQ(floatText(f), standardText(f)) << "bits " << bits;
    }
}

// The portable parse of `text` as T agrees with std::from_chars reading the whole text.
template <class T>
void expectLikeTheStandard(std::string_view text, std::optional<T> (*parse)(std::string_view)) {
    T expected{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const bool standardWhole = ec == std::errc() && p == text.data() + text.size() && !text.empty();
    std::optional<T> got = parse(text);
    ASSERT_EQ(got.has_value(), standardWhole) << '"' << text << "\" as " << sizeof(T) << "-byte float";
    if (got && !std::isnan(expected)) {
        EXPECT_EQ(*got, expected) << '"' << text << '"';
    }
}

// Accepted and refused whole texts, each against std::from_chars.
TEST(FloatText, PortableParsingAcceptsWhatTheStandardAccepts) {
    const char* cases[] = {"0", "-0", "1", "1.5", "-2.25", ".5", "5.", "1e3", "1E-3", "2.5e+10", "1e", "1e+",
                           "inf", "-INF", "infinity", "nan", "", "+1", " 1", "1 ", "abc", "1.2.3", "0x10",
                           "--1", "-", ".", "e5", "1e99", "1e-99", "3.4028235e38", "1.17549435e-38", "12abc"};
    for (const char* text : cases) {
        expectLikeTheStandard<float>(text, parseFloat);
        expectLikeTheStandard<double>(text, parseDouble);
    }
}

// Every float the portable text writes reads back to itself.
TEST(FloatText, PortableTextReadsBack) {
    tg::random::seed(11);
    for (int i = 0; i < 5000; ++i) {
        float f = float(tg::random::drand48() * std::pow(10.0, double(tg::random::lrand48() % 60) - 30));
        std::optional<float> back = parseFloat(floatText(f));
        ASSERT_TRUE(back) << floatText(f);
        ASSERT_EQ(*back, f) << floatText(f);
    }
}

}  // namespace
