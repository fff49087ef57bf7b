/*
 * Pins down what the Base64 and JSON helpers accept and how they turn down bad input: with an
 * empty result, not an exception. Base64 is checked in both directions, over every byte value and
 * on malformed text. The JSON half reads members of one document that mixes numbers, numeric text
 * and values that must be refused.
 */
#include <gtest/gtest.h>

#include "engine/platform/Base64.h"
#include "engine/platform/Json.h"

namespace b64 = tg::base64;

TEST(Base64, KnownVectorsAndRoundTrip) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"user:pass", "dXNlcjpwYXNz"},
    };
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(b64::encode(plain), coded);
        auto back = b64::decode(coded);
        // Empty text must decode to an empty result that is present, not to a failure; the next
        // line dereferences it.
        ASSERT_TRUE(back) << coded;
        EXPECT_EQ(std::string(back->begin(), back->end()), plain);
    }
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    EXPECT_EQ(b64::decode(b64::encode(all)), all);
    // Short or excess padding, a foreign character, data after padding, a space and leading
    // padding are all refused.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm 9v", "=Zm9"}) EXPECT_FALSE(b64::decode(bad)) << bad;
}

TEST(Json, ParseNeverThrowsAndReadsLenientIntegers) {
    std::string error;
    EXPECT_FALSE(tg::parseJson("{\"a\":", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(tg::parseJson(""));
    EXPECT_FALSE(tg::parseJson("\"\xff\""));  // invalid UTF-8

    auto doc = tg::parseJson(R"({"n":5,"t":" 42 ","f":3.0,"h":2.5,"neg":"-7","w":"12abc","big":1e30,"s":"x","o":{},)"
                             R"("i64max":9223372036854775807,"u64":9223372036854775808,"u64max":18446744073709551615})");
    ASSERT_TRUE(doc);
    struct Case {
        const char* key;
        std::optional<int64_t> expected;
    };
    const Case cases[] = {{"n", 5},  {"t", 42},           {"f", 3},           {"h", std::nullopt}, {"neg", -7},
                          {"w", std::nullopt}, {"big", std::nullopt}, {"s", std::nullopt}, {"o", std::nullopt},
                          {"missing", std::nullopt}, {"i64max", INT64_MAX},
                          // Above int64 a reply number is no integer we can hold, not a negative one.
                          {"u64", std::nullopt}, {"u64max", std::nullopt}};
    // Text may have spaces around the number and 3.0 counts as 3, but 2.5 and "12abc" are refused,
    // not cut short.
    for (const Case& c : cases) EXPECT_EQ(tg::json::integerMember(*doc, c.key), c.expected) << c.key;
    EXPECT_EQ(tg::json::textOr(*doc, "s"), "x");
    // A number is not converted to text, so the fallback is returned.
    EXPECT_EQ(tg::json::textOr(*doc, "n", "fb"), "fb");
    EXPECT_EQ(tg::json::member(tg::Json(3), "n"), nullptr);
    // Dumping replaces the invalid byte with U+FFFD, whose UTF-8 form is EF BF BD, though parsing
    // refuses such input.
    EXPECT_EQ(tg::json::dump(tg::Json(std::string("\xff"))), "\"\xEF\xBF\xBD\"");
}
