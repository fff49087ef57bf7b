// One frame of the busiest battlefield DRAWN (bench/BusiestBattlefield.h): the whole scene
// visited and submitted, then one pixel read back so the queued work is really done. The
// frame's logic runs between the timed draws, untimed (bench_battle_frame measures it).
// Two views: the camera at the mother base and in the middle of the field. Software
// renderer always; the GPU renderer too when a display is present (run under
// `xvfb-run -a` to get one).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BusiestBattlefield.h"
#include "engine/base/Log.h"
#include "engine/core/Renderer.h"

namespace {

using bench::Battlefield;

enum class Mode { Software, Gpu };

// One battlefield at a time (one platform at a time); switching mode rebuilds it.
struct Stage {
    Mode mode;
    Battlefield field;
};
std::unique_ptr<Stage> stage;

Stage* stageFor(Mode mode) {
    if (stage && stage->mode == mode) return stage.get();
    stage.reset();
    auto s = std::make_unique<Stage>();
    s->mode = mode;
    if (!s->field.build(mode == Mode::Software)) return nullptr;
    std::printf("%s mode: SDL renderer \"%s\"\n", mode == Mode::Software ? "software" : "gpu",
                s->field.platform->rendererName().c_str());
    stage = std::move(s);
    return stage.get();
}

void drawnFrames(benchmark::State& state, Mode mode, float cameraBottom) {
    Stage* s = stageFor(mode);
    if (!s) {
        state.SkipWithError("no battlefield for this renderer");
        return;
    }
    Battlefield& field = s->field;
    field.lookAt(cameraBottom);
    tg::Director* director = tg::Director::getInstance();
    tg::Renderer& r = field.platform->renderer();
    long frames = 0;
    double drawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frames % 60 == 0) field.keepBusy();
        director->step(bench::kFrame);
        state.ResumeTiming();
        director->drawFrame();
        benchmark::DoNotOptimize(r.readPixels(nullptr, 0, 0, 1, 1));
        drawCalls += r.drawCallsThisFrame();
        ++frames;
    }
    state.counters["draw calls/frame"] = drawCalls / double(frames > 0 ? frames : 1);
    state.counters["scene nodes"] = bench::countNodes(field.scene.get());
    state.counters["soldiers active"] = field.activeSoldiers();
    state.counters["fireballs"] = field.activeFireballs();
}

}  // namespace

int main(int argc, char** argv) {
    tg::log::setMinimumLevel(tg::log::Level::Warn);
    std::vector<std::pair<Mode, std::string>> modes{{Mode::Software, "software"}};
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) modes.push_back({Mode::Gpu, "gpu"});
    const std::pair<float, const char*> views[] = {{0.0f, "bottom"}, {1200.0f, "middle"}};
    for (auto& [mode, name] : modes)
        for (auto& [bottom, view] : views) {
            Mode m = mode;
            float b = bottom;
            benchmark::RegisterBenchmark(("battle_draw/" + name + "/" + view).c_str(),
                                         [m, b](benchmark::State& st) { drawnFrames(st, m, b); })
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    stage.reset();
    benchmark::Shutdown();
    return 0;
}
