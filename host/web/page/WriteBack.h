#pragma once
// When the page copies its save folder from memory to IndexedDB. A copy starts when the
// store has committed something since the last copy began, or when the page goes hidden
// (a closing tab gives no time later); never two at once: changes made while one is under
// way are taken by the next, so any number of commits coalesce into at most one more copy.
// A failed copy is remembered (its reason shown to the player) until one succeeds; its
// changes stay due and are tried again after kRetrySeconds (at once when the page hides).
#include <cstdint>
#include <string>

namespace tg::web {

// After a failed copy, the next waits this long (seconds) unless the page is being hidden.
constexpr double kRetrySeconds = 1;

class WriteBack {
public:
    // The store's commit count now (Store::commits); a change means new data to copy.
    void noteCommits(uint64_t count);
    // Ask for a copy even without new commits (the page is being hidden).
    void requestNow() { forced_ = true; }
    // True when a copy should start at `now` (seconds, any steady clock); the caller then
    // starts exactly one.
    bool shouldStart(double now) const { return !inFlight_ && (forced_ || (dirty_ && now >= retryAt_)); }
    void started();
    // The copy begun by started() ended at `now`; `error` is empty on success.
    void finished(bool ok, const std::string& error, double now);

    bool inFlight() const { return inFlight_; }
    // Why the save is not reaching IndexedDB ("" when the last copy worked).
    const std::string& problem() const { return problem_; }
    uint64_t copiesStarted() const { return started_; }

private:
    uint64_t seenCommits_ = 0;
    bool dirty_ = false;
    bool forced_ = false;
    bool inFlight_ = false;
    bool retryDirty_ = false;  // what the copy under way carried, due again if it fails
    uint64_t started_ = 0;
    double retryAt_ = 0;
    std::string problem_;
};

}  // namespace tg::web
