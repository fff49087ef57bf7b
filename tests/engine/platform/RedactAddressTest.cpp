// Addresses as they may appear in a log line: no credentials, no query or fragment tokens.
#include <gtest/gtest.h>

#include "engine/platform/RedactAddress.h"

using tg::redactAddress;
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
        // Not well formed: whatever stands before the '@' still goes.
        {"login to http:/user:PASS@host/ failed", "login to http:/<redacted>@host/ failed"},
        {"login to http:user:PASS@host failed", "login to http:<redacted>@host failed"},
        {"OpenURL(http:user:PASS@host/p, false)", "OpenURL(http:<redacted>@host/p, false)"},
        {"http://user:pa ss@host/p and more", "http://<redacted>@host/p and more"},
        {"http://user:pa ss word@host/p", "http://<redacted>@host/p"},
        {"https://user:pa ss@host/a then https://x.example/", "https://<redacted>@host/a then https://x.example/"},
        // Colons that are no credentials stay.
        {"at 12:30 the time: 5", "at 12:30 the time: 5"},
        {"warn: https://host:8080/p done", "warn: https://host:8080/p done"},
        {"note:see mail", "note:see mail"},
        {"sent with user:PASS@host/p", "sent with <redacted>@host/p"},
        {"mail me@example.com", "mail me@example.com"},
    };
    for (const Case& c : cases) EXPECT_EQ(redactAddresses(c.text), c.shown) << c.text;
}

// A setting's value or a request's address, taken whole.
TEST(RedactAddress, AWholeAddressLosesItsCredentialsHoweverItIsWritten) {
    struct Case {
        const char* address;
        const char* shown;
    };
    const Case cases[] = {
        {"https://login.example/api/", "https://login.example/api/"},
        {"https://u:p@login.example/api/", "https://<redacted>@login.example/api/"},
        {"http:/user:PASS@host/", "http:/<redacted>@host/"},
        {"http:user:PASS@host", "http:<redacted>@host"},
        {"http://user:pa ss@host/", "http://<redacted>@host/"},
        {"http://user: PASS @host/login", "http://<redacted>@host/login"},
        {"user:PASS@host/", "<redacted>@host/"},
        {"http:user:pa/ss@host/x", "http:<redacted>@host/x"},
        {"https://social.example/@terraguard", "https://social.example/@terraguard"},
        {"https://x.example/s?token=1", "https://x.example/s?<redacted>"},
        {"phone", "phone"},
        {"what?", "what?"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(redactAddress(c.address), c.shown) << c.address;
}
