#include "host/desktop/app/RunSchedule.h"

#include <cmath>
#include <cstdio>

namespace tg::desktop {
namespace {

// Game time is a sum of frame lengths; a mark at 10 s is reached by the frame ending at
// 9.99999999 s too.
constexpr double kTimeSlack = 1e-7;

}  // namespace

RunSchedule::RunSchedule(const Options& options, const Script* script)
    : endSeconds_(options.seconds), finalShot_(options.screenshotPath), every_(options.screenshotEvery) {
    if (options.frames) endFrames_ = uint64_t(*options.frames);
    if (options.headless && !endSeconds_ && !endFrames_)
        endSeconds_ = script && !script->events.empty() ? script->endTime() : kDefaultHeadlessSeconds;
    if (script) {
        for (const ScriptEvent& e : script->events) {
            if (e.kind == ScriptEvent::Kind::Screenshot) scripted_.push_back({e.at, e.path});
            if (e.kind == ScriptEvent::Kind::Layout) layouts_.push_back({e.at, e.path});
        }
    }
}

std::string RunSchedule::periodicShotName(const std::string& folder, double seconds, double interval) {
    // Tenths when the interval is made of tenths, else thousandths, so names never collide.
    bool tenths = std::fabs(interval * 10 - std::round(interval * 10)) < 1e-9;
    char name[64];
    std::snprintf(name, sizeof name, tenths ? "shot-%06.1fs.png" : "shot-%08.3fs.png", seconds);
    return folder + "/" + name;
}

RunSchedule::Frame RunSchedule::plan(uint64_t index, double endTime) {
    Frame frame;
    frame.last = (endFrames_ && index + 1 >= *endFrames_) || (endSeconds_ && endTime >= *endSeconds_ - kTimeSlack);
    while (nextScripted_ < scripted_.size() && scripted_[nextScripted_].at <= endTime + kTimeSlack)
        frame.screenshots.push_back(scripted_[nextScripted_++].path);
    while (nextLayout_ < layouts_.size() && layouts_[nextLayout_].at <= endTime + kTimeSlack)
        frame.layouts.push_back(layouts_[nextLayout_++].path);
    if (every_) {
        // One shot per mark passed; a long frame (window mode) may pass several: the
        // latest picture is all there is, saved once under the latest name.
        std::optional<double> mark;
        while (double(nextPeriodic_) * every_->intervalSeconds <= endTime + kTimeSlack)
            mark = double(nextPeriodic_++) * every_->intervalSeconds;
        if (mark) frame.screenshots.push_back(periodicShotName(every_->folder, *mark, every_->intervalSeconds));
    }
    if (frame.last && !finalShot_.empty() && !finalTaken_) {
        frame.screenshots.push_back(finalShot_);
        finalTaken_ = true;
    }
    return frame;
}

std::string RunSchedule::takeFinalScreenshot() {
    if (finalShot_.empty() || finalTaken_) return {};
    finalTaken_ = true;
    return finalShot_;
}

}  // namespace tg::desktop
