/*
 * Checks how a page turns what the browser gives it into start options: the query string through
 * parsePageOptions, the language list through languageFromBrowser, the window size through
 * deviceForWindow and the WebGL renderer's name through softwareWebgl. The calls take plain values
 * and the tests share no state, so a table row can be added or moved freely. The tables print
 * their input on failure, which shows the row that broke.
 */
#include <gtest/gtest.h>

#include "host/web/page/PageOptions.h"
#include "host/web/page/RendererName.h"

namespace {

using tg::desktop::DeviceSpec;
using tg::web::deviceForWindow;
using tg::web::languageFromBrowser;
using tg::web::PageOptions;
using tg::web::parsePageOptions;

TEST(PageOptions, ReadsTheAddressLikeTheCommandLine) {
    PageOptions o = parsePageOptions("?lang=ja&device=tablet&seed=42&clock=1800000000"
                                     "&login_server_url=http%3A%2F%2F127.0.0.1%3A8765%2F&login_credentials=a%3Ab+c");
    EXPECT_EQ(o.language, "ja");
    // Stops the test here when no device was read, since the next line dereferences it.
    ASSERT_TRUE(o.device);
    EXPECT_TRUE(o.device->isTablet());
    EXPECT_EQ(o.seed, 42);
    EXPECT_EQ(o.clock, 1800000000);
    EXPECT_EQ(o.settings.at("login_server_url"), "http://127.0.0.1:8765/");
    // The escape %3A gives the colon and the plus sign gives the space.
    EXPECT_EQ(o.settings.at("login_credentials"), "a:b c");
    EXPECT_TRUE(o.problems.empty());
}

// Each bad value is named and left out; the rest of the address still applies.
TEST(PageOptions, RefusesWhatCannotBeUsed) {
    struct Case {
        const char* query;
        const char* problem;  // a part of the one problem reported
    };
    for (const Case& c : {Case{"lang=fr", "lang must be en or ja"}, Case{"device=watch", "device must be"},
                          Case{"seed=1.5", "seed must be a whole number"}, Case{"clock=soon", "clock must be"},
                          Case{"Bad-Name=1", "unknown parameter"}, Case{"seed=", "seed must be"}}) {
        PageOptions o = parsePageOptions(std::string(c.query) + "&lang=en");
        // Has to be an ASSERT: problems[0] is read next and an empty list has no such element. It
        // also ends the loop, so later rows do not run after a failure here.
        ASSERT_EQ(o.problems.size(), 1u) << c.query;
        EXPECT_NE(o.problems[0].find(c.problem), std::string::npos) << c.query << ": " << o.problems[0];
        // An unset language counts as en, so this fails just when some other value was taken.
        EXPECT_EQ(o.language.value_or("en"), "en") << c.query;
    }
    EXPECT_TRUE(parsePageOptions("").problems.empty());
    EXPECT_TRUE(parsePageOptions("?&&").problems.empty());
    // A broken escape stays as written rather than eating what follows.
    EXPECT_EQ(parsePageOptions("share_url=100%&lang=en").settings.at("share_url"), "100%");
    EXPECT_EQ(parsePageOptions("share_url=%zz1").settings.at("share_url"), "%zz1");
}

TEST(PageOptions, LanguageFollowsTheBrowsersFirstKnownOne) {
    struct Case {
        const char* languages;
        const char* expected;
    };
    // "jav" must not match on its first two letters, case and a space after the comma do not
    // matter, and a list with no known language gives en.
    for (const Case& c : {Case{"ja-JP,en-US", "ja"}, Case{"en-GB,ja", "en"}, Case{"fr-FR, ja-JP", "ja"},
                          Case{"JA", "ja"}, Case{"de,fr", "en"}, Case{"", "en"}, Case{"jav,ja", "ja"}})
        EXPECT_EQ(languageFromBrowser(c.languages), c.expected) << c.languages;
}

TEST(PageOptions, WindowShapeChoosesTheLayout) {
    struct Case {
        int width, height;
        bool tablet;
    };
    // The edge is a width of three quarters of the height: 750/1000 is 0.75 and a tablet, 749/1000
    // is 0.749 and not. A 0x0 window has no ratio, yet must still give a tablet with a positive
    // size.
    for (const Case& c : {Case{810, 1440, false}, Case{1536, 2048, true}, Case{750, 1000, true}, Case{749, 1000, false},
                          Case{1920, 1080, true}, Case{0, 0, true}}) {
        DeviceSpec d = deviceForWindow(c.width, c.height);
        EXPECT_EQ(d.isTablet(), c.tablet) << c.width << "x" << c.height;
        EXPECT_GT(d.width, 0);
        EXPECT_GT(d.height, 0);
    }
}

}  // namespace

namespace {

TEST(RendererName, SoftwareRasterisersAreKnownByName) {
    struct Case {
        const char* name;
        bool software;
    };
    // "ANGLE" opens software and hardware names alike, so that prefix cannot decide the answer.
    for (const Case& c : {Case{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
                          Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"Google SwiftShader", true},
                          Case{"ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)", false},
                          Case{"Apple GPU", false}, Case{"Adreno (TM) 640", false},
                          Case{"ANGLE (Microsoft, Microsoft Basic Render Driver Direct3D11 vs_5_0 ps_5_0)", true}})
        EXPECT_EQ(tg::web::softwareWebgl(c.name), c.software) << c.name;
}

}  // namespace
