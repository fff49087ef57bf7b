#pragma once
// Work handed to the main thread from other threads (HTTP replies). Director::step drains
// it once per frame, after the interval timers; posting is safe from any thread.
#include <functional>
#include <mutex>
#include <vector>

namespace tg {

class MainThreadQueue {
public:
    void post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }
    // Runs everything posted so far, in posting order; work posted while draining waits
    // for the next call. Returns how many ran.
    size_t drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& w : batch) w();
        return batch.size();
    }
    size_t size() const { std::lock_guard lock(mutex_); return pending_.size(); }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace tg
