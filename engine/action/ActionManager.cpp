#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/ActionRecords.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace tg {
namespace {
constexpr uint64_t kNever = UINT64_MAX;
}

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAll(false); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    return target ? static_cast<Element*>(target->actionRecord_) : nullptr;
}

void ActionManager::refreshWake(Element* e) {
    uint64_t wake = kNever;
    if (!e->paused && !e->removed)
        for (const Slot& slot : e->actions)
            if (slot) wake = std::min(wake, slot.wake);
    wakes_[e->index] = wake;
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->isRunning()) {
        log::error("ActionManager: an action can run on one node at a time; run a clone instead");
        return;
    }
    Element* e = find(target);
    if (!e) {
        e = newElement();
        elements_.push_back(e);
        e->target = target;
        e->paused = paused;
        e->index = elements_.size() - 1;
        wakes_.push_back(kNever);
        target->actionRecord_ = e;
    }
    Action* a = action.get();
    // Its first step: this tick when the tick has yet to reach its target (stepping picks
    // it up there), else the next one.
    Slot slot{std::move(action)};
    slot.writes = a->lazyWrites();
    slot.settled = ticking_ && e->index > tickIndex_ && e->index < tickElements_ ? ticks_ - 1 : ticks_;
    slot.wake = slot.settled + 1;
    e->actions.push_back(std::move(slot));
    if (!e->paused) wakes_[e->index] = std::min(wakes_[e->index], e->actions.back().wake);
    a->startWithTarget(target);
}

ActionManager::Element* ActionManager::newElement() {
    if (spare_.empty()) return &arena_.emplace_back();
    Element* e = spare_.back();
    spare_.pop_back();
    e->actions.clear();  // keeps its room
    e->paused = e->removed = e->holed = false;
    return e;
}

// The element leaves its node (which may be dying) and waits for compaction.
void ActionManager::forget(Element* e) {
    e->target->actionRecord_ = nullptr;
    e->target->pendingWrites_ = 0;
    e->removed = true;
    wakes_[e->index] = kNever;
    ++removedElements_;
}

void ActionManager::markHoles(Element* e) {
    if (e->holed) return;
    e->holed = true;
    holed_.push_back(e);
}

// Safe while that action is the one being stepped: during a tick the manager keeps it
// until the tick is over, so the tick steps its actions through plain pointers.
void ActionManager::drop(Element* e, Slot& slot, bool settleFirst) {
    if (settleFirst) settle(e);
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
    // What the others let off comes first: this one's stop may set the node too.
    settle(e);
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
    settle(e);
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

void ActionManager::removeAllActionsFromTarget(const Node* target) { removeAllFrom(target, true); }

void ActionManager::removeAllActionsFromDyingTarget(const Node* target) { removeAllFrom(target, false); }

void ActionManager::removeAllFrom(const Node* target, bool settleFirst) {
    Element* e = find(target);
    if (!e) return;
    // Caught up while the element can still be found: a stop below may look at the node.
    if (settleFirst) settle(e);
    forget(e);
    for (auto& slot : e->actions)
        if (slot) drop(e, slot, false);
    if (!ticking_) compact();
}

void ActionManager::removeAllActions() { removeAll(true); }

void ActionManager::removeAll(bool settleFirst) {
    if (settleFirst) settleAll();
    for (Element* e : elements_) {
        if (e->removed) continue;
        forget(e);
        for (auto& slot : e->actions)
            if (slot) drop(e, slot, false);
    }
    if (!ticking_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (auto& slot : e->actions)
        if (slot && slot->getTag() == tag) {
            // The caller may look at its progress.
            const_cast<ActionManager*>(this)->settle(e);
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
    for (const Element* e : elements_)
        if (!e->removed) n += getNumberOfRunningActionsInTarget(e->target);
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    Element* e = find(target);
    if (!e || e->paused) return;
    // Everything it was let off up to now; nothing more while it waits.
    settle(e);
    e->paused = true;
    refreshWake(e);
}

void ActionManager::resumeTarget(const Node* target) {
    Element* e = find(target);
    if (!e || !e->paused) return;
    e->paused = false;
    // The steps still promised idle carry on from here.
    for (size_t k = 0; k < e->actions.size(); ++k) {
        Slot& slot = e->actions[k];
        if (!slot) continue;
        const uint64_t promised = slot.wake - slot.settled - 1;
        slot.settled = reached(e, k);
        slot.wake = slot.settled + 1 + promised;
        if (promised > 0) e->target->pendingWrites_ |= uint8_t(slot.writes);
    }
    refreshWake(e);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    const bool idling = skipIdle_ && idleDt_ != 0 && dt == idleDt_;
    if (!idling && idleDt_ != 0) {
        // A change of dt (or idling turned off) ends the idling: everything is handed back
        // with the dt it was let off with, then every action steps.
        endIdling();
    }
    // Idling needs the same dt frame after frame (headless play, tests); a window's frame
    // times differ every frame, so asking would only cost time there.
    const bool askIdle = skipIdle_ && dt == lastDt_;
    lastDt_ = dt;
    ticking_ = true;
    const uint64_t tick = ++ticks_;
    tickElements_ = elements_.size();
    bool anyIdle = false;
    const size_t count = tickElements_;
    for (size_t i = 0; i < count; ++i) {
        // Only elements with an action due this tick (all of them unless idling): the
        // search runs over the plain list (which stays put until an element is visited).
        {
            const uint64_t* wakes = wakes_.data();
            while (i < count && wakes[i] > tick) ++i;
            if (i == count) break;
        }
        Element* e = elements_[i];
        if (e->paused || e->removed) continue;
        tickIndex_ = i;
        // Keeps the node alive while its actions run, even if one removes it.
        RefPtr<Node> keepTarget(e->target);
        const size_t actionCount = e->actions.size();
        for (size_t j = 0; j < actionCount && !e->removed; ++j) {
            tickSlot_ = j;
            Slot& slot = e->actions[j];
            // Plain pointer: a removed action waits in dropped_, so its address is not
            // reused during the tick.
            Action* action = slot.get();
            if (!action || slot.wake > tick) continue;
            // This one and, in order, whatever else its node was let off.
            if (slot.settled + 1 < tick) settle(e, 0, j);
            action->step(dt);  // may add actions to e: `slot` is not used after this
            if (e->removed || e->paused) break;
            Slot& after = e->actions[j];
            if (after.get() != action) continue;
            after.settled = tick;
            if (action->isDone()) {
                drop(e, after, false);
                continue;
            }
            const unsigned idle = askIdle ? action->idleSteps(dt) : 0;
            after.wake = tick + 1 + idle;
            if (idle > 0) {
                anyIdle = true;
                // Looking at the node catches it up.
                e->target->pendingWrites_ |= uint8_t(after.writes);
            }
        }
        tickSlot_ = SIZE_MAX;
        refreshWake(e);
    }
    tickIndex_ = SIZE_MAX;
    if (anyIdle) idleDt_ = dt;
    ticking_ = false;
    // Released after the tick: a destructor may reach back into the manager (not ticking
    // then, so nothing joins dropped_ meanwhile). Swapped to keep both buffers' capacity.
    releasing_.swap(dropped_);
    compact();
    releasing_.clear();
}

void ActionManager::compact() {
    if (ticking_) return;
    if (!holed_.empty()) {
        // Nothing below calls out of the manager, so the list stays as it is until cleared.
        for (Element* e : holed_) {
            e->holed = false;
            if (e->removed) continue;
            std::erase_if(e->actions, [](const Slot& a) { return !a; });
            if (e->actions.empty()) forget(e);  // nothing is left to hand back
        }
        holed_.clear();
    }
    // The tick skips removed elements (their wake is never), so they may wait; a pass over
    // every element only pays once a good share of them is gone. The live ones keep their
    // wakes: only the removed ones (all of them never) are looked at.
    if (removedElements_ == 0 || removedElements_ * 4 < elements_.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (wakes_[i] == kNever && elements_[i]->removed) {
            spare_.push_back(elements_[i]);
            continue;
        }
        if (kept != i) {
            elements_[kept] = elements_[i];
            elements_[kept]->index = kept;
            wakes_[kept] = wakes_[i];
        }
        ++kept;
    }
    elements_.resize(kept);
    wakes_.resize(kept);
    removedElements_ = 0;
}

}  // namespace tg
