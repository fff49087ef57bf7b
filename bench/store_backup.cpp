// One backup at leaving: a consistent copy of a store well into play, synced, read back and
// checked against memory, then the rotation. Reports the median and the 99th percentile per
// backup, next to one durable write of the same store (the baseline the frame already pays).
// The store lives under the current directory (real disk) unless TG_BENCH_DIR names another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Store.h"
#include "engine/platform/StoreBackup.h"

namespace {

std::string makeFolder() {
    const char* base = std::getenv("TG_BENCH_DIR");
    std::string pattern = std::string(base ? base : ".") + "/store-backup-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

// keys: how many entries the store holds (a game well into play holds about 300).
void BM_BackupAtLeaving(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    std::string dir = makeFolder();
    if (dir.empty()) {
        state.SkipWithError("cannot create a folder for the store");
        return;
    }
    std::vector<double> backupMs, writeMs;
    uintmax_t bytes = 0;
    {
        tg::log::setQuiet(true);
        tg::Store store;
        if (!store.open(dir)) {
            state.SkipWithError("store did not open on disk");
            return;
        }
        for (int i = 0; i < keys; ++i)
            store.setStringForKey("DATA_SAVE_RECORD_" + std::to_string(i), "record text " + std::to_string(i * 7919));
        long long score = 1'000'000'000;
        bool ok = true;
        for (auto _ : state) {
            // What the background save writes, then the backup after it.
            auto t0 = std::chrono::steady_clock::now();
            ok = store.setStringForKey("DATA_SAVE_SCORE", std::to_string(score += 37)) && ok;
            auto t1 = std::chrono::steady_clock::now();
            ok = store.backup() && ok;
            auto t2 = std::chrono::steady_clock::now();
            writeMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            backupMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        }
        if (!ok) state.SkipWithError("a write or a backup failed");
        auto kept = tg::listStoreBackups(dir);
        if (!kept.empty()) bytes = kept.front().bytes;
        tg::log::setQuiet(false);
    }
    std::filesystem::remove_all(dir);
    state.counters["backup_median_ms"] = percentile(backupMs, 0.50);
    state.counters["backup_p99_ms"] = percentile(backupMs, 0.99);
    state.counters["write_median_ms"] = percentile(writeMs, 0.50);
    state.counters["backup_per_write"] = percentile(backupMs, 0.50) / std::max(percentile(writeMs, 0.50), 1e-9);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BackupAtLeaving)->Arg(300)->Arg(5000)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
