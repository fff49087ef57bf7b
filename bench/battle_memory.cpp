// What the busiest battle scene (bench/BusiestBattlefield.h) holds in memory: resident set
// and heap in use before the field is built, once it is built, and after 60 s of play with
// the field kept busy; nodes and live textures. Each figure is the median of several
// builds, each in a fresh process (forked before anything is set up), so one run's page
// cache or allocator history does not colour the next. TG_MEMORY_RUNS sets how many
// (default 5).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BusiestBattlefield.h"
#include "engine/base/Log.h"
#include "engine/core/Renderer.h"

namespace {

// One moment of one run.
struct Moment {
    long residentKiB = 0;
    long heapKiB = 0;
    long nodes = 0;
    long textures = 0;
    long textureKiB = 0;
};

// What one fresh process reports through its pipe.
struct RunFigures {
    bool ok = false;
    Moment before, built, played;
};

Moment now(const bench::Battlefield* field) {
    return {bench::residentKiB(), bench::heapInUseKiB(), field && field->scene ? bench::countNodes(field->scene.get()) : 0,
            tg::Texture::liveCount(), long(tg::Texture::liveBytes() / 1024)};
}

RunFigures measureOnce() {
    RunFigures r;
    bench::Battlefield field;
    if (!field.build()) return r;
    r.before = {field.residentBefore, field.heapBefore, 0, 0, 0};
    r.built = now(&field);
    tg::Director* director = tg::Director::getInstance();
    for (int second = 0; second < 60; ++second) {
        field.keepBusy();
        for (int f = 0; f < 60; ++f) director->step(bench::kFrame);
    }
    r.played = now(&field);
    r.ok = true;
    return r;
}

// Runs measureOnce() in `count` child processes side by side (resident sets are per
// process, so they do not disturb each other).
std::vector<RunFigures> measureInFreshProcesses(int count) {
    struct Child { pid_t pid; int fd; };
    std::vector<Child> children;
    for (int i = 0; i < count; ++i) {
        int fds[2];
        if (pipe(fds) != 0) break;
        pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            RunFigures r = measureOnce();
            ssize_t written = write(fds[1], &r, sizeof r);
            _exit(written == ssize_t(sizeof r) && r.ok ? 0 : 1);
        }
        close(fds[1]);
        children.push_back({pid, fds[0]});
    }
    std::vector<RunFigures> runs;
    for (const Child& c : children) {
        RunFigures r;
        if (read(c.fd, &r, sizeof r) == ssize_t(sizeof r) && r.ok) runs.push_back(r);
        close(c.fd);
        int status = 0;
        waitpid(c.pid, &status, 0);
    }
    return runs;
}

double median(std::vector<RunFigures> runs, long (*pick)(const RunFigures&)) {
    std::vector<long> v;
    for (auto& r : runs) v.push_back(pick(r));
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? double(v[v.size() / 2]) : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0);
}

void BM_BattleSceneMemory(benchmark::State& state) {
    const char* env = std::getenv("TG_MEMORY_RUNS");
    const int count = std::max(1, env ? std::atoi(env) : 5);
    std::vector<RunFigures> runs;
    for (auto _ : state) runs = measureInFreshProcesses(count);
    if (runs.empty()) {
        state.SkipWithError("no run could build the battlefield");
        return;
    }
    for (const RunFigures& r : runs)
        std::printf("run: RSS KiB %ld -> %ld -> %ld, heap KiB %ld -> %ld -> %ld, nodes %ld -> %ld, textures %ld (%ld KiB)"
                    " -> %ld (%ld KiB)\n",
                    r.before.residentKiB, r.built.residentKiB, r.played.residentKiB, r.before.heapKiB, r.built.heapKiB,
                    r.played.heapKiB, r.built.nodes, r.played.nodes, r.built.textures, r.built.textureKiB,
                    r.played.textures, r.played.textureKiB);
    state.counters["runs"] = double(runs.size());
    state.counters["RSS before KiB"] = median(runs, [](const RunFigures& r) { return r.before.residentKiB; });
    state.counters["RSS built +KiB"] =
        median(runs, [](const RunFigures& r) { return r.built.residentKiB - r.before.residentKiB; });
    state.counters["RSS 60s +KiB"] =
        median(runs, [](const RunFigures& r) { return r.played.residentKiB - r.before.residentKiB; });
    state.counters["heap built +KiB"] = median(runs, [](const RunFigures& r) { return r.built.heapKiB - r.before.heapKiB; });
    state.counters["heap 60s +KiB"] = median(runs, [](const RunFigures& r) { return r.played.heapKiB - r.before.heapKiB; });
    state.counters["nodes"] = median(runs, [](const RunFigures& r) { return r.played.nodes; });
    state.counters["textures"] = median(runs, [](const RunFigures& r) { return r.played.textures; });
    state.counters["texture KiB"] = median(runs, [](const RunFigures& r) { return r.played.textureKiB; });
}

BENCHMARK(BM_BattleSceneMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    tg::log::setMinimumLevel(tg::log::Level::Warn);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
