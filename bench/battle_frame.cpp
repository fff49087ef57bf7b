// The busiest battlefield: ten bands open, 30 buildings in every band, every band damaged,
// all 600 soldiers and 500 standing troops on the field, three fireballs in the air and
// points particles. Measures one frame's logic (Director step without drawing, the
// battlefield's update included) and what the battle scene holds in memory.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/BusiestBattlefield.h"

// Counts heap allocations, to show what a busy frame allocates (actions made by callbacks).
// GCC pairs the inlined replacement new/delete with malloc/free and warns wrongly.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> gAllocations{0};

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace bench;

std::unique_ptr<Battlefield> built;
bool triedBuilding = false;

void BM_BusiestBattlefieldFrame(benchmark::State& state) {
    // Built once: Google Benchmark calls this several times while it settles the count.
    if (!built && !triedBuilding) {
        triedBuilding = true;
        built = std::make_unique<Battlefield>();
        if (!built->build()) built.reset();
    }
    if (!built) {
        state.SkipWithError("the headless battlefield could not be built");
        return;
    }
    Battlefield& field = *built;
    tg::Director* director = tg::Director::getInstance();
    long frames = 0;
    long allocations = 0;
    int samples = 0;
    double active = 0, troopsShown = 0, fireballs = 0;
    for (auto _ : state) {
        if (frames % 60 == 0) {
            state.PauseTiming();
            field.keepBusy();
            state.ResumeTiming();
        }
        const long before = gAllocations.load();
        director->step(kFrame);
        allocations += gAllocations.load() - before;
        ++frames;
        if (frames % 60 == 30) {
            ++samples;
            active += field.activeSoldiers();
            troopsShown += field.troopsShown();
            fireballs += field.activeFireballs();
        }
    }
    if (samples == 0) samples = 1;
    state.counters["soldiers active"] = active / samples;
    state.counters["troops shown"] = troopsShown / samples;
    state.counters["fireballs"] = fireballs / samples;
    state.counters["allocs/frame"] = double(allocations) / double(frames > 0 ? frames : 1);
    state.counters["scene nodes"] = countNodes(field.scene.get());
    state.counters["soldier sprites made"] = double(CharAI::spritesCreated() - field.spritesBefore);
    state.counters["RSS delta KiB"] = double(residentKiB() - field.residentBefore);
}

// Full runs: --benchmark_min_time=2 for a steady figure (the smoke test passes 0.01).
BENCHMARK(BM_BusiestBattlefieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    built.reset();  // before the engine's singletons go
    benchmark::Shutdown();
    return 0;
}
