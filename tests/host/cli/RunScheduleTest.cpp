/*
 * Checks which frames of a run take pictures or layouts and which frame is the last. RunSchedule
 * is built from the options and an optional script, then plan is called once per frame, in order,
 * with the frame number and the time reached; it answers with the files to save and whether to
 * stop. The schedule remembers what it has already handed out, so every test needs its own.
 * planRun drives it at 60 frames a second and records the results as Shot values.
 */
#include <gtest/gtest.h>

#include "host/desktop/app/RunSchedule.h"

using namespace tg::desktop;

namespace {

struct Shot {
    uint64_t frame;
    std::string path;
    bool operator==(const Shot&) const = default;
};

// Plans frames of 1/60 s until the schedule says the last one; returns the frame count.
uint64_t planRun(RunSchedule& schedule, std::vector<Shot>& shots, uint64_t limit = 1'000'000) {
    for (uint64_t f = 0; f < limit; ++f) {
        // The time passed is that at the end of the frame: frame 0 reaches 1/60 s, and frame 59
        // reaches 1 s.
        RunSchedule::Frame frame = schedule.plan(f, double(f + 1) / 60);
        for (auto& p : frame.screenshots) shots.push_back({f, p});
        // Layouts share the list with pictures and are told apart by the prefix. Within one frame
        // they follow the pictures because of this loop order, not because of their place in the
        // script.
        for (auto& p : frame.layouts) shots.push_back({f, "layout " + p});
        EXPECT_EQ(frame.drawn(), !frame.screenshots.empty() || !frame.layouts.empty());
        if (frame.last) return f + 1;
    }
    // Returned when no frame was marked last, so a result equal to the limit means the run would
    // have gone on.
    return limit;
}

Options headless() {
    Options o;
    o.headless = true;
    return o;
}

}  // namespace

TEST(RunSchedule, HeadlessRunsEndAfterTheirSecondsFramesOrScript) {
    struct Case { const char* what; std::optional<double> seconds; std::optional<int64_t> frames; const char* script; uint64_t expected; };
    // Worked counts: 0.51 s is 30.6 frames, so the 31st is the first to reach it. The tap at 2 s
    // falls due on the 120th frame, and two more let it be lifted, giving 122. With no limit and
    // no script, a headless run stops after 600 frames, or 10 s.
    const Case cases[] = {
        {"seconds", 3.0, std::nullopt, nullptr, 180},
        {"fractional seconds end on the frame that reaches them", 0.51, std::nullopt, nullptr, 31},
        {"frames", std::nullopt, 10, nullptr, 10},
        {"default", std::nullopt, std::nullopt, nullptr, 600},
        {"script end: last tap lifted", std::nullopt, std::nullopt, "at 2 tap 1 1\n", 122},
        {"seconds win over the script", 1.0, std::nullopt, "at 2 tap 1 1\n", 60},
    };
    for (const Case& c : cases) {
        Options o = headless();
        o.seconds = c.seconds;
        o.frames = c.frames;
        // Declared outside the if so that it outlives the schedule, which is given a pointer to
        // it.
        std::optional<Script> script;
        if (c.script) script = parseScript(c.script).script;
        RunSchedule schedule(o, script ? &*script : nullptr);
        std::vector<Shot> shots;
        EXPECT_EQ(planRun(schedule, shots), c.expected) << c.what;
    }
}

TEST(RunSchedule, WindowRunsWithoutALimitNeverEnd) {
    RunSchedule schedule(Options{}, nullptr);
    std::vector<Shot> shots;
    EXPECT_EQ(planRun(schedule, shots, 100'000), 100'000u);
}

TEST(RunSchedule, ShotsLandOnTheFrameThatReachesTheirTime) {
    Options o = headless();
    o.seconds = 2;
    o.screenshotPath = "end.png";
    o.screenshotEvery = ScreenshotSchedule{0.5, "dir"};
    auto script = parseScript(
        "at 0 screenshot first.png\nat 1.25 screenshot mid.png\nat 1.5 tap 1 1\nat 1.25 layout mid.json\n"
        "at 0.01 layout early.json\n").script;
    RunSchedule schedule(o, &*script);
    std::vector<Shot> shots;
    planRun(schedule, shots);
    // A time t lands on the first frame f with (f + 1) / 60 >= t: 0.5 s gives frame 29 and 1.25 s
    // gives 74. The early layout at 0.01 s comes before 1/60 s, so it shares frame 0. The last
    // frame, 119, takes both the periodic shot and the final one.
    EXPECT_EQ(shots, (std::vector<Shot>{{0, "first.png"}, {0, "layout early.json"}, {29, "dir/shot-0000.5s.png"},
                                        {59, "dir/shot-0001.0s.png"}, {74, "mid.png"}, {74, "layout mid.json"}, {89, "dir/shot-0001.5s.png"}, {119, "dir/shot-0002.0s.png"},
                                        {119, "end.png"}}));
    EXPECT_EQ(schedule.takeFinalScreenshot(), "");  // already taken
}

TEST(RunSchedule, ALongWindowFrameSavesOneShotUnderTheLatestMark) {
    Options o;
    o.screenshotEvery = ScreenshotSchedule{1, "d"};
    RunSchedule schedule(o, nullptr);
    EXPECT_TRUE(schedule.plan(0, 0.5).screenshots.empty());
    // This frame passes the marks at 1, 2 and 3 s together. Only the latest is saved, and the next
    // one due is 4 s.
    EXPECT_EQ(schedule.plan(1, 3.2).screenshots, std::vector<std::string>{"d/shot-0003.0s.png"});
    EXPECT_EQ(schedule.plan(2, 4.0).screenshots, std::vector<std::string>{"d/shot-0004.0s.png"});
}

TEST(RunSchedule, ARunCutShortStillOwesItsFinalShotOnce) {
    Options o;
    o.screenshotPath = "end.png";
    RunSchedule schedule(o, nullptr);
    EXPECT_TRUE(schedule.plan(0, 1.0 / 60).screenshots.empty());
    // Taking the path also clears it, so a second call cannot save the picture twice.
    EXPECT_EQ(schedule.takeFinalScreenshot(), "end.png");
    EXPECT_EQ(schedule.takeFinalScreenshot(), "");
}

TEST(RunSchedule, PeriodicNamesKeepTheirPrecision) {
    EXPECT_EQ(RunSchedule::periodicShotName("d", 10, 10), "d/shot-0010.0s.png");
    EXPECT_EQ(RunSchedule::periodicShotName("d", 3600, 600), "d/shot-3600.0s.png");
    // The interval decides the digits: 0.25 needs more than tenths and gets three decimals, while
    // 0.1 keeps one.
    EXPECT_EQ(RunSchedule::periodicShotName("d", 0.25, 0.25), "d/shot-0000.250s.png");
    EXPECT_EQ(RunSchedule::periodicShotName("d", 0.3, 0.1), "d/shot-0000.3s.png");
}
