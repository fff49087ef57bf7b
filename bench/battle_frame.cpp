// The busiest battlefield: ten bands open, 30 buildings in every band, every band damaged,
// all 600 soldiers and 500 standing troops on the field, three fireballs in the air and
// points particles. Measures one frame's logic (Director step without drawing, the
// battlefield's update included) and what the battle scene holds in memory.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BusiestBattlefield.h"
#include "bench/CountingAllocator.h"  // counts what a frame allocates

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
        const long before = bench::allocationCount();
        director->step(kFrame);
        allocations += bench::allocationCount() - before;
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
