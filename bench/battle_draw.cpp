// One frame of the busiest battlefield DRAWN (bench/BusiestBattlefield.h): the whole scene
// visited and submitted, then one pixel read back so the queued work is really done. The
// frame's logic runs between the timed draws, untimed (bench_battle_frame measures it).
// Two views: the camera at the mother base and in the middle of the field. Software
// renderer always; the GPU renderer too when a display is present (run under
// `xvfb-run -a` to get one). Each view is drawn on a bare layer (`field`), inside the battle
// screen with its whole head-up display (`hud`), and as `raw_sdl`: the hud frame's own
// batches, recorded as the engine submitted them, replayed straight through SDL with no
// engine in between. The program prints the hud / raw_sdl ratios at the end. Each case
// also splits its frame: `submit_ms` building and handing over the frame (the engine's
// drawFrame, or the replay), `read_ms` the pixel read that waits for the driver to finish.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BusiestBattlefield.h"
#include "engine/backend/sdl/BenchRaw.h"
#include "engine/base/Log.h"
#include "engine/core/Renderer.h"

namespace {

using bench::Battlefield;

// Prints what it is given, then the engine-with-hud / raw SDL ratio of each view (medians
// when repetitions are asked for, else the single runs).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            std::string key = name;
            if (median) key = key.substr(0, key.rfind('_'));
            times[key] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, t] : times) {
            const size_t at = name.rfind("/hud");
            if (at == std::string::npos) continue;
            const std::string raw = name.substr(0, at) + "/raw_sdl" + name.substr(at + 4);
            if (auto it = times.find(raw); it != times.end() && it->second > 0)
                std::printf("engine/raw %s: %.2f (%.3f ms against %.3f ms)\n", name.substr(0, at).c_str(),
                            t / it->second, t, it->second);
        }
    }

private:
    std::map<std::string, double> times;
};

enum class Mode { Software, Gpu };
enum class Scene { Field, Hud, RawSdl };

// One battlefield at a time (one platform at a time); switching mode or display rebuilds it.
struct Stage {
    Mode mode;
    bool hud;
    Battlefield field;
};
std::unique_ptr<Stage> stage;

Stage* stageFor(Mode mode, bool hud) {
    if (stage && stage->mode == mode && stage->hud == hud) return stage.get();
    stage.reset();
    auto s = std::make_unique<Stage>();
    s->mode = mode;
    s->hud = hud;
    if (!s->field.build(mode == Mode::Software, hud)) return nullptr;
    std::printf("%s mode: SDL renderer \"%s\"\n", mode == Mode::Software ? "software" : "gpu",
                s->field.platform->rendererName().c_str());
    stage = std::move(s);
    return stage.get();
}

double millisSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void drawnFrames(benchmark::State& state, Mode mode, Scene what, float cameraBottom) {
    Stage* s = stageFor(mode, what != Scene::Field);
    if (!s) {
        state.SkipWithError("no battlefield for this renderer");
        return;
    }
    Battlefield& field = s->field;
    tg::Director* director = tg::Director::getInstance();
    tg::Renderer& r = field.platform->renderer();
    tg::sdl::RawFrameRecording recording;
    long frames = 0;
    double drawCalls = 0, tDraw = 0, tRead = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frames % 60 == 0) field.keepBusy();
        director->step(bench::kFrame);
        field.lookAt(cameraBottom);  // the battle screen's own camera moves may not wander off
        if (what == Scene::RawSdl) {
            // The engine draws this frame once, untimed; its batches are what SDL replays.
            recording.start(r);
            director->drawFrame();
            recording.stop();
            benchmark::DoNotOptimize(r.readPixels(nullptr, 0, 0, 1, 1));  // its queued work done, untimed
            drawCalls += recording.batches();
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            recording.replay();
            tDraw += millisSince(t0);
        } else {
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            director->drawFrame();
            tDraw += millisSince(t0);
            drawCalls += r.drawCallsThisFrame();
        }
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(r.readPixels(nullptr, 0, 0, 1, 1));
        tRead += millisSince(t1);
        ++frames;
    }
    state.counters["draw calls/frame"] = drawCalls / double(frames > 0 ? frames : 1);
    state.counters["submit_ms"] = tDraw / double(frames > 0 ? frames : 1);
    state.counters["read_ms"] = tRead / double(frames > 0 ? frames : 1);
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
    const std::pair<Scene, const char*> scenes[] = {{Scene::Field, "field"}, {Scene::Hud, "hud"}, {Scene::RawSdl, "raw_sdl"}};
    for (auto& [mode, name] : modes)
        for (auto& [what, sceneName] : scenes)
            for (auto& [bottom, view] : views) {
                Mode m = mode;
                Scene w = what;
                float b = bottom;
                benchmark::RegisterBenchmark(("battle_draw/" + name + "/" + view + "/" + sceneName).c_str(),
                                             [m, w, b](benchmark::State& st) { drawnFrames(st, m, w, b); })
                    ->Unit(benchmark::kMillisecond);
            }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    stage.reset();
    benchmark::Shutdown();
    return 0;
}
