// Drawing 2,000 sprites through the engine (node tree, transforms, vertex colours,
// batching) against the same quads sent straight to SDL_RenderGeometry. Each frame ends by
// reading one pixel back, so queued work is really done. Two sprite sizes: 32 × 32 (pixel
// filling dominates) and 2 × 2 (the per-sprite cost on the CPU dominates). Software
// renderer always; the GPU renderer too when a display is present (run under `xvfb-run -a`
// to get one). Prints engine/raw ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/BenchRaw.h"
#include "engine/backend/sdl/Platform.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kSides[] = {32, 2};

enum class Mode { Software, Gpu };

// The same 2,000 quads, once as sprites and once for the raw drawer.
struct Scenery {
    tg::RefPtr<tg::Texture> texture;
    tg::RefPtr<tg::Scene> scene;
    std::unique_ptr<tg::sdl::RawQuadDrawer> raw;
};

// One platform at a time; switching mode replaces it.
struct Stage {
    Mode mode;
    std::unique_ptr<tg::sdl::Platform> platform;
    std::map<int, Scenery> bySide;
};
std::unique_ptr<Stage> stage;

Scenery makeScenery(tg::Renderer& r, int side) {
    Scenery s;
    std::vector<uint8_t> rgba(size_t(side * side) * 4);
    for (int i = 0; i < side * side; ++i) {
        rgba[size_t(i) * 4 + 0] = uint8_t(i * 7);
        rgba[size_t(i) * 4 + 1] = uint8_t(i * 3);
        rgba[size_t(i) * 4 + 2] = 200;
        rgba[size_t(i) * 4 + 3] = 255;
    }
    s.texture = r.createTextureFromPixels(side, side, rgba.data());
    s.scene = tg::Scene::create();
    std::vector<tg::Vec2> topLeft;
    tg::random::seed(7);
    for (int i = 0; i < kSprites; ++i) {
        float x = float(tg::random::drand48() * (640 - side)), y = float(tg::random::drand48() * (960 - side));
        auto sprite = tg::Sprite::createWithTexture(s.texture);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, y);
        s.scene->addChild(sprite);
        topLeft.push_back({x, 960 - y - float(side)});  // the same quad in window pixels (y down)
    }
    s.raw = std::make_unique<tg::sdl::RawQuadDrawer>(r, s.texture.get(), std::move(topLeft),
                                                      tg::Size(float(side), float(side)));
    return s;
}

Stage* stageFor(Mode mode) {
    if (stage && stage->mode == mode) return stage.get();
    stage.reset();
    auto s = std::make_unique<Stage>();
    s->mode = mode;
    s->platform = tg::sdl::Platform::create({.title = "bench", .width = 640, .height = 960,
                                             .headless = mode == Mode::Software, .resizable = false, .vsync = false});
    if (!s->platform) return nullptr;
    std::printf("%s mode: SDL renderer \"%s\"\n", mode == Mode::Software ? "software" : "gpu",
                s->platform->rendererName().c_str());
    for (int side : kSides) s->bySide[side] = makeScenery(s->platform->renderer(), side);
    stage = std::move(s);
    return stage.get();
}

void finishFrame(tg::Renderer& r) { benchmark::DoNotOptimize(r.readPixels(nullptr, 0, 0, 1, 1)); }

void frames(benchmark::State& state, Mode mode, int side, bool engine) {
    Stage* s = stageFor(mode);
    if (!s) {
        state.SkipWithError("no renderer for this mode");
        return;
    }
    tg::Renderer& r = s->platform->renderer();
    Scenery& scenery = s->bySide[side];
    for (auto _ : state) {
        r.beginFrame({0, 0, 0, 255});
        if (engine) scenery.scene->visit(r, tg::Affine::identity());
        else scenery.raw->draw();
        r.endFrame();
        finishFrame(r);
    }
    if (engine) state.counters["draw_calls"] = r.drawCallsThisFrame();
}

std::string runName(bool engine, const std::string& mode, int side) {
    return std::string(engine ? "engine/" : "raw_sdl/") + mode + "/" + std::to_string(side) + "px";
}

// Console output plus the time per run name, for the ratio lines.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) continue;
            // Plain runs, or the mean when repetitions are asked for.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
            wall[run.run_name.function_name] = run.GetAdjustedRealTime();
            cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> wall, cpu;  // milliseconds per frame
};

}  // namespace

int main(int argc, char** argv) {
    tg::log::setMinimumLevel(tg::log::Level::Warn);
    std::vector<std::pair<Mode, std::string>> modes{{Mode::Software, "software"}};
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) modes.push_back({Mode::Gpu, "gpu"});
    for (auto& [mode, name] : modes)
        for (int side : kSides)
            for (bool engine : {false, true}) {
                Mode m = mode;
                benchmark::RegisterBenchmark(runName(engine, name, side).c_str(),
                                             [m, side, engine](benchmark::State& st) { frames(st, m, side, engine); })
                    ->Unit(benchmark::kMillisecond);
            }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (auto& [mode, name] : modes)
        for (int side : kSides) {
            std::string e = runName(true, name, side), r = runName(false, name, side);
            if (!reporter.wall.count(e) || !reporter.wall.count(r) || reporter.wall[r] <= 0) continue;
            std::printf("engine/raw %s, %d sprites of %dpx: wall %.3f (engine %.3f ms, raw %.3f ms), cpu %.3f\n",
                        name.c_str(), kSprites, side, reporter.wall[e] / reporter.wall[r], reporter.wall[e],
                        reporter.wall[r], reporter.cpu[r] > 0 ? reporter.cpu[e] / reporter.cpu[r] : 0.0);
        }
    stage.reset();
    benchmark::Shutdown();
    return 0;
}
