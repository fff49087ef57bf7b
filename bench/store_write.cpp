// One durable store write (one committed WAL transaction with a full sync), as the game
// does on every save. Reports the median and the 99th percentile per write.
// The store lives in a folder under the current directory (real disk, not tmpfs) unless
// TG_BENCH_DIR names another.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Store.h"

namespace {

std::string makeFolder() {
    const char* base = std::getenv("TG_BENCH_DIR");
    std::string pattern = std::string(base ? base : ".") + "/store-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[i];
}

// One timed score write per iteration, as the periodic save makes them.
void timeScoreWrites(benchmark::State& state, tg::Store& store, std::vector<double>& micros) {
    long long score = 1'000'000'000;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        bool ok = store.setStringForKey("DATA_SAVE_SCORE", std::to_string(score += 37));
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ok);
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
}

void reportMicros(benchmark::State& state, const std::vector<double>& micros) {
    if (micros.empty()) return;
    state.counters["median_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
}

void BM_DurableStoreWrite(benchmark::State& state) {
    std::string dir = makeFolder();
    if (dir.empty()) {
        state.SkipWithError("cannot create a folder for the store");
        return;
    }
    std::vector<double> micros;
    {
        tg::Store store;
        if (!store.open(dir)) {
            state.SkipWithError("store did not open on disk");
            return;
        }
        // About as many keys as a game well into play holds.
        for (int i = 0; i < 300; ++i) store.setIntegerForKey("PRELOAD_" + std::to_string(i), i);
        micros.reserve(static_cast<size_t>(state.max_iterations));
        timeScoreWrites(state, store, micros);
    }
    std::filesystem::remove_all(dir);
    reportMicros(state, micros);
}
BENCHMARK(BM_DurableStoreWrite)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The same write while another program holds the file's write lock: the frame must not
// wait for it (the write is kept and retried), so each set stays within a few milliseconds.
void BM_WriteToALockedStore(benchmark::State& state) {
    std::string dir = makeFolder();
    if (dir.empty()) {
        state.SkipWithError("cannot create a folder for the store");
        return;
    }
    std::vector<double> micros;
    {
        tg::log::setQuiet(true);
        tg::Store store;
        if (!store.open(dir)) {
            state.SkipWithError("store did not open on disk");
            return;
        }
        sqlite3* other = nullptr;
        sqlite3_open(store.filePath().c_str(), &other);
        if (sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("could not hold the lock");
            sqlite3_close(other);
            return;
        }
        timeScoreWrites(state, store, micros);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        store.retryDelayedWrites();
        tg::log::setQuiet(false);
    }
    std::filesystem::remove_all(dir);
    reportMicros(state, micros);
}
BENCHMARK(BM_WriteToALockedStore)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
