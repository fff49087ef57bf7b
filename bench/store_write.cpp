// One durable store write (a committed transaction in the write-ahead log, then one sync
// of the log), as the game's periodic save makes it, beside the raw baseline: 4 KiB
// written and synced on the same folder, interleaved. Reports the median and the 99th
// percentile per write of each and their ratios.
// The store lives in a folder under the current directory (real disk, not tmpfs) unless
// TG_BENCH_DIR names another.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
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

void reportMicros(benchmark::State& state, const std::vector<double>& micros, const std::string& prefix = "") {
    if (micros.empty()) return;
    state.counters[prefix + "median_us"] = percentile(micros, 0.50);
    state.counters[prefix + "p99_us"] = percentile(micros, 0.99);
    state.counters[prefix + "max_us"] = *std::max_element(micros.begin(), micros.end());
}

double microsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// The least a durable save can cost on this disk: 4 KiB written over a block the file
// already has, then fdatasync.
class RawWrite {
public:
    explicit RawWrite(const std::string& dir) : fd_(::open((dir + "/raw.bin").c_str(), O_RDWR | O_CREAT, 0644)) {
        block_.fill(0x5a);
        if (fd_ >= 0 && !write()) close();
    }
    ~RawWrite() { close(); }
    bool ok() const { return fd_ >= 0; }
    bool write() {
        ++block_[0];
        return ::pwrite(fd_, block_.data(), block_.size(), 0) == ssize_t(block_.size()) && ::fdatasync(fd_) == 0;
    }

private:
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_;
    std::array<unsigned char, 4096> block_{};
};

// The periodic save's durable write (one key committed, then the period's one sync of the
// log) beside the raw write on the same folder, interleaved (which goes first alternates),
// so both see the same disk at the same moments. The checkpoint the save makes every few
// periods comes after the write, timed on its own.
void BM_DurableStoreWrite(benchmark::State& state) {
    std::string dir = makeFolder();
    if (dir.empty()) {
        state.SkipWithError("cannot create a folder for the store");
        return;
    }
    std::vector<double> store, raw, checkpoints;
    {
        tg::Store s;
        RawWrite baseline(dir);
        if (!s.open(dir) || !baseline.ok()) {
            state.SkipWithError("store or raw file did not open on disk");
            return;
        }
        // About as many keys as a game well into play holds.
        for (int i = 0; i < 300; ++i) s.setIntegerForKey("PRELOAD_" + std::to_string(i), i);
        s.sync();
        store.reserve(static_cast<size_t>(state.max_iterations));
        raw.reserve(static_cast<size_t>(state.max_iterations));
        long long score = 1'000'000'000;
        bool failed = false;
        bool rawFirst = true;
        for (auto _ : state) {
            rawFirst = !rawFirst;
            for (int half = 0; half < 2; ++half) {
                const auto t0 = std::chrono::steady_clock::now();
                if ((half == 0) == rawFirst) {
                    failed |= !baseline.write();
                    raw.push_back(microsSince(t0));
                } else {
                    failed |= !(s.setStringForKey("DATA_SAVE_SCORE", std::to_string(score += 37)) && s.sync());
                    store.push_back(microsSince(t0));
                }
            }
            const auto t0 = std::chrono::steady_clock::now();
            if (s.checkpointIfDue()) checkpoints.push_back(microsSince(t0));
        }
        if (failed) state.SkipWithError("a write failed");
    }
    std::filesystem::remove_all(dir);
    reportMicros(state, store);
    reportMicros(state, raw, "raw_");
    reportMicros(state, checkpoints, "checkpoint_");
    state.counters["checkpoints"] = double(checkpoints.size());
    if (!raw.empty() && !store.empty()) {
        state.counters["ratio_median"] = percentile(store, 0.50) / percentile(raw, 0.50);
        state.counters["ratio_p99"] = percentile(store, 0.99) / percentile(raw, 0.99);
        std::printf("store/raw: %.2f at the median (%.1f us against %.1f us), %.2f at the 99th percentile "
                    "(%.1f us against %.1f us); %zu checkpoints, median %.1f us\n",
                    percentile(store, 0.50) / percentile(raw, 0.50), percentile(store, 0.50), percentile(raw, 0.50),
                    percentile(store, 0.99) / percentile(raw, 0.99), percentile(store, 0.99), percentile(raw, 0.99),
                    checkpoints.size(), checkpoints.empty() ? 0.0 : percentile(checkpoints, 0.50));
    }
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
