#pragma once
// Actions change a node over time. The ActionManager ticks a running action with step(dt),
// which returns the part of dt the action did not use; composites hand that leftover to
// their next child, so a chain of delays keeps its exact period at any frame rate.
#include <algorithm>
#include <cstddef>

#include "engine/action/ActionPool.h"
#include "engine/action/StepSum.h"
#include "engine/base/Ref.h"

namespace tg {

class Node;

// What of its node an action may set late (when the node is looked at, see idleSteps()):
// the node catches up only the actions behind on what is read or written.
namespace lazy {
enum : unsigned {
    kPlace = 1,
    kScale = 2,
    kTurn = 4,
    kOpacity = 8,
    kTint = 16,
    kPicture = 32,  // a sprite's texture and rect, so also the content size
    kAll = 63,
};
}

// Base of every action. clone() copies the recipe (not the progress); reverse() is null
// when the action has no natural reverse.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // From the action pool (ActionPool.h): chains are made and freed all the time.
    static void* operator new(size_t size) { return actionpool::take(size); }
    static void operator delete(void* block, size_t size) noexcept { actionpool::give(block, size); }

    RefPtr<Action> clone() const { return RefPtr<Action>::adopt(cloneImpl()); }
    RefPtr<Action> reverse() const { return RefPtr<Action>::adopt(reverseImpl()); }

    // Binds to the node and resets progress (called by ActionManager and composites).
    virtual void startWithTarget(Node* target);
    // Unbinds. Runs when the action finishes or is removed; a composite also stops the
    // child it is running, so a callback that removes its own node ends the whole chain.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds; returns the unused part of dt (non-zero only once done).
    virtual float step(float dt) = 0;
    // Applies progress t in [0, 1]; time-warping wrappers (eases) drive actions through it.
    virtual void update(float t) { (void)t; }
    // How many of the next steps of exactly dt need not run now: steps that only move this
    // action's own clocks, or that set the node from the clock alone (a MoveTo's place, a
    // fade's opacity, an Animate's frame), so that one late update reproduces them exactly.
    // Nothing ends or starts in them. The manager may skip that many and hand them back
    // through skipIdleSteps() before the next real step, or when the node is looked at
    // (Node::catchUp), which leaves action and node exactly as the skipped steps would
    // have. 0, the default: every step counts.
    virtual unsigned idleSteps(float dt) const { (void)dt; return 0; }
    // Replays `steps` steps of dt that idleSteps() promised: the clocks summed one step at a
    // time as step() sums them, then what the last of them would have set on the node.
    virtual void skipIdleSteps(unsigned steps, float dt) { (void)steps; (void)dt; }
    // The lazy:: things skipIdleSteps() may set on the node (for a composite, what any of
    // its children may); 0 for actions that only count time while let off.
    virtual unsigned lazyWrites() const { return 0; }
    // The most steps one idleSteps() answer counts ahead (17 s at 60 per s): the count is
    // a walk over the steps, so a long wait is asked about again rather than walked whole.
    static constexpr unsigned kMaxIdleSteps = 1u << 10;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    // True between startWithTarget() and stop().
    bool isRunning() const { return target_ != nullptr; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    virtual Action* cloneImpl() const = 0;
    virtual Action* reverseImpl() const { return nullptr; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d < 0 ? 0 : d; }

    RefPtr<FiniteTimeAction> clone() const { return RefPtr<FiniteTimeAction>::adopt(cloneImpl()); }
    RefPtr<FiniteTimeAction> reverse() const { return RefPtr<FiniteTimeAction>::adopt(reverseImpl()); }

protected:
    FiniteTimeAction* cloneImpl() const override = 0;
    FiniteTimeAction* reverseImpl() const override { return nullptr; }

    float duration_ = 0;
};

// An action spread over its duration: step() accumulates time and calls update(progress).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    float step(float dt) override;
    float getElapsed() const { return float(elapsed_); }
    // The plain clock, as step() advances it.
    void skipIdleSteps(unsigned steps, float dt) override { replayClock(steps, dt); }

    RefPtr<ActionInterval> clone() const { return RefPtr<ActionInterval>::adopt(cloneImpl()); }
    RefPtr<ActionInterval> reverse() const { return RefPtr<ActionInterval>::adopt(reverseImpl()); }

protected:
    explicit ActionInterval(float duration = 0) { setDuration(duration); }
    ActionInterval* cloneImpl() const override = 0;
    ActionInterval* reverseImpl() const override { return nullptr; }

    // The progress step() hands to update().
    float progress() const { return duration_ > 0 ? float(std::min(1.0, elapsed_ / duration_)) : 1.0f; }
    void replayClock(unsigned steps, float dt) { elapsed_ = stepsum::add(elapsed_, dt, steps); }
    // The steps of dt before the one that reaches the end (at most kMaxIdleSteps).
    unsigned stepsBeforeEnd(float dt) const;
    // For actions whose update() sets the node from the progress alone: the clock
    // replayed, then the update the last replayed step made.
    void replayThenUpdate(unsigned steps, float dt) {
        if (steps == 0) return;
        replayClock(steps, dt);
        update(progress());
    }

    // Double: long delays summed from small frame times would drift in float.
    double elapsed_ = 0;
};

// An action that happens at once and takes no time: execute() runs on the first step and
// the whole dt is handed back.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    float step(float dt) override;
    void update(float t) override;

protected:
    ActionInstant* cloneImpl() const override = 0;
    ActionInstant* reverseImpl() const override { return nullptr; }
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace tg
