#pragma once
// Time-warping wrappers: same duration and end state as the inner action, different pace.
// Every curve maps 0 to 0 and 1 to 1 exactly, so eased actions end on their exact values.
#include "engine/action/Action.h"

namespace tg {

// Base of the eases: drives the inner action's update() with ease(progress).
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // The curve itself, 0..1 → 0..1.
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(RefPtr<ActionInterval> inner);
    ActionEase* cloneImpl() const override = 0;

    RefPtr<ActionInterval> inner_;
};

// t^rate.
class EaseIn : public ActionEase {
public:
    static RefPtr<EaseIn> create(RefPtr<ActionInterval> inner, float rate);
    float ease(float t) const override;

protected:
    EaseIn(RefPtr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    EaseIn* cloneImpl() const override;
    ActionEase* reverseImpl() const override;
    float rate_;
};

// t^(1/rate).
class EaseOut : public ActionEase {
public:
    static RefPtr<EaseOut> create(RefPtr<ActionInterval> inner, float rate);
    float ease(float t) const override;

protected:
    EaseOut(RefPtr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    EaseOut* cloneImpl() const override;
    ActionEase* reverseImpl() const override;
    float rate_;
};

// (2t)^rate / 2 for the first half, mirrored for the second.
class EaseInOut : public ActionEase {
public:
    static RefPtr<EaseInOut> create(RefPtr<ActionInterval> inner, float rate);
    float ease(float t) const override;

protected:
    EaseInOut(RefPtr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    EaseInOut* cloneImpl() const override;
    EaseInOut* reverseImpl() const override;
    float rate_;
};

class EaseExponentialIn : public ActionEase {
public:
    static RefPtr<EaseExponentialIn> create(RefPtr<ActionInterval> inner);
    float ease(float t) const override;

protected:
    using ActionEase::ActionEase;
    EaseExponentialIn* cloneImpl() const override;
    ActionEase* reverseImpl() const override;
};

class EaseExponentialOut : public ActionEase {
public:
    static RefPtr<EaseExponentialOut> create(RefPtr<ActionInterval> inner);
    float ease(float t) const override;

protected:
    using ActionEase::ActionEase;
    EaseExponentialOut* cloneImpl() const override;
    ActionEase* reverseImpl() const override;
};

class EaseExponentialInOut : public ActionEase {
public:
    static RefPtr<EaseExponentialInOut> create(RefPtr<ActionInterval> inner);
    float ease(float t) const override;

protected:
    using ActionEase::ActionEase;
    EaseExponentialInOut* cloneImpl() const override;
    EaseExponentialInOut* reverseImpl() const override;
};

}  // namespace tg
