#pragma once
// When a run ends and which frames it saves, in game time. The host asks before each
// frame's step; a frame with screenshots or layout dumps must be drawn, the others may skip drawing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/desktop/cli/CommandLine.h"
#include "host/desktop/script/HeadlessScript.h"

namespace tg::desktop {

class RunSchedule {
public:
    // Headless runs always end: after --seconds / --frames, else at the script's end, else
    // after kDefaultHeadlessSeconds. Window runs end when asked to, or when the window closes.
    RunSchedule(const Options& options, const Script* script);
    static constexpr double kDefaultHeadlessSeconds = 10;

    struct Frame {
        bool last = false;                     // the run ends after this frame
        std::vector<std::string> screenshots;  // to save after this frame is drawn
        std::vector<std::string> layouts;      // layout dumps of what this frame draws
        bool drawn() const { return !screenshots.empty() || !layouts.empty(); }
    };
    // For the frame `index` (from 0) whose step ends at `endTime` game seconds.
    Frame plan(uint64_t index, double endTime);

    // The end-of-run screenshot if it has not been taken (a run cut short by the window
    // closing or an interrupt); "" otherwise. Marks it taken.
    std::string takeFinalScreenshot();

    std::optional<double> endSeconds() const { return endSeconds_; }
    std::optional<uint64_t> endFrames() const { return endFrames_; }

    // "DIR/shot-0010.0s.png" for the shot at 10 s of an every-so-often series.
    static std::string periodicShotName(const std::string& folder, double seconds, double interval);

private:
    struct Shot {
        double at;
        std::string path;
    };
    std::optional<double> endSeconds_;
    std::optional<uint64_t> endFrames_;
    std::string finalShot_;
    bool finalTaken_ = false;
    std::optional<ScreenshotSchedule> every_;
    uint64_t nextPeriodic_ = 1;  // the k of the next shot at k × interval
    std::vector<Shot> scripted_;  // by time
    size_t nextScripted_ = 0;
    std::vector<Shot> layouts_;  // by time
    size_t nextLayout_ = 0;
};

}  // namespace tg::desktop
