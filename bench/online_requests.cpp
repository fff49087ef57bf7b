// The online services against a real HTTP server on 127.0.0.1.
//
// FrameWhileStartUpRequestsStall: frame time of the busiest battlefield (bench/BusiestBattlefield.h)
// while the start-up login and time requests are out to a server that stalls for 10 s,
// against the same frames with nothing on the network (argument 0). Each step is timed on
// its own; the counters give the median, the 99th percentile and the longest frame, and
// the longest over the median, and how many frames took over 1.5 times the median. The run
// fails if a reply arrived before the frames ended.
//
// RoundTripMemory: 1,000 login and time round trips (a fresh login client each, so every
// reply is parsed and applied); heap in use after the first 100 and after all 1,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/OnlineRig.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "game/core/GameSettings.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/ApplicationLogin.h"
#include "game/services/CommonFunction.h"
#include "game/services/Heart.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using Server = tg::test::LoopbackHttpServer;
using SteadyClock = std::chrono::steady_clock;

constexpr auto kStall = std::chrono::seconds(10);
constexpr int kStallFrames = 600;
constexpr int kRoundTrips = 1000;
constexpr int kWarmRoundTrips = 100;

const char kLoginReply[] = R"({"USERID":57,
    "HOUSEAD":{"URL_SCHEME":"house://","LINK_URL":"example.test/h","IMG_URL":"http://127.0.0.1/h.png","FREQUENCY":"30"},
    "ICONAD":{"IMG1_URL":"http://127.0.0.1/i1.png","LINK1_URL":"l1","IMG2_URL":"http://127.0.0.1/i2.png"},
    "DIALOGAD":{"URL_SCHEME":"dialog://","TEXT":"Try it","LINK_URL":"http://example.test/d","FREQUENCY":30},
    "AD":{"ADMEDIATION":{"KEY":"med-key","RATIO":"3"},"ADMOB":{"PUBLISHERID":"pub-1","RATIO":1}}})";

Server::Reply answer(const Server::Request& r, std::chrono::milliseconds delay) {
    Server::Reply reply = r.target.find("getCurrentTime") != std::string::npos
                              ? Server::Reply::text(200, R"({"timeInString":"1700000000"})")
                              : Server::Reply::text(200, kLoginReply);
    reply.delay = delay;
    return reply;
}

void pointServicesAt(const Server& server) {
    GameSettings settings;
    settings.loginServerUrl = server.url("/");
    settings.loginCredentials = "bench:pass";
    settings.timeServerUrl = server.url("/mossyharbor/");
    settings.timeCredentials = "bench:time";
    GameSettings::install(settings);
}

void BM_FrameWhileStartUpRequestsStall(benchmark::State& state) {
    bench::OnlineRig& r = bench::onlineRig();
    if (!r.ok) {
        state.SkipWithError("the headless battlefield could not be built");
        return;
    }
    const bool requestsOut = state.range(0) != 0;
    Server server;
    server.setHandler([](const Server::Request& q) { return answer(q, kStall); });
    pointServicesAt(server);
    tg::RefPtr<AdvertisementManager> ads = tg::makeRef<AdvertisementManager>();
    tg::RefPtr<ApplicationLogin> login = tg::makeRef<ApplicationLogin>();
    std::unique_ptr<Heart> heart = std::make_unique<Heart>();
    if (requestsOut) {
        // What the game's start-up sends.
        login->init(ads.get());
        login->login();
        heart->init(5, 1800);
        heart->setCanGetServerTime(true);
    }

    tg::Director* director = tg::Director::getInstance();
    std::vector<double> frameMicros;
    frameMicros.reserve(kStallFrames);
    long frames = 0;
    for (auto _ : state) {
        if (frames % 60 == 0) {
            state.PauseTiming();
            r.field.keepBusy();
            state.ResumeTiming();
        }
        const auto start = SteadyClock::now();
        director->step(bench::kFrame);
        frameMicros.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count());
        ++frames;
    }
    if (requestsOut && (!login->isRequestInFlight() || heart->manager().getStatus() != HeartManager::kRequesting))
        state.SkipWithError("a reply arrived before the frames ended: the stall was too short for this run");

    const double median = bench::percentile(frameMicros, 0.5);
    const double longest = frameMicros.empty() ? 0 : *std::max_element(frameMicros.begin(), frameMicros.end());
    state.counters["median us"] = median;
    state.counters["p99 us"] = bench::percentile(frameMicros, 0.99);
    state.counters["max us"] = longest;
    state.counters["max/median"] = median > 0 ? longest / median : 0;
    state.counters["frames over 1.5x median"] =
        double(std::count_if(frameMicros.begin(), frameMicros.end(), [&](double us) { return us > 1.5 * median; }));
    state.counters["requests out"] = requestsOut ? 2 : 0;

    // The stalled exchanges end when the server stops; their replies find no one.
    login.reset();
    heart.reset();
    server.stop();
    tg::HttpClient::getInstance().waitUntilIdle(std::chrono::seconds(30));
    director->step(bench::kFrame);
}
BENCHMARK(BM_FrameWhileStartUpRequestsStall)->Arg(0)->Arg(1)->Iterations(kStallFrames)->Unit(benchmark::kMicrosecond);

void BM_RoundTripMemory(benchmark::State& state) {
    bench::OnlineRig& r = bench::onlineRig();
    if (!r.ok) {
        state.SkipWithError("the headless battlefield could not be built");
        return;
    }
    Server server;
    server.setHandler([](const Server::Request& q) { return answer(q, std::chrono::milliseconds(0)); });
    pointServicesAt(server);
    tg::HttpClient& http = tg::HttpClient::getInstance();
    tg::Director* director = tg::Director::getInstance();
    tg::RefPtr<AdvertisementManager> ads = tg::makeRef<AdvertisementManager>();
    std::unique_ptr<Heart> heart = std::make_unique<Heart>();
    heart->init(5, 1800);
    heart->setCanGetServerTime(true);

    long trips = 0;
    long warmKiB = 0;
    bool allApplied = true;
    for (auto _ : state) {
        tg::RefPtr<ApplicationLogin> login = tg::makeRef<ApplicationLogin>();
        login->init(ads.get());
        login->login();
        heart->updateServerTime();
        if (!http.waitUntilIdle(std::chrono::seconds(30))) {
            state.SkipWithError("a round trip did not finish");
            return;
        }
        director->getMainThreadQueue()->drain();  // the replies only: the field's frames would blur the figure
        allApplied = allApplied && login->isReplyHandled() && heart->manager().serverTime() != 0;
        server.clearRequests();
        if (++trips == kWarmRoundTrips) warmKiB = bench::heapInUseKiB();
    }
    const long endKiB = bench::heapInUseKiB();
    if (!allApplied) state.SkipWithError("a reply was not applied");
    state.counters["round trips"] = double(trips);
    state.counters["heap KiB after 100"] = double(warmKiB);
    state.counters["heap KiB after all"] = double(endKiB);
    state.counters["growth KiB"] = double(endKiB - warmKiB);
    state.counters["RSS KiB"] = double(bench::residentKiB());
}
BENCHMARK(BM_RoundTripMemory)->Iterations(kRoundTrips)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
