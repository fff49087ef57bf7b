#pragma once
// Per-frame updates and interval timers. Each frame runs the updates (by priority, then
// in scheduling order), then the timers (in scheduling order). Timers carry leftover time:
// a big dt fires a timer several times and its period stays exact. Anything scheduled from
// inside a tick starts on the next frame; unscheduling from inside is safe.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tg {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // node->update(dt) every frame. Lower priority runs first. Nodes come here through
    // Node::scheduleUpdate, which also unschedules them when they die.
    void scheduleUpdate(Node* node, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    // Fires `callback` every `interval` seconds (0: once per frame, given the frame's dt;
    // else given the interval), first after `delay` (when > 0) or after one interval;
    // `repeat` extra times after the first, or forever. The same (key, target) replaces.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, std::string key);
    void schedule(Callback callback, const void* target, float interval, bool paused, std::string key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, std::move(key));
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // Pausing keeps every timer's progress.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    // One frame: updates, then timers.
    void update(float dt);

    size_t timerCount() const;
    size_t updateCount() const;

private:
    struct UpdateEntry;
    struct Timer;
    void runUpdates(float dt);
    void runTimers(float dt);
    void compact();

    std::vector<UpdateEntry> updates_;        // sorted by (priority, sequence)
    std::vector<UpdateEntry> pendingUpdates_;  // scheduled during a tick
    std::vector<std::unique_ptr<Timer>> timers_;
    uint64_t sequence_ = 0;
    bool ticking_ = false;
    bool dirty_ = false;
};

}  // namespace tg
