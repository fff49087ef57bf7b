/*
 * Binds actions to nodes and advances them: step() funnels time into update(), and a restart
 * rewinds the clock or done flag.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace tg {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

// originalTarget_ stays set: ActionManager::removeAction() finds the node's record through it.
void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

float ActionInterval::step(float dt) {
    elapsed_ += dt;
    update(progress());
    // With duration 0.5 and elapsed 0.6, about 0.1 goes back.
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

}  // namespace tg
