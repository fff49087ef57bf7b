// The skipped-step ledger: which steps the actions were let off (the fast paths), and
// handing them back so action and node stand where stepping every tick would have left
// them. The tick itself, adding and removing live in ActionManager.cpp.
#include <algorithm>

#include "engine/action/ActionManager.h"
#include "engine/action/ActionRecords.h"
#include "engine/scene/Node.h"

namespace tg {

// The latest tick whose step slot k of e has had by now, as stepping every tick would have
// given it: within a tick, elements and slots run in order, so the ones not reached yet
// stand one tick behind. A paused element has all it will get.
uint64_t ActionManager::reached(const Element* e, size_t k) const {
    if (e->paused) return e->actions[k].settled;
    if (!ticking_) return ticks_;
    if (e->index != tickIndex_) return e->index < tickIndex_ ? ticks_ : ticks_ - 1;
    return k < tickSlot_ ? ticks_ : ticks_ - 1;
}

// The steps are handed back in the order they were let off, so where two actions set the
// same thing the later one wins as it did in stepping: in the element the tick is in, the
// slots not reached yet (one tick behind) first, then the ones it passed, each in order.
// Only the actions behind on `what` (lazy:: bits) are handed back, with every action that
// shares something with one of them, so each thing handed back ends as stepping left it
// and the rest wait; `alsoSlot` is handed back too (a slot about to step).
void ActionManager::settle(Element* e, unsigned what, size_t alsoSlot) {
    if (settling_ == e || e->paused) return;  // handing back sets the node, whose setters come here
    const size_t n = e->actions.size();
    size_t at = 0;             // slots from `at` on stand at `behindTick`, the rest at `tick`
    uint64_t tick = ticks_, behindTick = ticks_;
    if (ticking_) {
        if (e->index == tickIndex_) {
            at = std::min(tickSlot_, n);
            behindTick = ticks_ - 1;
        } else if (e->index > tickIndex_) {
            tick = behindTick = ticks_ - 1;
        }
    }
    auto reachedAt = [&](size_t k) { return k >= at ? behindTick : tick; };
    if (what != lazy::kAll) {
        if (alsoSlot < n && e->actions[alsoSlot]) what |= e->actions[alsoSlot].writes;
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t k = 0; k < n; ++k) {
                const Slot& slot = e->actions[k];
                if (slot && slot.settled < reachedAt(k) && (slot.writes & what) && (slot.writes & ~what)) {
                    what |= slot.writes;
                    grew = true;
                }
            }
        }
    }
    Element* outer = settling_;
    settling_ = e;
    unsigned idle = 0;
    auto handBack = [&](size_t from, size_t to, uint64_t now) {
        for (size_t k = from; k < to; ++k) {
            Slot& slot = e->actions[k];
            if (!slot) continue;
            if (slot.settled < now && (what == lazy::kAll || (slot.writes & what) || k == alsoSlot)) {
                const uint64_t steps = now - slot.settled;
                slot.settled = now;
                idleStepsSkipped_ += steps;
                // Handing back moves the node through its setters and nothing else, so the
                // slots stay where they are.
                slot.action->skipIdleSteps(unsigned(steps), idleDt_);
            }
            if (slot.wake > slot.settled + 1) idle |= slot.writes;
        }
    };
    handBack(at, n, behindTick);
    handBack(0, at, tick);
    settling_ = outer;
    // The node calls here only for what something it runs may still set late.
    e->target->pendingWrites_ = uint8_t(idle);
}

void ActionManager::settleTarget(const Node* target) {
    if (Element* e = find(target)) settle(e);
}

void ActionManager::settlePending(void* element, unsigned what) { settle(static_cast<Element*>(element), what); }

void ActionManager::settleAll() {
    for (Element* e : elements_)
        if (!e->removed) settle(e);
}

void ActionManager::setSkipIdle(bool on) {
    if (on == skipIdle_) return;
    skipIdle_ = on;
    if (on || idleDt_ == 0) return;
    // Everything let off is handed back now; every action steps from the next tick.
    endIdling();
}

void ActionManager::endIdling() {
    settleAll();
    idleDt_ = 0;
    for (Element* e : elements_)
        if (!e->removed) {
            for (auto& slot : e->actions) slot.wake = slot.settled + 1;
            refreshWake(e);
        }
}

}  // namespace tg
