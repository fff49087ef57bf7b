#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace tg {

// One running action and, while it idles, the steps it was let off.
struct ActionManager::Slot {
    RefPtr<Action> action;
    unsigned idle = 0;     // steps of idleDt still to let off without stepping
    unsigned skipped = 0;  // steps let off, not yet handed back
    float idleDt = 0;

    Action* get() const { return action.get(); }
    Action* operator->() const { return action.get(); }
    explicit operator bool() const { return bool(action); }
    // Hands the skipped steps back, so the action stands where stepping would have left it.
    void settle() {
        if (skipped > 0) action->skipIdleSteps(skipped, idleDt);
        skipped = 0;
    }
};

struct ActionManager::Element {
    Node* target = nullptr;
    std::vector<Slot> actions;  // null slots are removed ones, dropped by compact()
    bool paused = false;
    bool removed = false;
    bool holed = false;  // listed in holed_
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->isRunning()) {
        log::error("ActionManager: an action can run on one node at a time; run a clone instead");
        return;
    }
    Element* e = find(target);
    if (!e) {
        elements_.push_back(std::make_unique<Element>());
        e = elements_.back().get();
        e->target = target;
        e->paused = paused;
        index_[target] = e;
    }
    Action* a = action.get();
    e->actions.push_back(Slot{std::move(action)});
    a->startWithTarget(target);
}

void ActionManager::markHoles(Element* e) {
    if (e->holed) return;
    e->holed = true;
    holed_.push_back(e);
}

// Safe while that action is the one being stepped: during a tick the manager keeps it
// until the tick is over, so the tick steps its actions through plain pointers.
void ActionManager::drop(Element* e, Slot& slot) {
    RefPtr<Action> a = std::move(slot.action);
    slot = Slot{};
    markHoles(e);
    if (a->isRunning()) a->stop();
    if (ticking_) dropped_.push_back(std::move(a));
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    Element* e = find(target);
    if (!e) return;
    for (auto& slot : e->actions) {
        if (slot.get() == action) {
            drop(e, slot);
            break;
        }
    }
    if (!ticking_) compact();
}

void ActionManager::removeByTag(int tag, const Node* target, bool all) {
    Element* e = find(target);
    if (!e) return;
    for (auto& slot : e->actions) {
        if (slot && slot->getTag() == tag) {
            drop(e, slot);
            if (!all) break;
        }
    }
    if (!ticking_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) { removeByTag(tag, target, false); }

void ActionManager::removeAllActionsByTag(int tag, const Node* target) { removeByTag(tag, target, true); }

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = index_.find(target);
    if (it == index_.end()) return;
    Element* e = it->second;
    index_.erase(it);
    e->removed = true;
    ++removedElements_;
    for (auto& slot : e->actions)
        if (slot) drop(e, slot);
    if (!ticking_) compact();
}

void ActionManager::removeAllActions() {
    for (auto& e : elements_) {
        if (e->removed) continue;
        e->removed = true;
        ++removedElements_;
        for (auto& slot : e->actions)
            if (slot) drop(e.get(), slot);
    }
    index_.clear();
    if (!ticking_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (auto& slot : e->actions)
        if (slot && slot->getTag() == tag) {
            // The caller may look at its progress.
            const_cast<Slot&>(slot).settle();
            return slot.get();
        }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return size_t(std::count_if(e->actions.begin(), e->actions.end(), [](auto& s) { return bool(s); }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& [target, e] : index_) n += getNumberOfRunningActionsInTarget(target);
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    ticking_ = true;
    // Idling needs the same dt frame after frame (headless play, tests); a window's frame
    // times differ every frame, so asking would only cost time there.
    const bool askIdle = skipIdle_ && dt == lastDt_;
    lastDt_ = dt;
    const size_t elementCount = elements_.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element* e = elements_[i].get();
        if (e->paused || e->removed) continue;
        // Keeps the node alive while its actions run, even if one removes it; taken at the
        // first action that really steps (idle ones never reach the node).
        RefPtr<Node> keepTarget;
        const size_t actionCount = e->actions.size();
        for (size_t j = 0; j < actionCount && !e->removed; ++j) {
            Slot& slot = e->actions[j];
            // Plain pointer: a removed action waits in dropped_, so its address is not
            // reused during the tick.
            Action* action = slot.get();
            if (!action) continue;
            if (slot.idle > 0) {
                if (skipIdle_ && dt == slot.idleDt) {
                    --slot.idle;
                    ++slot.skipped;
                    ++idleStepsSkipped_;
                    continue;
                }
                slot.idle = 0;
            }
            slot.settle();
            if (!keepTarget) keepTarget = RefPtr<Node>(e->target);
            action->step(dt);  // may add actions to e: `slot` is not used after this
            if (e->removed || e->paused) break;
            Slot& after = e->actions[j];
            if (after.get() != action) continue;
            if (action->isDone()) drop(e, after);
            else if (askIdle) {
                after.idle = action->idleSteps(dt);
                after.idleDt = dt;
            }
        }
    }
    ticking_ = false;
    // Released after the tick: a destructor may reach back into the manager (not ticking
    // then, so nothing joins dropped_ meanwhile). Swapped to keep both buffers' capacity.
    releasing_.swap(dropped_);
    compact();
    releasing_.clear();
}

void ActionManager::setSkipIdle(bool on) {
    if (on == skipIdle_) return;
    skipIdle_ = on;
    if (on) return;
    // Everything let off is handed back now.
    for (auto& e : elements_)
        for (auto& slot : e->actions)
            if (slot) {
                slot.settle();
                slot.idle = 0;
            }
}

void ActionManager::compact() {
    if (ticking_) return;
    if (!holed_.empty()) {
        // Nothing below calls out of the manager, so the list stays as it is until cleared.
        for (Element* e : holed_) {
            e->holed = false;
            if (e->removed) continue;
            std::erase_if(e->actions, [](const Slot& a) { return !a; });
            if (e->actions.empty()) {
                index_.erase(e->target);
                e->removed = true;
                ++removedElements_;
            }
        }
        holed_.clear();
    }
    // The tick skips removed elements, so they may wait; a pass over every element only
    // pays once a good share of them is gone.
    if (removedElements_ == 0 || removedElements_ * 16 < elements_.size()) return;
    std::erase_if(elements_, [](const std::unique_ptr<Element>& e) { return e->removed; });
    removedElements_ = 0;
}

}  // namespace tg
