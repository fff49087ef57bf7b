// One frame of logic (actions + updates + timers, no drawing) for 2,000 nodes, each
// running RepeatForever(Sequence(MoveBy, MoveBy reversed, DelayTime, CallFunc)).
#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"  // counts what a frame allocates
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace tg;

namespace {

void BM_DirectorStep2000Nodes(benchmark::State& state) {
    const int nodes = int(state.range(0));
    Director::resetForTests();
    Director* d = Director::getInstance();
    d->setDrawEnabled(false);
    auto scene = Scene::create();
    d->runWithScene(scene);
    long calls = 0;
    for (int i = 0; i < nodes; ++i) {
        auto n = Node::create();
        n->setPosition(float(i % 40) * 16, float(i / 40) * 16);
        auto move = MoveBy::create(0.5f + float(i % 7) * 0.05f, {30, 10});
        n->runAction(RepeatForever::create(Sequence::create(
            {move, move->reverse(), DelayTime::create(0.1f + float(i % 5) * 0.02f), CallFunc::create([&calls] { ++calls; })})));
        scene->addChild(n);
    }
    d->step(1.0f / 60);  // first frame may grow internal buffers
    long allocationsBefore = bench::allocationCount();
    for (auto _ : state) d->step(1.0f / 60);
    double frames = double(state.iterations());
    state.counters["callbacks/frame"] = benchmark::Counter(double(calls) / frames);
    state.counters["allocs/frame"] = benchmark::Counter(double(bench::allocationCount() - allocationsBefore) / frames);
    Director::resetForTests();
}

BENCHMARK(BM_DirectorStep2000Nodes)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
