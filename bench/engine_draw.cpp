// Drawing 2,000 sprites through the engine (node tree, transforms, vertex colours,
// batching) against the same quads sent straight to SDL_RenderGeometry. Each frame ends by
// reading one pixel back, so queued work is really done. Software renderer always; the
// GPU renderer too when a display is present (run under `xvfb-run -a` to get one).
// Prints engine/raw ratios at the end.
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
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kSide = 32;

enum class Mode { Software, Gpu };

// One platform at a time; switching mode replaces it.
struct Stage {
    Mode mode;
    std::unique_ptr<tg::sdl::Platform> platform;
    tg::RefPtr<tg::Texture> texture;
    tg::RefPtr<tg::Scene> scene;
    std::unique_ptr<tg::sdl::RawQuadDrawer> raw;
};
std::unique_ptr<Stage> stage;

Stage* stageFor(Mode mode) {
    if (stage && stage->mode == mode) return stage.get();
    stage.reset();
    auto s = std::make_unique<Stage>();
    s->mode = mode;
    s->platform = tg::sdl::Platform::create(
        {.title = "bench", .width = 640, .height = 960, .headless = mode == Mode::Software, .resizable = false, .vsync = false});
    if (!s->platform) return nullptr;
    std::printf("%s mode: SDL renderer \"%s\"\n", mode == Mode::Software ? "software" : "gpu",
                s->platform->rendererName().c_str());
    tg::Renderer& r = s->platform->renderer();
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int i = 0; i < kSide * kSide; ++i) {
        rgba[size_t(i) * 4 + 0] = uint8_t(i * 7);
        rgba[size_t(i) * 4 + 1] = uint8_t(i * 3);
        rgba[size_t(i) * 4 + 2] = 200;
        rgba[size_t(i) * 4 + 3] = 255;
    }
    s->texture = r.createTextureFromPixels(kSide, kSide, rgba.data());
    s->scene = tg::Scene::create();
    std::vector<tg::Vec2> topLeft;
    tg::random::seed(7);
    for (int i = 0; i < kSprites; ++i) {
        float x = float(tg::random::drand48() * (640 - kSide)), y = float(tg::random::drand48() * (960 - kSide));
        auto sprite = tg::Sprite::createWithTexture(s->texture.get());
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, y);
        s->scene->addChild(sprite);
        topLeft.push_back({x, 960 - y - kSide});  // same quad in window pixels (y down)
    }
    s->raw = std::make_unique<tg::sdl::RawQuadDrawer>(r, s->texture.get(), std::move(topLeft),
                                                      tg::Size(kSide, kSide));
    stage = std::move(s);
    return stage.get();
}

void finishFrame(tg::Renderer& r) { benchmark::DoNotOptimize(r.readPixels(nullptr, 0, 0, 1, 1)); }

void engineFrame(benchmark::State& state, Mode mode) {
    Stage* s = stageFor(mode);
    if (!s) {
        state.SkipWithError("no renderer for this mode");
        return;
    }
    tg::Renderer& r = s->platform->renderer();
    for (auto _ : state) {
        r.beginFrame({0, 0, 0, 255});
        s->scene->visit(r, tg::Affine::identity());
        r.endFrame();
        finishFrame(r);
    }
    state.counters["draw_calls"] = r.drawCallsThisFrame();
}

void rawFrame(benchmark::State& state, Mode mode) {
    Stage* s = stageFor(mode);
    if (!s) {
        state.SkipWithError("no renderer for this mode");
        return;
    }
    tg::Renderer& r = s->platform->renderer();
    for (auto _ : state) {
        r.beginFrame({0, 0, 0, 255});
        s->raw->draw();
        r.endFrame();
        finishFrame(r);
    }
}

// Console output plus the mean time per run name, for the ratio lines.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) continue;
            // Plain runs, or the mean when repetitions are asked for.
            std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
            seconds[name] = run.GetAdjustedRealTime();
            cpuSeconds[name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds, cpuSeconds;  // milliseconds per frame
};

}  // namespace

int main(int argc, char** argv) {
    tg::log::setMinimumLevel(tg::log::Level::Warn);
    std::vector<std::pair<Mode, std::string>> modes{{Mode::Software, "software"}};
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) modes.push_back({Mode::Gpu, "gpu"});
    for (auto& [mode, name] : modes) {
        Mode m = mode;
        benchmark::RegisterBenchmark(("raw_sdl/" + name).c_str(), [m](benchmark::State& st) { rawFrame(st, m); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("engine/" + name).c_str(), [m](benchmark::State& st) { engineFrame(st, m); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (auto& [mode, name] : modes) {
        auto e = reporter.seconds.find("engine/" + name), r = reporter.seconds.find("raw_sdl/" + name);
        if (e == reporter.seconds.end() || r == reporter.seconds.end() || r->second <= 0) continue;
        double ec = reporter.cpuSeconds["engine/" + name], rc = reporter.cpuSeconds["raw_sdl/" + name];
        std::printf("engine/raw %s (%d sprites): wall %.3f (engine %.3f ms, raw %.3f ms), cpu %.3f\n", name.c_str(),
                    kSprites, e->second / r->second, e->second, r->second, rc > 0 ? ec / rc : 0.0);
    }
    stage.reset();
    benchmark::Shutdown();
    return 0;
}
