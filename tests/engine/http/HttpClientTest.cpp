#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Base64.h"
#include "engine/platform/HttpClient.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace std::chrono_literals;
using tg::HttpClient;
using tg::HttpMethod;
using tg::HttpRequest;
using tg::HttpResponse;
using tg::HttpSettings;
using tg::MainThreadQueue;
using Server = tg::test::LoopbackHttpServer;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // Sends, waits for the worker, and checks the reply only arrives when the queue drains.
    HttpResponse exchange(HttpRequest req, HttpClient& client) {
        std::optional<HttpResponse> got;
        int calls = 0;
        req.callback = [&](const HttpResponse& r) {
            got = r;
            ++calls;
        };
        tg::Ticket ticket = client.send(std::move(req));
        EXPECT_TRUE(client.waitUntilIdle(20s));
        EXPECT_EQ(calls, 0) << "reply ran before the main thread drained its queue";
        queue.drain();
        EXPECT_EQ(calls, 1);
        return got.value_or(HttpResponse{});
    }
    HttpResponse exchange(HttpRequest req) { return exchange(std::move(req), client); }

    tg::test::LogCapture log;
    Server server;
    MainThreadQueue queue;
    HttpClient client{&queue};
};

HttpRequest get(const std::string& url) {
    HttpRequest r;
    r.url = url;
    return r;
}

}  // namespace

TEST_F(HttpClientTest, PostCarriesHeadersBasicAuthAndFormBody) {
    server.setHandler([](const Server::Request&) { return Server::Reply::text(200, R"({"USERID":12})"); });
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.url = server.url("/quask/post/post_android.php");
    req.headers = {"X-Client: terraguard"};
    req.setBasicAuth("user", "secret");
    req.setBody("pn=com.example&pv=1.0&json=1");
    req.tag = "QUASK";

    HttpResponse r = exchange(req);
    EXPECT_TRUE(r.succeeded) << r.errorText;
    EXPECT_EQ(r.responseCode, 200);
    EXPECT_EQ(r.bodyText(), R"({"USERID":12})");
    EXPECT_EQ(r.tag, "QUASK");

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/quask/post/post_android.php");
    EXPECT_EQ(seen[0].header("authorization"), "Basic " + tg::base64::encode("user:secret"));
    EXPECT_EQ(seen[0].header("x-client"), "terraguard");
    EXPECT_EQ(seen[0].header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].bodyText(), "pn=com.example&pv=1.0&json=1");
}

TEST_F(HttpClientTest, EachMethodReachesTheServerWithItsBody) {
    const std::pair<HttpMethod, const char*> methods[] = {
        {HttpMethod::Get, "GET"}, {HttpMethod::Post, "POST"}, {HttpMethod::Put, "PUT"}, {HttpMethod::Delete, "DELETE"}};
    for (auto [method, name] : methods) {
        HttpRequest req = get(server.url("/m"));
        req.method = method;
        if (method != HttpMethod::Get) req.setBody(std::string("body of ") + name);
        EXPECT_TRUE(exchange(req).succeeded) << name;
        auto seen = server.requests().back();
        EXPECT_EQ(seen.method, name);
        EXPECT_EQ(seen.bodyText(), method == HttpMethod::Get ? "" : std::string("body of ") + name);
    }
}

TEST_F(HttpClientTest, GetReturnsBinaryBodiesExactly) {
    std::vector<uint8_t> image;
    for (int i = 0; i < 300'000; ++i) image.push_back(static_cast<uint8_t>((i * 131) ^ (i >> 8)));
    server.setHandler([&](const Server::Request&) { return Server::Reply::bytes(image, "image/png"); });
    HttpResponse r = exchange(get(server.url("/ad-hd.png")));
    EXPECT_TRUE(r.succeeded) << r.errorText;
    EXPECT_EQ(r.body, image);
}

TEST_F(HttpClientTest, RepliesArriveInSendingOrder) {
    std::vector<std::string> order;
    std::vector<tg::Ticket> tickets;
    for (const char* tag : {"first", "second", "third"}) {
        HttpRequest req = get(server.url("/"));
        req.tag = tag;
        req.callback = [&](const HttpResponse& r) { order.push_back(r.tag); };
        tickets.push_back(client.send(req));
    }
    ASSERT_TRUE(client.waitUntilIdle(20s));
    EXPECT_TRUE(order.empty());
    queue.drain();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

// Every way an exchange can go wrong ends in one failure reply with the code and a reason.
TEST_F(HttpClientTest, FailuresAreRepliesWithCodeAndReason) {
    struct Case {
        const char* name;
        Server::Reply reply;
        std::string url;  // "" = the server
        HttpSettings settings;
        long code;
        const char* reason;
        bool reachesServer = true;
    };
    HttpSettings shortTimeout;
    shortTimeout.totalTimeout = 300ms;
    HttpSettings smallCap;
    smallCap.maxBodyBytes = 1000;
    Server::Reply garbage;
    garbage.raw = "this is not HTTP at all\r\n\r\n";
    Server::Reply silent;
    silent.neverAnswer = true;
    Server::Reply unsizedLarge;
    unsizedLarge.raw = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'x');
    std::string refused = "http://127.0.0.1:" + std::to_string(Server::closedPort()) + "/";
    Server::Reply halfClosed;  // promises 1000 bytes, sends 12 and closes
    halfClosed.raw = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"USERID\":57";
    Server::Reply redirectLoop;
    redirectLoop.status = 302;
    redirectLoop.headers = {{"Location", "/x"}};

    const Case cases[] = {
        {"server error", Server::Reply::text(500, "oops"), "", {}, 500, "HTTP 500"},
        {"not found", Server::Reply::text(404, "no"), "", {}, 404, "HTTP 404"},
        {"garbage reply", garbage, "", {}, 0, ""},
        {"timeout", silent, "", shortTimeout, 0, "timed out"},
        {"refused connection", {}, refused, {}, 0, "onnect", false},
        {"body over the cap", Server::Reply::text(200, std::string(5000, 'x')), "", smallCap, 200, "response too large"},
        {"unsized body over the cap", unsizedLarge, "", smallCap, 200, "response too large"},
        {"not a web address", {}, "file:///etc/passwd", {}, 0, "http and https only", false},
        {"closed half-way", halfClosed, "", {}, 200, "ransfer closed"},
        {"redirect loop", redirectLoop, "", {}, 302, "edirects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setHandler([&](const Server::Request&) { return c.reply; });
        HttpClient local(&queue, c.settings);
        size_t before = server.requests().size();
        HttpResponse r = exchange(get(c.url.empty() ? server.url("/x") : c.url), local);
        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.responseCode, c.code);
        EXPECT_FALSE(r.errorText.empty());
        EXPECT_NE(r.errorText.find(c.reason), std::string::npos) << r.errorText;
        // A redirect loop reaches the server once more than the redirect limit allows.
        size_t expected = !c.reachesServer ? 0u : c.code == 302 ? size_t(HttpSettings{}.maxRedirects) + 1 : 1u;
        EXPECT_EQ(server.requests().size() - before, expected);
        if (c.code == 500) {
            EXPECT_EQ(r.bodyText(), "oops");  // the body stays readable
        }
        if (std::string(c.reason) == "response too large") {
            EXPECT_TRUE(r.body.empty());
        }
    }
}

TEST(HttpCredentials, TravelOnlyOverHttpsOrToLoopback) {
    const std::pair<const char*, bool> cases[] = {
        {"https://login.example/quask/", true},
        {"HTTPS://login.example/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.1.2.3/", true},
        {"http://localhost:99/x", true},
        {"http://[::1]:8080/", true},
        {"http://login.example/quask/", false},
        {"http://127.0.0.1.example/", false},
        {"http://localhost.example/", false},
        {"http://128.0.0.1/", false},
        {"http://user:pw@login.example/", false},
        {"http://127.0.0.1@login.example/", false},  // the host is after the '@'
        {"ftp://127.0.0.1/", false},
        {"", false},
        {"not an address", false},
    };
    for (auto [url, safe] : cases) EXPECT_EQ(tg::isSafeForCredentials(url), safe) << url;
}

TEST_F(HttpClientTest, CredentialsAreNotSentOverPlainHttpToAnotherHost) {
    // Refused before any connection: the name need not even resolve.
    HttpRequest withAuth = get("http://login.invalid/quask/post/post_android.php");
    withAuth.setBasicAuth("player", "hunter2");
    HttpResponse r = exchange(withAuth);
    EXPECT_FALSE(r.succeeded);
    EXPECT_NE(r.errorText.find("credentials refused"), std::string::npos) << r.errorText;
    EXPECT_EQ(log.all().find("hunter2"), std::string::npos);

    // Loopback over plain http is allowed (the local servers).
    HttpRequest local = get(server.url("/t"));
    local.setBasicAuth("player", "hunter2");
    EXPECT_TRUE(exchange(local).succeeded);
}

TEST_F(HttpClientTest, HeaderWithLineBreakIsRefusedBeforeSending) {
    HttpRequest req = get(server.url("/"));
    req.headers = {"X-Name: a\r\nX-Injected: b"};
    HttpResponse r = exchange(req);
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.errorText, "invalid request header");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, FailureLogsNeverShowCredentials) {
    HttpRequest req = get("http://name:pw-in-url@127.0.0.1:" + std::to_string(Server::closedPort()) + "/p?token=abc");
    req.setBasicAuth("player", "hunter2");
    exchange(req);
    std::string all = log.all();
    EXPECT_NE(all.find("failed"), std::string::npos) << all;
    for (const std::string& secret : {std::string("hunter2"), tg::base64::encode("player:hunter2"),
                                      std::string("Authorization"), std::string("pw-in-url"), std::string("token=abc")})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in\n" << all;
}

TEST_F(HttpClientTest, FailureLogsDropCredentialsHoweverTheAddressIsWritten) {
    // Settings hold addresses as typed; a password may carry '?', '#' or '/' unescaped.
    const std::string host = "127.0.0.1:" + std::to_string(Server::closedPort());
    struct Case {
        std::string url;
        std::string shown;  // what the log names instead
    };
    const Case cases[] = {
        {"http://name:pw?x@" + host + "/p", "http://<redacted>@" + host + "/p failed"},
        {"http://name:pw#x@" + host + "/p", "http://<redacted>@" + host + "/p failed"},
        {"http://name:pw/x@" + host + "/p", "http://<redacted>@" + host + "/p failed"},
        {"http://name:pw@" + host + "/p?mail=a@b", "http://<redacted>@" + host + "/p?<redacted> failed"},
        {"http://name:pw@" + host, "http://<redacted>@" + host + " failed"},
    };
    for (const auto& [url, shown] : cases) {
        log.clear();
        exchange(get(url));
        std::string all = log.all();
        EXPECT_NE(all.find(shown), std::string::npos) << url << " logged as\n" << all;
        EXPECT_EQ(all.find("name"), std::string::npos) << url << " logged as\n" << all;
        EXPECT_EQ(all.find("pw"), std::string::npos) << url << " logged as\n" << all;
    }
}

TEST_F(HttpClientTest, WithoutAQueueTheCallerHearsAtOnce) {
    HttpClient unwired;
    std::optional<HttpResponse> got;
    HttpRequest req = get(server.url("/"));
    req.tag = "T";
    req.callback = [&](const HttpResponse& r) { got = r; };
    tg::Ticket ticket = unwired.send(req);
    ASSERT_TRUE(got);
    EXPECT_FALSE(ticket.pending());
    EXPECT_FALSE(got->succeeded);
    EXPECT_EQ(got->tag, "T");
    EXPECT_TRUE(server.requests().empty());
}

// Closing the game while a request hangs: the client stops at once and no stale callback
// runs afterwards.
TEST_F(HttpClientTest, ShutdownAbandonsHangingAndQueuedRequests) {
    Server::Reply silent;
    silent.neverAnswer = true;
    server.setHandler([&](const Server::Request&) { return silent; });
    HttpSettings patient;
    patient.totalTimeout = 600s;
    int calls = 0;
    std::vector<tg::Ticket> tickets;
    {
        HttpClient c(&queue, patient);
        for (int i = 0; i < 3; ++i) {
            HttpRequest req = get(server.url("/hang"));
            req.callback = [&](const HttpResponse&) { ++calls; };
            tickets.push_back(c.send(req));
        }
        while (server.requests().empty()) std::this_thread::yield();
        c.shutdown();
        HttpRequest late = get(server.url("/late"));
        late.callback = [&](const HttpResponse& r) {
            EXPECT_FALSE(r.succeeded);
            ++calls;
        };
        tickets.push_back(c.send(late));  // refused at once
        EXPECT_EQ(calls, 1);
    }
    queue.drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(server.requests().size(), 1u);
}

// The ticket is the reply's lifetime: whoever holds it hears the answer, and once it is
// gone the answer is discarded instead of reaching an owner that no longer exists.
TEST_F(HttpClientTest, RepliesFollowTheirTickets) {
    // An owner that keeps its request's ticket as a member, as the services do.
    struct Owner {
        std::vector<std::string>* heard;
        std::string name;
        tg::Ticket reply;
        void ask(HttpClient& client, const std::string& url) {
            HttpRequest req = get(url);
            req.callback = [this](const HttpResponse& r) { heard->push_back(name + ":" + r.bodyText()); };
            reply = client.send(std::move(req));
        }
    };
    server.setHandler([](const Server::Request& r) { return Server::Reply::text(200, r.target.substr(1)); });
    std::vector<std::string> heard;

    // Gone before the reply: nothing runs, not even with the reply already posted.
    {
        auto owner = std::make_unique<Owner>(Owner{&heard, "gone", {}});
        owner->ask(client, server.url("/a"));
        ASSERT_TRUE(client.waitUntilIdle(20s));
        EXPECT_TRUE(owner->reply.pending());
    }
    queue.drain();
    EXPECT_TRUE(heard.empty());

    // Moved: the new holder keeps the reply alive after the first one is gone.
    Owner keeper{&heard, "keeper", {}};
    {
        HttpRequest req = get(server.url("/b"));
        req.callback = [&heard](const HttpResponse& r) { heard.push_back("moved:" + r.bodyText()); };
        tg::Ticket first = client.send(std::move(req));
        keeper.reply = std::move(first);
        EXPECT_FALSE(first.pending());
    }
    ASSERT_TRUE(client.waitUntilIdle(20s));
    queue.drain();
    EXPECT_EQ(heard, std::vector<std::string>{"moved:b"});
    EXPECT_FALSE(keeper.reply.pending());  // answered once, then spent

    // A new request on the same member replaces the old one: only the newer is heard.
    heard.clear();
    keeper.ask(client, server.url("/old"));
    keeper.ask(client, server.url("/new"));
    ASSERT_TRUE(client.waitUntilIdle(20s));
    queue.drain();
    EXPECT_EQ(heard, std::vector<std::string>{"keeper:new"});
    EXPECT_EQ(server.requests().size(), 4u);  // dropping a ticket discards the reply, not the request
}

TEST_F(HttpClientTest, ManyRepliesInFlightReachOnlyTheTicketsStillHeld) {
    server.setHandler([](const Server::Request& r) { return Server::Reply::text(200, r.target.substr(1)); });
    constexpr int kRequests = 40;
    std::vector<int> heard;
    std::vector<tg::Ticket> tickets;
    for (int i = 0; i < kRequests; ++i) {
        HttpRequest req = get(server.url("/" + std::to_string(i)));
        req.callback = [&heard](const HttpResponse& r) { heard.push_back(std::stoi(r.bodyText())); };
        tickets.push_back(client.send(std::move(req)));
    }
    // Every third one is dropped while the requests are still going out.
    std::vector<int> expected;
    for (int i = 0; i < kRequests; ++i) {
        if (i % 3 == 0)
            tickets[size_t(i)].drop();
        else
            expected.push_back(i);
    }
    ASSERT_TRUE(client.waitUntilIdle(20s));
    queue.drain();
    EXPECT_EQ(heard, expected);
    for (const tg::Ticket& t : tickets) EXPECT_FALSE(t.pending());
}
