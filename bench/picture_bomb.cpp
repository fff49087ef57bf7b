// A 64 x 64 PNG of about 1 MB whose image data inflates to 1 GiB, against an honest 64 x 64
// picture (argument 0: honest, 1: the bomb).
//
// DownloadedHouseAd: the busiest battlefield's frames while the house ad's picture is
// downloaded from a server on 127.0.0.1, checked, stored and built into the ad; each step is
// timed on its own until the ad is ready. Counters: the median frame, the longest, and the
// longest over the median.
//
// StoredHouseAdAtLaunch: the stored picture decoded once on the main thread, as a launch
// does for the house ad it kept (one iteration is one launch's decode).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

#include "bench/OnlineRig.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/TextureCache.h"
#include "game/services/AdPicture.h"
#include "game/services/AdvertisementManager.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/PngBytes.h"

namespace {

using Server = tg::test::LoopbackHttpServer;
using SteadyClock = std::chrono::steady_clock;

constexpr size_t kBombInflated = size_t(1) << 30;

const std::vector<uint8_t>& picture(bool bomb) {
    static const std::vector<uint8_t> honest = tg::test::pngBytes({});
    static const std::vector<uint8_t> heavy = tg::test::pngBytes({.extraInflated = kBombInflated});
    return bomb ? heavy : honest;
}

void BM_DownloadedHouseAd(benchmark::State& state) {
    bench::OnlineRig& r = bench::onlineRig();
    if (!r.ok) {
        state.SkipWithError("the headless battlefield could not be built");
        return;
    }
    const bool bomb = state.range(0) != 0;
    Server server;
    const std::vector<uint8_t> bytes = picture(bomb);
    server.setHandler([&](const Server::Request&) { return Server::Reply::bytes(bytes, "image/png"); });
    tg::Director* director = tg::Director::getInstance();
    std::vector<double> frameMicros;
    bool ready = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(adpicture::pathOf(AdvertisementManager::kHouseAdFile).c_str());
        tg::RefPtr<AdvertisementManager> ads = tg::makeRef<AdvertisementManager>();
        const std::string address = server.url("/house.png"), link = "example.test/house";
        ads->setHouseAds(address, link, 1);
        state.ResumeTiming();
        int frames = 0;
        while (!ads->loadedHouseAds(address, link) && frames < 60 * 60) {
            if (frames % 60 == 0) r.field.keepBusy();
            const auto start = SteadyClock::now();
            director->step(bench::kFrame);
            frameMicros.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count());
            ++frames;
        }
        ready = ready && ads->loadedHouseAds(address, link);
    }
    if (!ready) state.SkipWithError("the house ad never became ready");
    const double mid = bench::percentile(frameMicros, 0.5);
    const double longest = frameMicros.empty() ? 0 : *std::max_element(frameMicros.begin(), frameMicros.end());
    state.counters["file KiB"] = double(bytes.size()) / 1024;
    state.counters["median us"] = mid;
    state.counters["max us"] = longest;
    state.counters["max/median"] = mid > 0 ? longest / mid : 0;
    server.stop();
}
BENCHMARK(BM_DownloadedHouseAd)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StoredHouseAdAtLaunch(benchmark::State& state) {
    bench::OnlineRig& r = bench::onlineRig();
    if (!r.ok) {
        state.SkipWithError("the headless battlefield could not be built");
        return;
    }
    const std::string path = adpicture::pathOf("bench-stored.png");
    const std::vector<uint8_t>& bytes = picture(state.range(0) != 0);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    for (auto _ : state) {
        if (!adpicture::decodes(path)) state.SkipWithError("the stored picture does not decode");
    }
    tg::TextureCache::getInstance().removeTextureForKey(path);
    std::remove(path.c_str());
}
BENCHMARK(BM_StoredHouseAdAtLaunch)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
