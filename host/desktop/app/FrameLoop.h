#pragma once
// The two ways the program drives the Director: a window loop paced by vsync with the
// measured frame time, and a headless loop of fixed 1/60 s steps as fast as possible that
// draws only the frames it saves. Both honour the run schedule and the script, and both
// end by leaving the game the way closing the window does (enter-background hook first).
#include <cstdint>

namespace tg {
class Application;
namespace sdl {
class Platform;
}
}  // namespace tg

namespace tg::desktop {

class RunSchedule;
class ScriptPlayer;

struct FrameLoopParts {
    sdl::Platform& platform;
    Application& application;
    RunSchedule& schedule;
    ScriptPlayer* script = nullptr;  // null: no script
};

struct FrameLoopOutcome {
    uint64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    int screenshotsFailed = 0;
    bool interrupted = false;  // window closed or SIGINT before the planned end
};

constexpr double kHeadlessFrameSeconds = 1.0 / 60;
// Longest frame the window loop passes on: a stall (debugger, suspended laptop) must not
// turn into one huge step.
constexpr double kMaxWindowFrameSeconds = 0.1;

FrameLoopOutcome runHeadlessLoop(FrameLoopParts parts);
FrameLoopOutcome runWindowLoop(FrameLoopParts parts);

}  // namespace tg::desktop
