#pragma once
// Keeps an eye on the store while the game runs: retries writes another program's lock
// delayed, and while progress is not reaching the disk shows a strip over every scene
// saying so and why; a failing backup shows the same way, and so, for a while after the
// start, does what opening the store did (a damaged save restored from a backup). At the
// end of the run it closes the store and tells the session whether everything played was
// saved, so no run that could not save ends silently.
#include <cstddef>
#include <string>

#include "engine/base/Ref.h"

namespace tg {
class Label;
class Node;
class Store;
}  // namespace tg

namespace tg::desktop {

// Delayed writes older than this (game seconds) are worth a warning; a moment's lock is not.
constexpr double kDelayedWarningSeconds = 3;
// How often delayed writes are tried again.
constexpr double kRetrySeconds = 1;
// How long what opening the store did stays on screen (game seconds).
constexpr double kOpenNoticeSeconds = 20;

// The line shown to the player, "" when progress is being saved.
std::string saveWarningText(bool persistent, const std::string& problem, size_t delayedWrites,
                            double delayedForSeconds);
// The strip's line: a save problem first, then a failing backup, then the open notice.
std::string stripText(const std::string& saveWarning, const std::string& backupProblem, const std::string& openNotice);

class SaveWatch {
public:
    explicit SaveWatch(Store& store);
    ~SaveWatch();
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    // Once a frame, after the step, with the run's game time.
    void tick(double gameSeconds);
    // What the strip says now ("" when hidden).
    const std::string& shownText() const { return shown_; }
    // A reason from outside the store that progress is not kept (a page's copy to the
    // browser's storage failing); "" when there is none. Shown like the store's own.
    void setOutsideProblem(const std::string& problem) { outsideProblem_ = problem; }

    // Closes the store (waiting a little for delayed writes). "" when everything reached the
    // disk; otherwise why progress was not saved.
    std::string finish();

private:
    void show(const std::string& text);

    Store& store_;
    double nextRetry_ = 0;
    double delayedSince_ = -1;  // game time the oldest delayed write waits since; -1: none
    bool everUnsaved_ = false;
    std::string lastProblem_;
    std::string outsideProblem_;
    std::string shown_;
    RefPtr<Node> strip_;
    Label* label_ = nullptr;  // inside strip_
};

}  // namespace tg::desktop
