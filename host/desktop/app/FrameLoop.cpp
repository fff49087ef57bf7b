#include "host/desktop/app/FrameLoop.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <string>
#include <thread>

#include "engine/backend/sdl/Platform.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Store.h"
#include "engine/scene/LayoutRecorder.h"
#include "host/desktop/app/QuitSignals.h"
#include "host/desktop/app/RunSchedule.h"
#include "host/desktop/app/SaveWatch.h"
#include "host/desktop/script/ScriptPlayer.h"
#include "host/desktop/autoplay/AutoPlayer.h"

namespace tg::desktop {
namespace {

using Clock = std::chrono::steady_clock;

// Script fingers get ids far from the mouse (0) and real fingers (1, 2, ...).
constexpr int kScriptTouchIdBase = 100;
// The headless loop looks for the platform's events this often.
constexpr uint64_t kHeadlessPollFrames = 30;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs each lifecycle hook once per move: minimising twice, or closing while minimised,
// does not save twice. Each leaving also keeps a verified backup of the store.
class Lifecycle : public sdl::EventSink {
public:
    explicit Lifecycle(Application& app) : app_(app) {}
    void onQuit() override { quit_ = true; }
    void onBackground() override {
        if (background_) return;
        background_ = true;
        log::info("host: entering the background");
        app_.applicationDidEnterBackground();
        // No frame ticks while away, so the copy and its check cost the player nothing.
        Store::getInstance().backup();
    }
    void onForeground() override {
        if (!background_) return;
        background_ = false;
        log::info("host: back in the foreground");
        app_.applicationWillEnterForeground();
    }
    bool quitRequested() const { return quit_; }
    bool inBackground() const { return background_; }

private:
    Application& app_;
    bool quit_ = false;
    bool background_ = false;
};

// Script input goes where the window's input goes; a time away is the game leaving and
// coming back through the same hooks as a minimised window, with the clock moved between.
class ScriptInput : public ScriptSink {
public:
    // `windowKey`: keys the window keeps for itself (F11), true when it took one.
    ScriptInput(Lifecycle& lifecycle, std::function<void(double)> moveClock,
                std::function<bool(KeyCode, bool)> windowKey = {})
        : lifecycle_(lifecycle), moveClock_(std::move(moveClock)), windowKey_(std::move(windowKey)) {}
    void touchBegan(int id, Vec2 at) override { dispatcher()->dispatchTouchBegan(kScriptTouchIdBase + id, at); }
    void touchMoved(int id, Vec2 at) override { dispatcher()->dispatchTouchMoved(kScriptTouchIdBase + id, at); }
    void touchEnded(int id, Vec2 at) override { dispatcher()->dispatchTouchEnded(kScriptTouchIdBase + id, at); }
    void key(KeyCode k, bool pressed) override {
        if (windowKey_ && windowKey_(k, pressed)) return;
        dispatcher()->dispatchKey(k, pressed);
    }
    void away(double seconds) override {
        log::info("host: the script leaves the game for %.15g s", seconds);
        lifecycle_.onBackground();
        moveClock_(seconds);
        lifecycle_.onForeground();
    }

private:
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    Lifecycle& lifecycle_;
    std::function<void(double)> moveClock_;
    std::function<bool(KeyCode, bool)> windowKey_;
};

void makeParentFolder(const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
}

int saveShots(sdl::Platform& platform, const std::vector<std::string>& paths) {
    int failed = 0;
    for (const std::string& path : paths) {
        makeParentFolder(path);
        if (platform.saveScreenshot(path)) log::info("host: saved screenshot %s", path.c_str());
        else ++failed;
    }
    return failed;
}

// Records what the frame draws when it has layout dumps to write; writes them after it.
class LayoutDumps {
public:
    explicit LayoutDumps(const std::vector<std::string>& paths) : paths_(paths) {
        if (!paths_.empty()) recorder_ = std::make_unique<LayoutRecorder>();
    }
    // The number that could not be written.
    int write() {
        if (!recorder_) return 0;
        recorder_->stop();
        const std::string text = recorder_->toText();
        int failed = 0;
        for (const std::string& path : paths_) {
            makeParentFolder(path);
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
            out.close();
            if (out) {
                log::info("host: saved the layout of %zu nodes to %s", recorder_->nodes().size(), path.c_str());
            } else {
                log::error("host: cannot write the layout to %s", path.c_str());
                ++failed;
            }
        }
        return failed;
    }

private:
    const std::vector<std::string>& paths_;
    std::unique_ptr<LayoutRecorder> recorder_;
};

// The end-of-run picture when the run stopped before its planned last frame.
int saveFinalShot(sdl::Platform& platform, RunSchedule& schedule) {
    std::string path = schedule.takeFinalScreenshot();
    if (path.empty()) return 0;
    Director::getInstance()->drawFrame();
    return saveShots(platform, {path});
}

// True (and noted in the outcome) once a quit signal has arrived.
bool quitSignalled(FrameLoopOutcome& outcome) {
    if (outcome.quitSignal == 0 && quitSignalReceived() != 0) {
        outcome.quitSignal = quitSignalReceived();
        log::info("host: %s received; leaving the game", quitSignalName(outcome.quitSignal));
    }
    return outcome.quitSignal != 0;
}

void leave(Lifecycle& lifecycle, FrameLoopOutcome& outcome, Clock::time_point start) {
    // Closing the window is leaving the game: the background save runs first.
    lifecycle.onBackground();
    outcome.wallSeconds = secondsSince(start);
    log::info("host: played %.2f game seconds in %llu frames (%.3f s wall)", outcome.gameSeconds,
              static_cast<unsigned long long>(outcome.frames), outcome.wallSeconds);
}

}  // namespace

FrameLoopOutcome runHeadlessLoop(FrameLoopParts parts) {
    Director* director = Director::getInstance();
    Lifecycle lifecycle(parts.application);
    FrameLoopOutcome outcome;
    // The game's clock is the run's: its start, plus game time, plus the time spent away.
    // Set from those each frame rather than summed, so a month of frames stays exact.
    const double clockStart = parts.clockStart.value_or(tg::clock::nowSeconds());
    double awaySeconds = 0;
    auto setClock = [&](double gameSeconds) { tg::clock::setFixed(clockStart + awaySeconds + gameSeconds); };
    ScriptInput input(lifecycle, [&](double seconds) {
        awaySeconds += seconds;
        tg::clock::advance(seconds);
    });
    const auto start = Clock::now();
    for (uint64_t frame = 0;; ++frame) {
        if (quitSignalled(outcome) || (frame % kHeadlessPollFrames == 0 && !parts.platform.pollEvents(lifecycle))) {
            outcome.interrupted = true;
            outcome.screenshotsFailed += saveFinalShot(parts.platform, parts.schedule);
            break;
        }
        // Times come from the frame count, not a running sum, so an hour stays exact.
        const double frameStart = double(frame) * kHeadlessFrameSeconds;
        const double frameEnd = double(frame + 1) * kHeadlessFrameSeconds;
        setClock(frameStart);
        if (parts.script) parts.script->advanceTo(frameStart, input);
        if (parts.autoplay) parts.autoplay->advance(frameStart, director->getRunningScene(), input);
        RunSchedule::Frame plan = parts.schedule.plan(frame, frameEnd);
        if (parts.saves) parts.saves->tick(frameStart);
        director->setDrawEnabled(plan.drawn());
        // A script's taps and captures come between any two steps; the automatic player's
        // on its decision frames and while a finger is down.
        director->setReadAfterStep((parts.script && !parts.script->finished()) ||
                                   (parts.autoplay && parts.autoplay->readsNext()));
        LayoutDumps layouts(plan.layouts);
        director->step(float(kHeadlessFrameSeconds));
        outcome.frames = frame + 1;
        outcome.gameSeconds = frameEnd;
        outcome.screenshotsFailed += saveShots(parts.platform, plan.screenshots);
        outcome.screenshotsFailed += layouts.write();
        if (plan.last) break;
    }
    director->setDrawEnabled(true);
    director->setReadAfterStep(false);
    setClock(outcome.gameSeconds);
    leave(lifecycle, outcome, start);
    return outcome;
}

FrameLoopOutcome runWindowLoop(FrameLoopParts parts) {
    Director* director = Director::getInstance();
    Lifecycle lifecycle(parts.application);
    // The wall clock goes on by itself; a time away moves it on by an offset. F11 is the
    // window's, from a script as from the keyboard.
    ScriptInput input(lifecycle, [](double seconds) { tg::clock::advance(seconds); },
                      [&parts](KeyCode k, bool pressed) {
                          if (k != KeyCode::F11) return false;
                          if (pressed) parts.platform.toggleFullscreen();
                          return true;
                      });
    FrameLoopOutcome outcome;
    const auto start = Clock::now();
    auto last = Clock::now();
    for (uint64_t frame = 0;;) {
        if (quitSignalled(outcome) || !parts.platform.pollEvents(lifecycle) || lifecycle.quitRequested()) {
            outcome.interrupted = true;
            outcome.screenshotsFailed += saveFinalShot(parts.platform, parts.schedule);
            break;
        }
        if (lifecycle.inBackground()) {
            // Minimised: nothing ticks (the game stopped its animation); don't spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        const double dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxWindowFrameSeconds);
        last = now;
        if (parts.script) parts.script->advanceTo(outcome.gameSeconds, input);
        RunSchedule::Frame plan = parts.schedule.plan(frame, outcome.gameSeconds + dt);
        if (parts.saves) parts.saves->tick(outcome.gameSeconds + dt);
        LayoutDumps layouts(plan.layouts);
        director->step(float(dt));
        outcome.screenshotsFailed += saveShots(parts.platform, plan.screenshots);
        outcome.screenshotsFailed += layouts.write();
        parts.platform.present();
        outcome.frames = ++frame;
        outcome.gameSeconds += dt;
        if (plan.last) break;
        // Without vsync (some virtual displays) keep to the frame interval instead of spinning.
        const double spent = secondsSince(now);
        const double interval = director->getAnimationInterval();
        if (spent < interval * 0.9) std::this_thread::sleep_for(std::chrono::duration<double>(interval - spent));
    }
    leave(lifecycle, outcome, start);
    return outcome;
}

}  // namespace tg::desktop
