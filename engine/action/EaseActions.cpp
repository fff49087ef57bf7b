/*
 * Bends the pace of an inner action: update() sends progress through the subclass's ease() curve
 * and passes the result to the inner action's update(), never to its step(). The wrapper starts
 * and stops the inner action with itself and takes over its duration. Each create() returns null
 * for a null inner action, and each reverse is null when the inner one has none.
 */
#include "engine/action/EaseActions.h"

#include <cmath>

namespace tg {

// The base is initialised before inner_, so the duration is read before the pointer is moved away.
ActionEase::ActionEase(RefPtr<ActionInterval> inner) : ActionInterval(inner->getDuration()), inner_(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

// The ends are pinned so every curve lands exactly on 0 and 1.
void ActionEase::update(float t) {
    if (inner_->isRunning()) inner_->update(t <= 0 ? 0 : t >= 1 ? 1 : ease(t));
}

RefPtr<EaseIn> EaseIn::create(RefPtr<ActionInterval> inner, float rate) {
    return inner ? RefPtr<EaseIn>::adopt(new EaseIn(std::move(inner), rate)) : nullptr;
}
// Rate 2 turns t 0.5 into 0.25, a slow start; rate 1 leaves the pace alone.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }
EaseIn* EaseIn::cloneImpl() const { return new EaseIn(inner_->clone(), rate_); }
// The reverse swaps In for Out at the same rate. leak() keeps the RefPtr from releasing the new
// action on return, so its reference passes to the caller.
ActionEase* EaseIn::reverseImpl() const {
    auto r = inner_->reverse();
    return r ? EaseOut::create(std::move(r), rate_).leak() : nullptr;
}

RefPtr<EaseOut> EaseOut::create(RefPtr<ActionInterval> inner, float rate) {
    return inner ? RefPtr<EaseOut>::adopt(new EaseOut(std::move(inner), rate)) : nullptr;
}
// The inverse of the EaseIn curve: rate 2 turns t 0.5 into about 0.71. The rate must not be 0, as
// it divides.
float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }
EaseOut* EaseOut::cloneImpl() const { return new EaseOut(inner_->clone(), rate_); }
ActionEase* EaseOut::reverseImpl() const {
    auto r = inner_->reverse();
    return r ? EaseIn::create(std::move(r), rate_).leak() : nullptr;
}

RefPtr<EaseInOut> EaseInOut::create(RefPtr<ActionInterval> inner, float rate) {
    return inner ? RefPtr<EaseInOut>::adopt(new EaseInOut(std::move(inner), rate)) : nullptr;
}
// Each half is a scaled power curve, and they meet at 0.5. With rate 2, t 0.25 gives 0.125 and t
// 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
    float u = t * 2;
    if (u < 1) return 0.5f * std::pow(u, rate_);
    return 1.0f - 0.5f * std::pow(2 - u, rate_);
}
EaseInOut* EaseInOut::cloneImpl() const { return new EaseInOut(inner_->clone(), rate_); }
// The curve is the same from both ends, so type and rate stay and only the inner action is
// reversed.
EaseInOut* EaseInOut::reverseImpl() const {
    auto r = inner_->reverse();
    return r ? new EaseInOut(std::move(r), rate_) : nullptr;
}

RefPtr<EaseExponentialIn> EaseExponentialIn::create(RefPtr<ActionInterval> inner) {
    return inner ? RefPtr<EaseExponentialIn>::adopt(new EaseExponentialIn(std::move(inner))) : nullptr;
}
// Near t 0 this gives about 0.001 and not 0, so the exact start comes from the pinning in
// update().
float EaseExponentialIn::ease(float t) const { return std::pow(2.0f, 10 * (t - 1)); }
EaseExponentialIn* EaseExponentialIn::cloneImpl() const { return new EaseExponentialIn(inner_->clone()); }
ActionEase* EaseExponentialIn::reverseImpl() const {
    auto r = inner_->reverse();
    return r ? EaseExponentialOut::create(std::move(r)).leak() : nullptr;
}

RefPtr<EaseExponentialOut> EaseExponentialOut::create(RefPtr<ActionInterval> inner) {
    return inner ? RefPtr<EaseExponentialOut>::adopt(new EaseExponentialOut(std::move(inner))) : nullptr;
}
// Here the far end is inexact: t 1 would give about 0.999, and update() pins it to 1.
float EaseExponentialOut::ease(float t) const { return 1 - std::pow(2.0f, -10 * t); }
EaseExponentialOut* EaseExponentialOut::cloneImpl() const { return new EaseExponentialOut(inner_->clone()); }
ActionEase* EaseExponentialOut::reverseImpl() const {
    auto r = inner_->reverse();
    return r ? EaseExponentialIn::create(std::move(r)).leak() : nullptr;
}

RefPtr<EaseExponentialInOut> EaseExponentialInOut::create(RefPtr<ActionInterval> inner) {
    return inner ? RefPtr<EaseExponentialInOut>::adopt(new EaseExponentialInOut(std::move(inner))) : nullptr;
}
// Both halves give 0.5 at the middle. The outer ends miss 0 and 1 by about 0.0005, which the
// pinning covers.
float EaseExponentialInOut::ease(float t) const {
    float u = t * 2;
    if (u < 1) return 0.5f * std::pow(2.0f, 10 * (u - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (u - 1)));
}
EaseExponentialInOut* EaseExponentialInOut::cloneImpl() const { return new EaseExponentialInOut(inner_->clone()); }
EaseExponentialInOut* EaseExponentialInOut::reverseImpl() const {
    auto r = inner_->reverse();
    return r ? new EaseExponentialInOut(std::move(r)) : nullptr;
}

}  // namespace tg
