// Addresses as they may appear in a log line: no credentials, no query or fragment tokens.
#include <gtest/gtest.h>

#include "engine/platform/RedactAddress.h"

using tg::redactAddresses;

TEST(RedactAddress, CredentialsAndTokensNeverSurvive) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"https://example.com/share", "https://example.com/share"},
        {"https://example.com:8443/a/b", "https://example.com:8443/a/b"},
        {"https://example.com/s?token=abc123", "https://example.com/s?<redacted>"},
        {"https://example.com/s#access_token=abc123", "https://example.com/s#<redacted>"},
        {"https://example.com?k=v#f", "https://example.com?<redacted>"},
        {"https://user:hunter2@example.com/p", "https://<redacted>@example.com/p"},
        {"https://user@example.com", "https://<redacted>@example.com"},
        {"http://name:pw@host:81/p?mail=a@b", "http://<redacted>@host:81/p?<redacted>"},
        // A password holding '/', '?', '#' or '@' unescaped.
        {"https://player:pa/55@login.example/api", "https://<redacted>@login.example/api"},
        {"http://name:pw?x@host/p", "http://<redacted>@host/p"},
        {"http://name:pw#x@host/p", "http://<redacted>@host/p"},
        {"http://a:b@c@host/p", "http://<redacted>@host/p"},
        // Paths with '@' stay readable when nothing looks like a password.
        {"https://social.example/@terraguard", "https://social.example/@terraguard"},
        // Addresses inside a text, and texts without any.
        {"see https://u:p@x.example/?t=1 and http://y.example/q?s=2 now",
         "see https://<redacted>@x.example/?<redacted> and http://y.example/q?<redacted> now"},
        {"\"https://x.example/?t=9\"", "\"https://x.example/?<redacted>\""},
        {"no address here", "no address here"},
        {"", ""},
        {"://u:p@h?x", "://<redacted>@h?<redacted>"},
    };
    for (const Case& c : cases) EXPECT_EQ(redactAddresses(c.text), c.shown) << c.text;
}
