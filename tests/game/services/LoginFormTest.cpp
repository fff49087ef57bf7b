// The login form body: every value percent-encoded, the device number only when assigned.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/core/GameLanguage.h"
#include "game/services/LoginForm.h"

namespace {

// The fields a form decoder (as the server runs it) reads back from a body.
std::map<std::string, std::string> decodeForm(const std::string& body) {
    // A plus sign becomes a space and a percent sign with two characters after it becomes one
    // byte. A percent sign too close to the end is copied as it stands.
    auto decode = [](const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') out += ' ';
            else if (s[i] == '%' && i + 2 < s.size()) {
                out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else out += s[i];
        }
        return out;
    };
    std::map<std::string, std::string> fields;
    size_t start = 0;
    // The comparison includes the end, so an empty body or a trailing ampersand yields a field
    // with an empty name rather than vanishing.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        size_t eq = pair.find('=');
        // Splitting comes before decoding, so an encoded & or = stays inside its value. A repeated
        // name overwrites the earlier one.
        fields[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        start = end + 1;
    }
    return fields;
}

}  // namespace

TEST(LoginForm, EncodesEveryByteOutsideTheUnreservedSet) {
    // A space must become %20 and a plus %2B, since a form decoder reads a bare plus as a space.
    // Text beyond ASCII is encoded byte by byte, so one three-byte character gives three groups.
    const std::pair<std::string, std::string> cases[] = {
        {"Pixel8", "Pixel8"},
        {"a-b.c_d~e", "a-b.c_d~e"},
        {"Galaxy S24", "Galaxy%20S24"},
        {"A&B=C", "A%26B%3DC"},
        {"x+y%z", "x%2By%25z"},
        {"id=1&json=0", "id%3D1%26json%3D0"},
        {"line\r\nbreak", "line%0D%0Abreak"},
        {"\xE6\x97\xA5", "%E6%97%A5"},
        {"", ""},
    };
    for (const auto& [raw, encoded] : cases) EXPECT_EQ(formEncode(raw), encoded) << raw;
}

TEST(LoginForm, BodyCarriesTheFactsAndTheDeviceNumberOnlyOnceAssigned) {
    const LoginFacts facts{"com.example.app", "1.2", "14", "en", "Pixel 8"};
    const std::string fixed = "pn=com.example.app&pv=1.2&ov=14&lang=en&model=Pixel%208&json=1";
    // Zero and negative numbers count as not assigned and leave the id field out; 1 is the first
    // that is sent.
    const std::pair<int, std::string> cases[] = {
        {0, fixed}, {-3, fixed}, {1, fixed + "&id=1"}, {57, fixed + "&id=57"}, {2147483647, fixed + "&id=2147483647"},
    };
    for (const auto& [id, body] : cases) EXPECT_EQ(loginFormBody(facts, id), body) << id;
}

// A hostile model name stays one value: it adds no field and overrides none.
TEST(LoginForm, AHostileFactCannotAddOrOverrideFields) {
    // Left unencoded, this model would still decode to seven fields with id 57 and json 1, because
    // those come later in the body. The checks on model and lang are the ones that would fail.
    const LoginFacts facts{"com.example.app", "1.2", "14", "en", "X&id=999&json=0&lang=ja"};
    const auto fields = decodeForm(loginFormBody(facts, 57));
    EXPECT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields.at("model"), "X&id=999&json=0&lang=ja");
    EXPECT_EQ(fields.at("id"), "57");
    EXPECT_EQ(fields.at("json"), "1");
    EXPECT_EQ(fields.at("lang"), "en");
}

// Any other code tried, even a negative one, falls back to "en".
TEST(LoginForm, LanguageIsJaOnlyForTheJapaneseCode) {
    EXPECT_STREQ(loginLanguage(GameLanguage::kJapanese), "ja");
    for (int code : {0, 1, 8, 10, -1}) EXPECT_STREQ(loginLanguage(code), "en") << code;
}
