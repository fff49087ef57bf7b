#pragma once
// Actions made of actions: in order, together, a number of times, or forever. They pass
// leftover time along, so a child that ends mid-frame lets the next start in that frame.
#include <cstddef>
#include <vector>

#include "engine/action/Action.h"

namespace tg {

// Children one after another. Instant children run in the same frame as the step before.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(RefPtr<FiniteTimeAction> first, RefPtr<FiniteTimeAction> second);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float step(float dt) override;
    // Driven by progress (inside an ease): advances by the time that progress stands for.
    void update(float t) override;
    // The running child's idle steps (each only adds to both clocks).
    unsigned idleSteps(float dt) const override;
    void skipIdleSteps(unsigned steps, float dt) override;
    unsigned lazyWrites() const override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

protected:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    Sequence* cloneImpl() const override;
    Sequence* reverseImpl() const override;

private:
    // The child at index_ (null once done): the steps and hand-backs of a chain read it
    // without reaching into the list.
    FiniteTimeAction* childAt(size_t index) const { return index < actions_.size() ? actions_[index].get() : nullptr; }

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    FiniteTimeAction* current_ = nullptr;
    size_t index_ = 0;
    bool childStarted_ = false;
};

// Children at the same time; done when the longest is.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> create(RefPtr<FiniteTimeAction> first, RefPtr<FiniteTimeAction> second);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float step(float dt) override;
    void update(float t) override;
    // The fewest idle steps among the children still running.
    unsigned idleSteps(float dt) const override;
    void skipIdleSteps(unsigned steps, float dt) override;
    unsigned lazyWrites() const override;

protected:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
    Spawn* cloneImpl() const override;
    Spawn* reverseImpl() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
};

// The child `times` times in a row (restarted from its start each time).
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return count_ >= times_; }
    float step(float dt) override;
    void update(float t) override;
    unsigned idleSteps(float dt) const override;
    void skipIdleSteps(unsigned steps, float dt) override;
    unsigned lazyWrites() const override { return inner_->lazyWrites(); }

    unsigned getTimesDone() const { return count_; }

protected:
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);
    Repeat* cloneImpl() const override;
    Repeat* reverseImpl() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned count_ = 0;
};

// The child again and again; never done. A child that takes no time runs once per frame.
class RepeatForever : public ActionInterval {
public:
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    float step(float dt) override;
    unsigned idleSteps(float dt) const override;
    void skipIdleSteps(unsigned steps, float dt) override;
    unsigned lazyWrites() const override { return inner_->lazyWrites(); }

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

protected:
    explicit RepeatForever(RefPtr<FiniteTimeAction> action);
    RepeatForever* cloneImpl() const override;
    RepeatForever* reverseImpl() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
};

// The child `times` times, each run starting at the step after the one the run before
// ended in, its leftover time dropped: what a callback at the end of the child running it
// again does (a walk cycle), as one action instead of a new chain per run.
class Rerun : public Action {
public:
    static RefPtr<Rerun> create(RefPtr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return count_ >= times_; }
    float step(float dt) override;
    // The running child's; none at the step that starts the next run.
    unsigned idleSteps(float dt) const override;
    void skipIdleSteps(unsigned steps, float dt) override;
    unsigned lazyWrites() const override { return inner_->lazyWrites(); }

    unsigned getTimesDone() const { return count_; }

protected:
    Rerun(RefPtr<FiniteTimeAction> action, unsigned times);
    Rerun* cloneImpl() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned count_ = 0;
    bool innerStarted_ = false;
};

}  // namespace tg
