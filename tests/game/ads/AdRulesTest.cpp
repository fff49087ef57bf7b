// The advertisement rules without the engine: picture addresses, frequencies (in 64 bits),
// the weighted banner choice and what a downloaded picture must be.
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Random.h"
#include "game/services/AdRules.h"

namespace {

TEST(AdRules, PictureAddressGetsTheHdSuffixOnlyWithoutPng) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://a/house", "http://a/house-hd.png"},
        {"http://a/house.png", "http://a/house.png"},
        {"http://a/house.png?v=2", "http://a/house.png?v=2"},  // ".png" anywhere counts
        {"http://a/x.pngish/y", "http://a/x.pngish/y"},
        {"http://a/house.PNG", "http://a/house.PNG-hd.png"},  // case matters
        {"", "-hd.png"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(adrules::pictureAddress(in), out) << in;
}

TEST(AdRules, FrequencyIsDueByWholeMinutesWithoutOverflow) {
    struct Case {
        int64_t now, last;
        int minutes;
        bool due;
    };
    constexpr int64_t t = 1'700'000'000;
    const Case cases[] = {
        {t, t - 59 * 60, 60, false},
        {t, t - 60 * 60, 60, true},
        {t, 0, 60, true},              // never shown
        {t, t, 0, true},               // 0: whenever not showing
        {t, t, -30, true},             // a negative frequency counts as 0
        {t, 0, INT_MAX, false},        // INT_MAX minutes is 4,085 years: in int32 it would wrap negative
        {t, t + 3600, 60, false},      // clock set back: no time has passed
        {t, t - 1800, 30, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(adrules::isDue(c.now, c.last, c.minutes), c.due) << c.minutes << " min, last " << c.last;
    EXPECT_EQ(adrules::frequencySeconds(INT_MAX), int64_t(INT_MAX) * 60);
    EXPECT_EQ(adrules::frequencySeconds(-1), 0);
}

TEST(AdRules, BannerChoiceFollowsTheWeightsOfLoadedSlotsOnly) {
    using P = std::array<bool, 4>;
    using W = std::array<int, 4>;
    // Walk: r modulo the sum, then slot by slot.
    EXPECT_EQ(adrules::chooseBanner(P{true, true, false, false}, W{1, 3, 0, 0}, 0), 0);
    EXPECT_EQ(adrules::chooseBanner(P{true, true, false, false}, W{1, 3, 0, 0}, 1), 1);
    EXPECT_EQ(adrules::chooseBanner(P{true, true, false, false}, W{1, 3, 0, 0}, 7), 1);
    EXPECT_EQ(adrules::chooseBanner(P{true, true, false, false}, W{1, 3, 0, 0}, 8), 0);
    // A weight without a plug-in never counts; nor does a weight of 0 or less.
    EXPECT_EQ(adrules::chooseBanner(P{false, true, false, false}, W{100, 1, 0, 0}, 5), 1);
    EXPECT_EQ(adrules::chooseBanner(P{true, true, true, false}, W{-5, 2, 0, 0}, 3), 1);
    EXPECT_EQ(adrules::chooseBanner(P{true, true, false, false}, W{0, -3, 0, 0}, 3), std::nullopt);
    EXPECT_EQ(adrules::chooseBanner(P{false, false, false, false}, W{1, 1, 1, 1}, 0), std::nullopt);
    // Weights whose sum leaves int range still work (summed in 64 bits).
    EXPECT_EQ(adrules::chooseBanner(P{true, true, false, false}, W{INT_MAX, INT_MAX, 0, 0}, int64_t(INT_MAX)), 1);

    // AdMob 1, mediation 3 with the seeded generator: mediation about three times in four.
    tg::random::seed(20261224);
    int mediation = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i)
        mediation += adrules::chooseBanner(P{true, true, false, false}, W{1, 3, 0, 0}, tg::random::lrand48()) == 1;
    EXPECT_NEAR(double(mediation) / kDraws, 0.75, 0.03);
}

std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

TEST(AdRules, PictureChecksRefuseWhatIsNoSmallPng) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool refused;
    };
    std::vector<uint8_t> tooBig = pngHeader(10, 10);
    tooBig.resize(adrules::kMaxPictureBytes + 1);
    std::vector<uint8_t> wrongChunk = pngHeader(10, 10);
    wrongChunk[12] = 'X';
    const std::string html = "<html>not found</html>";
    const Case cases[] = {
        {"small png", pngHeader(10, 10), false},
        {"largest sides", pngHeader(adrules::kMaxPictureSide, adrules::kMaxPictureSide), false},
        {"too wide", pngHeader(adrules::kMaxPictureSide + 1, 10), true},
        {"claims 100000 x 100000", pngHeader(100000, 100000), true},
        {"zero height", pngHeader(10, 0), true},
        {"more bytes than allowed", tooBig, true},
        {"header chunk missing", wrongChunk, true},
        {"an html page", {html.begin(), html.end()}, true},
        {"empty", {}, true},
        {"signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(adrules::pictureRefusal(c.bytes).has_value(), c.refused) << c.name;
}

TEST(AdRules, IconTagNamesASlotOrNothing) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0}, {"9", 9}, {"10", std::nullopt}, {"-1", std::nullopt}, {"", std::nullopt},
        {"../x", std::nullopt}, {"1a", std::nullopt}, {"007", std::nullopt}, {"05", 5},
    };
    for (auto [tag, slot] : cases) EXPECT_EQ(adrules::slotFromTag(tag, 10), slot) << tag;
}

}  // namespace
