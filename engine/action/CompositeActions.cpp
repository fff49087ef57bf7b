/*
 * Runs actions inside other actions by passing start, step and stop on to the children. A child's
 * step(dt) returns the time it did not use, which lets Sequence and Repeat feed the rest to the
 * next run in the same frame. A child must be started before its first step and is stopped as soon
 * as it is done; a parent's stop() also stops whatever is still running. Quiet stretches are
 * counted by idleSteps() and caught up by skipIdleSteps(), which must leave the clocks as plain
 * stepping would.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>

namespace tg {
namespace {

// Joins the bits of all children, waiting and finished ones too, so the answer holds for the whole
// run.
unsigned writesOf(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    unsigned writes = 0;
    for (auto& a : actions) writes |= a->lazyWrites();
    return writes;
}

float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float sum = 0;
    for (auto& a : actions) sum += a->getDuration();
    return sum;
}

// An empty list gives 0, which fits an empty Spawn: it is done at once.
float longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float longest = 0;
    for (auto& a : actions) longest = std::max(longest, a->getDuration());
    return longest;
}

std::vector<RefPtr<FiniteTimeAction>> withoutNulls(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    return actions;
}

// Children carry their own run state, such as clock and target, so a copied parent needs its own
// copies and not shared pointers.
std::vector<RefPtr<FiniteTimeAction>> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    out.reserve(actions.size());
    for (auto& a : actions) out.push_back(a->clone());
    return out;
}

}  // namespace

// --- Sequence ---------------------------------------------------------------------

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)), current_(childAt(0)) {}

// Nulls are dropped, so an optional action may be passed as null. With nothing left, current_ is
// null and the sequence is done from the start.
RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return RefPtr<Sequence>::adopt(new Sequence(withoutNulls(std::move(actions))));
}

RefPtr<Sequence> Sequence::create(RefPtr<FiniteTimeAction> first, RefPtr<FiniteTimeAction> second) {
    return create(std::vector<RefPtr<FiniteTimeAction>>{std::move(first), std::move(second)});
}

// No child is started here. step() starts each one when its turn comes, so it sees the target as
// the child before left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    index_ = 0;
    current_ = childAt(0);
    childStarted_ = false;
}

void Sequence::stop() {
    // Only the current child can be running: step() stopped the earlier ones, and the later ones
    // have not started.
    if (childStarted_ && current_ && current_->isRunning()) current_->stop();
    childStarted_ = false;
    ActionInterval::stop();
}

bool Sequence::isDone() const { return current_ == nullptr; }

// With 0.3 s left in the first child and dt 0.4, that child hands back 0.1 and the second one gets
// it in the same pass. elapsed_ grows by what each used, 0.3 and then 0.1.
float Sequence::step(float dt) {
    float rest = dt;
    while (current_) {
        FiniteTimeAction* child = current_;
        if (!childStarted_) {
            child->startWithTarget(target_);
            childStarted_ = true;
        }
        float before = rest;
        rest = child->step(rest);
        elapsed_ += before - rest;
        if (!target_) return 0;  // stopped from inside the child
        if (!child->isDone()) return 0;
        child->stop();
        childStarted_ = false;
        // Past the last child this is null, which ends the loop and makes isDone() true.
        current_ = childAt(++index_);
    }
    return rest;
}

// Turns progress into time and steps by what is missing: at t 0.5 of a 2 s sequence with 0.6 s
// elapsed, it steps 0.4 s. Progress that falls back moves nothing, as children only step forward.
void Sequence::update(float t) {
    double wanted = double(t) * duration_;
    if (wanted > elapsed_) step(float(wanted - elapsed_));
    else if (t >= 1 && !isDone()) step(0);
}

unsigned Sequence::idleSteps(float dt) const {
    // The step that starts a child is real work, so it must not be skipped.
    if (!childStarted_ || !current_ || !target_) return 0;
    return current_->idleSteps(dt);
}

// Takes no more steps than idleSteps() allowed, since a child that ended in here would not be
// followed by the next one.
void Sequence::skipIdleSteps(unsigned steps, float dt) {
    if (!current_) return;
    current_->skipIdleSteps(steps, dt);
    // step() sums what the child used: all of dt, and none handed back.
    replayClock(steps, dt);
}

unsigned Sequence::lazyWrites() const { return writesOf(actions_); }

Sequence* Sequence::cloneImpl() const { return new Sequence(clones(actions_)); }

// Children A, B become reversed B, reversed A. One child without a reverse leaves the whole
// sequence without one.
Sequence* Sequence::reverseImpl() const {
    std::vector<RefPtr<FiniteTimeAction>> rev;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        auto r = (*it)->reverse();
        if (!r) return nullptr;
        rev.push_back(std::move(r));
    }
    return new Sequence(std::move(rev));
}

// --- Spawn ------------------------------------------------------------------------

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(longestDuration(actions)), actions_(std::move(actions)) {}

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return RefPtr<Spawn>::adopt(new Spawn(withoutNulls(std::move(actions))));
}

RefPtr<Spawn> Spawn::create(RefPtr<FiniteTimeAction> first, RefPtr<FiniteTimeAction> second) {
    return create(std::vector<RefPtr<FiniteTimeAction>>{std::move(first), std::move(second)});
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    // Children that finished earlier were already stopped by step(), so they are passed over.
    for (auto& a : actions_)
        if (a->isRunning()) a->stop();
    ActionInterval::stop();
}

// Asks the children and not the clock. Those stopped in step() are asked again, so an action must
// go on reporting done after its stop().
bool Spawn::isDone() const {
    for (auto& a : actions_)
        if (!a->isDone()) return false;
    return true;
}

float Spawn::step(float dt) {
    elapsed_ += dt;
    for (size_t i = 0; i < actions_.size(); ++i) {
        FiniteTimeAction* child = actions_[i].get();
        if (!child->isRunning()) continue;  // finished earlier
        child->step(dt);
        if (!target_) return 0;
        if (child->isDone()) child->stop();
    }
    // Each child got the full dt, so the rest comes from the clock: with 0.4 of 0.5 s elapsed and
    // dt 0.3, 0.2 is handed back.
    return isDone() ? float(std::max(0.0, elapsed_ - duration_)) : 0.0f;
}

void Spawn::update(float t) {
    double wanted = double(t) * duration_;
    if (wanted > elapsed_) step(float(wanted - elapsed_));
    else if (t >= 1 && !isDone()) step(0);
}

// Finished children set no limit. Two running ones that allow 5 and 3 steps give 3, as the fourth
// may matter to the second.
unsigned Spawn::idleSteps(float dt) const {
    if (!target_) return 0;
    unsigned fewest = kMaxIdleSteps;
    bool any = false;
    for (auto& a : actions_) {
        if (!a->isRunning()) continue;
        fewest = std::min(fewest, a->idleSteps(dt));
        any = true;
        if (fewest == 0) return 0;
    }
    // With none running, fewest is still kMaxIdleSteps, a number no child vouched for.
    return any ? fewest : 0;
}

void Spawn::skipIdleSteps(unsigned steps, float dt) {
    for (auto& a : actions_)
        if (a->isRunning()) a->skipIdleSteps(steps, dt);
    replayClock(steps, dt);
}

unsigned Spawn::lazyWrites() const { return writesOf(actions_); }

Spawn* Spawn::cloneImpl() const { return new Spawn(clones(actions_)); }

Spawn* Spawn::reverseImpl() const {
    std::vector<RefPtr<FiniteTimeAction>> rev;
    for (auto& a : actions_) {
        auto r = a->reverse();
        if (!r) return nullptr;
        rev.push_back(std::move(r));
    }
    return new Spawn(std::move(rev));
}

// --- Repeat -----------------------------------------------------------------------

Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action->getDuration() * float(times)), inner_(std::move(action)), times_(times) {}

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    // Checked before the constructor, which reads the action's duration.
    if (!action) return nullptr;
    return RefPtr<Repeat>::adopt(new Repeat(std::move(action), times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    // With times 0 the child is never started, and isDone() is true at once.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

// A fresh 0.2 s child with times 3 and dt 0.5 runs twice, leaving 0.3 and then 0.1; the third run
// uses that 0.1 and goes on next frame.
float Repeat::step(float dt) {
    float rest = dt;
    while (count_ < times_) {
        float before = rest;
        rest = inner_->step(rest);
        elapsed_ += before - rest;
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        ++count_;
        // step() does not start the child itself, so it must be left running while runs remain.
        // After the last run it stays stopped.
        if (count_ < times_) inner_->startWithTarget(target_);
    }
    return rest;
}

void Repeat::update(float t) {
    double wanted = double(t) * duration_;
    if (wanted > elapsed_) step(float(wanted - elapsed_));
    else if (t >= 1 && !isDone()) step(0);
}

unsigned Repeat::idleSteps(float dt) const {
    if (count_ >= times_ || !target_ || !inner_->isRunning()) return 0;
    return inner_->idleSteps(dt);
}

void Repeat::skipIdleSteps(unsigned steps, float dt) {
    if (count_ >= times_) return;
    inner_->skipIdleSteps(steps, dt);
    replayClock(steps, dt);
}

Repeat* Repeat::cloneImpl() const { return new Repeat(inner_->clone(), times_); }

Repeat* Repeat::reverseImpl() const {
    auto r = inner_->reverse();
    return r ? new Repeat(std::move(r), times_) : nullptr;
}

// --- RepeatForever ----------------------------------------------------------------

RepeatForever::RepeatForever(RefPtr<FiniteTimeAction> action)
    : ActionInterval(action->getDuration()), inner_(std::move(action)) {}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action) {
    if (!action) return nullptr;
    return RefPtr<RepeatForever>::adopt(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

float RepeatForever::step(float dt) {
    float rest = dt;
    for (;;) {
        rest = inner_->step(rest);
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        // Restarted before the check below can return, so the next frame's step finds a running
        // child.
        inner_->startWithTarget(target_);
        // A child that takes no time would spin forever: once per frame is enough.
        if (inner_->getDuration() <= 0 || rest <= 0) return 0;
    }
}

unsigned RepeatForever::idleSteps(float dt) const {
    if (!target_ || !inner_->isRunning()) return 0;
    return inner_->idleSteps(dt);
}

// step() keeps no clock of its own.
void RepeatForever::skipIdleSteps(unsigned steps, float dt) { inner_->skipIdleSteps(steps, dt); }

RepeatForever* RepeatForever::cloneImpl() const { return new RepeatForever(inner_->clone()); }

RepeatForever* RepeatForever::reverseImpl() const {
    auto r = inner_->reverse();
    return r ? new RepeatForever(std::move(r)) : nullptr;
}

// --- Rerun ------------------------------------------------------------------------

Rerun::Rerun(RefPtr<FiniteTimeAction> action, unsigned times) : inner_(std::move(action)), times_(times) {}

RefPtr<Rerun> Rerun::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    if (!action) return nullptr;
    return RefPtr<Rerun>::adopt(new Rerun(std::move(action), times));
}

void Rerun::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    count_ = 0;
    innerStarted_ = false;  // the first run starts with the first step
}

void Rerun::stop() {
    if (innerStarted_ && inner_->isRunning()) inner_->stop();
    innerStarted_ = false;
    Action::stop();
}

// Ends at most one run per call. For a 0.2 s child with times 2 and dt 0.3, the first call ends
// run one and drops 0.1; the second starts and ends run two and returns 0.1.
float Rerun::step(float dt) {
    // Nothing is used once all runs are over, or when times is 0, so all of dt goes back.
    if (count_ >= times_) return dt;
    if (!innerStarted_) {
        inner_->startWithTarget(target_);
        innerStarted_ = true;
    }
    const float rest = inner_->step(dt);
    if (!target_) return 0;  // stopped from inside the child
    if (!inner_->isDone()) return 0;
    inner_->stop();
    // The next step starts the child afresh; until then idleSteps() gives 0, so that step is not
    // skipped.
    innerStarted_ = false;
    ++count_;
    return count_ >= times_ ? rest : 0;
}

unsigned Rerun::idleSteps(float dt) const {
    if (!innerStarted_ || count_ >= times_ || !target_) return 0;
    return inner_->idleSteps(dt);
}

void Rerun::skipIdleSteps(unsigned steps, float dt) {
    if (innerStarted_) inner_->skipIdleSteps(steps, dt);
}

Rerun* Rerun::cloneImpl() const { return new Rerun(inner_->clone(), times_); }

}  // namespace tg
