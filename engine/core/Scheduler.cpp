/*
 * Runs one frame of per-node updates and keyed timers, and lets callbacks change the schedule
 * while it is being walked. While ticking_ is set, removals only set a dead flag and new updates
 * wait in pendingUpdates_, so neither list loses or shifts an entry under the running loops. After
 * both loops, update() merges the waiting entries and compact() erases the dead ones; outside a
 * tick the same cleanup happens at once. dirty_ records that dead entries may remain.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace tg {

struct Scheduler::UpdateEntry {
    Node* node = nullptr;
    int priority = 0;
    uint64_t sequence = 0;
    bool paused = false;
    bool dead = false;
};

struct Scheduler::Timer {
    Callback callback;
    const void* target = nullptr;
    std::string key;
    float interval = 0;
    float delay = 0;
    unsigned repeat = 0;   // extra fires after the first
    unsigned fired = 0;
    double elapsed = 0;    // since the last fire (or since scheduling)
    bool waitingDelay = false;
    bool paused = false;
    bool dead = false;
};

// Constructor and destructor are defined here because the members hold UpdateEntry and Timer,
// which are complete types only in this file.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Node* node, int priority, bool paused) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) {
            if (u.node == node && !u.dead) {
                // A live entry with the same priority stays where it is, and its paused state is
                // kept too. A different priority retires the old entry and adds a new one, since
                // changing it in place would break the sort order.
                if (u.priority == priority) return;  // already there
                u.dead = true;
                dirty_ = true;
            }
        }
    }
    UpdateEntry entry{node, priority, ++sequence_, paused, false};
    if (ticking_) {
        pendingUpdates_.push_back(entry);
        return;
    }
    if (dirty_) compact();
    // upper_bound lands after the entries of equal priority, which keeps scheduling order among
    // them: adding priority 0 to 0, 0, 5 inserts at index 2.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const UpdateEntry& u) { return p < u.priority; });
    updates_.insert(pos, entry);
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& u : *list)
            if (u.node == target) u.dead = true;
    dirty_ = true;
    if (!ticking_) compact();
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, std::string key) {
    // An empty callback is ignored before the key is looked up, so a running timer with the same
    // key survives.
    if (!callback) return;
    for (auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) {
            // The replaced timer is retired, not reused: its successor starts with zero elapsed
            // time and fires, and goes to the end of the firing order.
            t->dead = true;
            dirty_ = true;
        }
    }
    auto t = std::make_unique<Timer>();
    t->callback = std::move(callback);
    t->target = target;
    t->key = std::move(key);
    // Negative intervals and delays count as 0, meaning every frame and no delay.
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    t->repeat = repeat;
    t->waitingDelay = t->delay > 0;
    t->paused = paused;
    timers_.push_back(std::move(t));
    if (!ticking_ && dirty_) compact();
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) {
            t->dead = true;
            dirty_ = true;
        }
    }
    if (!ticking_ && dirty_) compact();
}

// A paused timer still counts as scheduled; a dead one does not, even before it is erased.
bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->dead && t->target == target && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& u : *list)
            if (u.node == target) u.dead = true;
    dirty_ = true;
    if (!ticking_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->dead = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& u : *list) u.dead = true;
    dirty_ = true;
    if (!ticking_) compact();
}

// Only entries that exist now are touched; a timer scheduled later for this target follows its own
// paused argument. During a tick, entries not yet reached are skipped in the same frame.
void Scheduler::pauseTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& u : *list)
            if (u.node == target) u.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& u : *list)
            if (u.node == target) u.paused = false;
}

void Scheduler::update(float dt) {
    ticking_ = true;
    runUpdates(dt);
    runTimers(dt);
    ticking_ = false;
    if (!pendingUpdates_.empty()) {
        for (auto& p : pendingUpdates_) {
            if (p.dead) continue;
            // Entries are merged in arrival order, each behind its equals, so the ordering rule of
            // scheduleUpdate holds here as well. Dead entries may still sit in updates_, but they
            // are sorted too and do not disturb the search.
            auto pos = std::upper_bound(updates_.begin(), updates_.end(), p.priority,
                                        [](int pr, const UpdateEntry& u) { return pr < u.priority; });
            updates_.insert(pos, p);
        }
        pendingUpdates_.clear();
    }
    if (dirty_) compact();
}

void Scheduler::runUpdates(float dt) {
    // Index loop: entries only get marked dead during the tick, never moved.
    for (size_t i = 0; i < updates_.size(); ++i) {
        const UpdateEntry& u = updates_[i];
        if (u.dead || u.paused) continue;
        // Holds a reference during the call, so a node that drops its last other reference inside
        // update() is not destroyed while running.
        RefPtr<Node> keep(u.node);
        keep->update(dt);
    }
}

void Scheduler::runTimers(float dt) {
    const size_t count = timers_.size();  // timers added by callbacks wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // The raw pointer stays valid if a callback schedules a timer and timers_ reallocates,
        // because the vector holds pointers and the Timer itself does not move.
        Timer* t = timers_[i].get();
        if (t->dead || t->paused) continue;
        if (t->interval <= 0 && !t->waitingDelay) {
            // Every frame.
            t->callback(dt);
            // repeat counts the fires after the first, so repeat 2 ends after three: fired reaches
            // 3, which exceeds 2. Endless timers never touch the counter.
            if (!t->dead && t->repeat != kRepeatForever && ++t->fired > t->repeat) t->dead = true;
            if (t->dead) dirty_ = true;
            continue;
        }
        t->elapsed += dt;
        // Each pass uses up one period. With delay 1, interval 0.5 and dt 1.6, the timer fires at
        // 1.0 and again at 1.5, and 0.1 carries over. A callback that pauses its own target ends
        // the catching up, and the time left stays in elapsed.
        while (!t->dead && !t->paused) {
            float period = t->waitingDelay ? t->delay : t->interval;
            if (t->elapsed < period) break;
            t->elapsed -= period;
            t->waitingDelay = false;
            // Unscheduling from inside only marks the timer, so calling in place is safe.
            t->callback(t->interval > 0 ? t->interval : dt);
            if (t->dead) break;
            if (t->repeat != kRepeatForever && ++t->fired > t->repeat) t->dead = true;
            // With interval 0 the next period would be 0, which elapsed always reaches, so an
            // endless timer would never leave the loop.
            if (t->interval <= 0) break;  // after a delay, an every-frame timer fires once per frame
        }
        if (t->dead) dirty_ = true;
    }
}

// Must not run during a tick, as erasing would shift entries under the index loops. erase_if keeps
// the order of the survivors, so updates_ stays sorted.
void Scheduler::compact() {
    dirty_ = false;
    std::erase_if(updates_, [](const UpdateEntry& u) { return u.dead; });
    std::erase_if(pendingUpdates_, [](const UpdateEntry& u) { return u.dead; });
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->dead; });
}

size_t Scheduler::timerCount() const {
    return size_t(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

size_t Scheduler::updateCount() const {
    auto live = [](const UpdateEntry& u) { return !u.dead; };
    return size_t(std::count_if(updates_.begin(), updates_.end(), live) +
                  std::count_if(pendingUpdates_.begin(), pendingUpdates_.end(), live));
}

}  // namespace tg
