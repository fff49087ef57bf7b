#include "engine/action/Action.h"

#include <algorithm>

namespace tg {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

float ActionInterval::step(float dt) {
    elapsed_ += dt;
    update(progress());
    return elapsed_ >= duration_ ? float(elapsed_ - duration_) : 0.0f;
}

unsigned ActionInterval::stepsBeforeEnd(float dt) const {
    return unsigned(stepsum::before(elapsed_, dt, duration_, kMaxIdleSteps));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

float ActionInstant::step(float dt) {
    update(1);
    return dt;
}

void ActionInstant::update(float) {
    if (done_) return;
    // Marked first: execute() may stop or restart this action.
    done_ = true;
    execute();
}

RefPtr<Speed> Speed::create(RefPtr<Action> inner, float speed) {
    if (!inner) return nullptr;
    auto s = RefPtr<Speed>::adopt(new Speed());
    s->inner_ = std::move(inner);
    s->speed_ = speed;
    return s;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    if (inner_->isRunning()) inner_->stop();
    Action::stop();
}

bool Speed::isDone() const { return inner_->isDone(); }

float Speed::step(float dt) {
    if (speed_ <= 0) return 0;
    return inner_->step(dt * speed_) / speed_;
}

Speed* Speed::cloneImpl() const {
    auto* s = new Speed();
    s->inner_ = inner_->clone();
    s->speed_ = speed_;
    return s;
}

Speed* Speed::reverseImpl() const {
    auto rev = inner_->reverse();
    if (!rev) return nullptr;
    auto* s = new Speed();
    s->inner_ = std::move(rev);
    s->speed_ = speed_;
    return s;
}

}  // namespace tg
