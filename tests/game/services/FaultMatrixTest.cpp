// Servers that misbehave: every fault ends the login and the time request in one logged
// failure, stores nothing, is not retried, and the frames keep coming meanwhile.
#include "engine/base/Ref.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/ApplicationLogin.h"
#include "game/services/Heart.h"
#include "tests/game/services/ServicesTestSupport.h"

using namespace servicestest;

namespace {

// Puts the login and the server-time request through a table of broken servers, then through a
// server that stalls. Each table row supplies the reply, the address and the error text to expect,
// and one loop runs both requests against it and checks that store, hearts and advertisements are
// untouched. The stall tests hold requests at the gate while frames run, then either release them
// or shut the client down first.
struct Fault {
    const char* name;
    Server::Reply reply;
    // Matched as a part of the line. First letters are left off, so "onnect" fits both "Connect"
    // and "connect", and an empty reason fits any error text.
    const char* reason;       // in the logged error text
    std::string baseUrl = "";  // "" = the test server
    // How many requests reach the test server for each of the two calls; 0 where the failure comes
    // before anything arrives there.
    size_t requestsPerExchange = 1;
};

std::vector<Fault> faults() {
    Server::Reply hang;
    hang.neverAnswer = true;
    Server::Reply garbage;
    garbage.raw = "this is not HTTP at all\r\n\r\n";
    Server::Reply huge;  // no length given: the cap must stop the stream
    // 8u << 20 is 8,388,608 bytes. This body runs 4096 bytes past that, and the declared one below
    // exceeds it by a single byte.
    huge.raw = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string((8u << 20) + 4096, '{');
    Server::Reply hugeDeclared = Server::Reply::text(200, std::string((8u << 20) + 1, ' '));
    Server::Reply halfClosed;
    // The header promises 1000 bytes but only 13 follow. The 57 among them is readable and still
    // must not be stored.
    halfClosed.raw = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"USERID\":57,";
    Server::Reply loop;
    // The handler gives this same reply for /again too, so the chain ends only at the client's
    // limit: the first request plus maxRedirects more.
    loop.status = 302;
    loop.headers = {{"Location", "/again"}};
    const std::string closed = "http://127.0.0.1:" + std::to_string(Server::closedPort()) + "/";
    // The HTTP 500 row carries a well-formed USERID, so it fails on the status alone and not on
    // its content.
    return {
        {"refused", {}, "onnect", closed, 0},
        {"hanging", hang, "timed out"},
        {"server error", Server::Reply::text(500, R"({"USERID":57})"), "HTTP 500"},
        {"garbage", garbage, ""},
        {"huge unsized body", huge, "response too large"},
        {"huge declared body", hugeDeclared, "response too large"},
        {"closed half-way", halfClosed, "ransfer closed"},
        {"redirect loop", loop, "edirects", "", size_t(tg::HttpSettings{}.maxRedirects) + 1},
        {"credentials over plain http", {}, "credentials refused", "http://login.invalid/", 0},
    };
}

class FaultMatrix : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        tg::HttpSettings quick;
        quick.totalTimeout = 400ms;  // the hanging server
        http.setSettings(quick);
    }
    // `base` must end in a slash, because the time server's path is appended to it directly.
    void pointServersAt(const std::string& base) {
        GameSettings settings = GameSettings::current();
        settings.loginServerUrl = base;
        settings.timeServerUrl = base + "mossyharbor/";
        GameSettings::install(settings);
    }
};

}  // namespace

TEST_F(FaultMatrix, EachFaultIsOneLoggedFailureThatStoresNothing) {
    for (const Fault& f : faults()) {
        SCOPED_TRACE(f.name);
        tg::Store::getInstance().clear();
        logs.clear();
        // The server's request list is not cleared between rows, so each row counts from where it
        // started.
        const size_t before = server.requests().size();
        // The handler refers to this pass's `f`, so every pass must install its own before sending
        // anything.
        server.setHandler([&](const Server::Request&) { return f.reply; });
        pointServersAt(f.baseUrl.empty() ? server.url("/") : f.baseUrl);

        auto ads = tg::makeRef<AdvertisementManager>();
        auto login = tg::makeRef<ApplicationLogin>(http);
        login->init(ads.get());
        Heart heart(http);
        heart.init(5, 1800);
        // Taken before the requests go out, to show below that a failed time request does not move
        // it.
        const int64_t referencePoint = heart.manager().lastSaveTime();
        login->login();
        heart.setCanGetServerTime(true);

        // The game plays on while the exchanges go wrong; replies run in a frame.
        for (int i = 0; i < 3; ++i) frame();
        settle();
        for (int i = 0; i < 30; ++i) frame();
        // Replies are delivered in a frame, so once the client is idle one more frame is needed
        // before the results can be checked.
        ASSERT_TRUE(http.waitUntilIdle(30s));
        frame();

        EXPECT_FALSE(login->isRequestInFlight());
        EXPECT_FALSE(login->isReplyHandled());
        // The manager must be back at ready and not stuck in requesting, with the server time
        // still 0.
        EXPECT_EQ(heart.manager().getStatus(), HeartManager::kReady);
        EXPECT_EQ(heart.manager().serverTime(), 0);
        EXPECT_FALSE(heart.manager().hasDifferenceRecord());
        EXPECT_EQ(heart.manager().lastSaveTime(), referencePoint);
        EXPECT_EQ(heart.getHeartCount(), 5);

        auto& store = tg::Store::getInstance();
        EXPECT_FALSE(store.hasKey(SaveKey::device_id));
        EXPECT_FALSE(store.hasKey(SaveKey::HM_HAS_DT_RECORD));
        EXPECT_FALSE(store.hasKey(SaveKey::HM_DIFF_TIME));
        EXPECT_TRUE(ads->houseAd().imageUrl.empty());
        EXPECT_EQ(ads->iconAdsCount(), 0);

        // Two requests fail but only one logs "response failed". Both write an "error buffer: "
        // line, which is why the count of reasons below is 2.
        EXPECT_EQ(logs.count("response failed", tg::log::Level::Warn), 1) << logs.all();
        int reasons = 0;
        for (const auto& line : logs.lines())
            if (line.level >= tg::log::Level::Warn && line.text.find("error buffer: ") != std::string::npos &&
                line.text.find(f.reason) != std::string::npos)
                ++reasons;
        EXPECT_EQ(reasons, 2) << logs.all();
        EXPECT_FALSE(logs.contains("QUASK login success!"));
        EXPECT_FALSE(logs.contains("QUASK json"));
        // One exchange each, no retry (a redirect loop follows its redirects once).
        EXPECT_EQ(server.requests().size() - before, 2 * f.requestsPerExchange);
    }
}

// The server holds both start-up requests: frames keep stepping, nothing waits or is applied,
// and once the server answers both replies land in a frame.
TEST_F(FaultMatrix, FramesStepWhileEveryStartUpRequestIsHeld) {
    server.setHandler([this](const Server::Request& r) {
        gate.wait();
        return route(r);
    });
    loginReply = [](const Server::Request&) { return Server::Reply::text(200, R"({"USERID":57})"); };
    // The 400 ms limit from SetUp could end the held requests as timeouts before the gate opens.
    http.setSettings({});  // the default, patient timeouts
    auto ads = tg::makeRef<AdvertisementManager>();
    auto login = tg::makeRef<ApplicationLogin>(http);
    login->init(ads.get());
    Heart heart(http);
    heart.init(5, 1800);
    login->login();
    heart.setCanGetServerTime(true);
    ASSERT_TRUE(gate.holding());

    // The director's counter is not reset for this test, so only the difference is compared.
    const uint64_t framesBefore = tg::Director::getInstance()->getTotalFrames();
    for (int i = 0; i < 120; ++i) frame();  // two seconds of game while the server stalls
    EXPECT_EQ(tg::Director::getInstance()->getTotalFrames(), framesBefore + 120);
    EXPECT_TRUE(login->isRequestInFlight());
    EXPECT_EQ(heart.manager().getStatus(), HeartManager::kRequesting);
    EXPECT_FALSE(tg::Store::getInstance().hasKey(SaveKey::device_id));

    gate.release();
    settle();
    EXPECT_FALSE(login->isRequestInFlight());
    EXPECT_EQ(DataManager::loadData(SaveKey::device_id, 0), 57);
    EXPECT_EQ(heart.manager().getStatus(), HeartManager::kReady);
    EXPECT_TRUE(heart.manager().hasDifferenceRecord());
}

// Closing the game while the server stalls: no reply runs afterwards.
TEST_F(FaultMatrix, ShutdownWhileHeldDropsTheReplies) {
    server.setHandler([this](const Server::Request& r) {
        gate.wait();
        return route(r);
    });
    loginReply = [](const Server::Request&) { return Server::Reply::text(200, R"({"USERID":57})"); };
    auto ads = tg::makeRef<AdvertisementManager>();
    auto login = tg::makeRef<ApplicationLogin>(http);
    login->init(ads.get());
    login->login();
    ASSERT_TRUE(gate.holding());
    // The shutdown must come before the release; the other way round the reply could arrive in
    // time and be applied.
    http.shutdown();
    gate.release();
    // These frames give a reply that was wrongly kept the chance to run and show itself in the
    // checks below.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(tg::Store::getInstance().hasKey(SaveKey::device_id));
    EXPECT_FALSE(logs.contains("QUASK"));
}
