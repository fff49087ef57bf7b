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

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

protected:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    Sequence* cloneImpl() const override;
    Sequence* reverseImpl() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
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

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

protected:
    explicit RepeatForever(RefPtr<FiniteTimeAction> action);
    RepeatForever* cloneImpl() const override;
    RepeatForever* reverseImpl() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace tg
