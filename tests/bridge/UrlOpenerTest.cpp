/*
 * Checks which addresses may be handed to the desktop's URL opener and how they are handed over.
 * The table test calls the filter alone; the fixture tests launch a small shell script in place of
 * the real opener and read back the file it leaves in a temporary folder.
 */
#include "host/desktop/bridge/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "BridgeTestSupport.h"

TEST(UrlOpener, OnlyPlainWebAddressesAreOpenable) {
    const struct {
        std::string url;
        bool openable;
    } cases[] = {
        {"http://example.com", true},
        {"https://example.com/path?q=1#top", true},
        {"HTTPS://Example.com", true},
        {"http://x", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.quillmoor.terraguard", false},
        {"ftp://example.com", false},
        {"http://x\n", false},
        {"http://x\r\nHost: y", false},
        {std::string("http://x\0y", 10), false},
        {"http://x\x7f", false},
        {"http://a b", false},
        {" http://x", false},
        {"-http://x", false},
        {"http://", false},
        {"http:///path", false},
        {"https://?q", false},
        {"http:/x", false},
        {"https://" + std::string(9000, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.openable) << '"' << c.url << '"';
}

class UrlOpenerRun : public ::testing::Test {
protected:
    // A stand-in opener that records its argument count and first argument.
    void SetUp() override {
        opener = dir / "opener.sh";
        writeFile(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened\"\n");
        chmod(opener.c_str(), 0755);
    }

    TempFolder dir;
    std::string opener;
    LogCapture log;
};

TEST_F(UrlOpenerRun, TheAddressReachesTheOpenerAsOneArgumentWithNoShell) {
    UrlOpener urls(opener);
    const std::string tricky = "https://example.com/a;touch${IFS}pwned&$(id)|`id`'\"";
    ASSERT_TRUE(urls.open(tricky));
    // The script writes its record in another process, so it must have ended before the file is
    // read.
    urls.waitForAll();
    EXPECT_EQ(readFile(dir / "opened"), "1|" + tricky);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(UrlOpenerRun, ARefusedAddressStartsNothingAndIsLogged) {
    UrlOpener urls(opener);
    EXPECT_FALSE(urls.open("file:///etc/passwd"));
    // Without this wait, a script started by mistake might not have written yet and the check
    // below would pass too early.
    urls.waitForAll();
    EXPECT_FALSE(std::filesystem::exists(dir / "opened"));
    EXPECT_TRUE(log.contains("refusing to open 'file:///etc/passwd'"));
}

TEST_F(UrlOpenerRun, AMissingOpenerIsLoggedNotFatal) {
    UrlOpener urls(dir / "no-such-opener");
    EXPECT_FALSE(urls.open("https://example.com"));
    EXPECT_TRUE(log.contains("cannot start the URL opener"));
}
