#pragma once
// The two ways the program drives the Director: a window loop paced by vsync with the
// measured frame time, and a headless loop of fixed 1/60 s steps as fast as possible that
// draws only the frames it saves. Both honour the run schedule and the script, both stop
// on a quit signal (QuitSignals.h), and both end by leaving the game the way closing the
// window does (enter-background hook first).
//
// Time: the window loop leaves tg::clock on the wall clock. The headless loop owns it: on
// each frame it stands at the clock's start + the frame's start in game time + every script
// time away so far, so a seeded run plays the same on every machine. A script's
// `away S` runs the enter-background hook, moves the clock on by S and runs the
// enter-foreground hook, before the frame's step.
#include <cstdint>
#include <optional>

namespace tg {
class Application;
namespace sdl {
class Platform;
}
}  // namespace tg

namespace tg::desktop {

class RunSchedule;
class SaveWatch;
class ScriptPlayer;
class AutoPlayer;

struct FrameLoopParts {
    sdl::Platform& platform;
    Application& application;
    RunSchedule& schedule;
    ScriptPlayer* script = nullptr;  // null: no script
    AutoPlayer* autoplay = nullptr;  // null: nobody plays by itself (headless only)
    SaveWatch* saves = nullptr;      // null: nobody watches the store
    // Headless: Unix seconds on the clock at game time 0; empty: the clock as the loop starts.
    std::optional<double> clockStart;
};

struct FrameLoopOutcome {
    uint64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    int screenshotsFailed = 0;  // screenshots and layout dumps that could not be written
    bool interrupted = false;  // window closed or a quit signal before the planned end
    int quitSignal = 0;        // the signal that ended the run, 0 when none
};

constexpr double kHeadlessFrameSeconds = 1.0 / 60;
// Longest frame the window loop passes on: a stall (debugger, suspended laptop) must not
// turn into one huge step.
constexpr double kMaxWindowFrameSeconds = 0.1;

FrameLoopOutcome runHeadlessLoop(FrameLoopParts parts);
FrameLoopOutcome runWindowLoop(FrameLoopParts parts);

}  // namespace tg::desktop
