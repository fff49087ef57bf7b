#pragma once
// The ActionManager's own records (its two source files share them): a running action
// and the steps it was let off, and a node's list of them.
#include <cstdint>
#include <vector>

#include "engine/action/ActionManager.h"

namespace tg {

// One running action. Ticks are counted from 1; between `settled` and `wake` the action is
// let off its steps (each of idleDt_), which are handed back when it is due or looked at.
struct ActionManager::Slot {
    RefPtr<Action> action;
    uint64_t settled = 0;  // the latest tick whose step the action has had
    uint64_t wake = 0;     // the tick of its next real step
    unsigned writes = 0;   // what of the node it may set late (lazy:: bits)

    Action* get() const { return action.get(); }
    Action* operator->() const { return action.get(); }
    explicit operator bool() const { return bool(action); }
};

struct ActionManager::Element {
    Node* target = nullptr;
    std::vector<Slot> actions;  // null slots are removed ones, dropped by compact()
    size_t index = 0;           // in elements_ (and wakes_)
    bool paused = false;
    bool removed = false;
    bool holed = false;  // listed in holed_
};

}  // namespace tg
