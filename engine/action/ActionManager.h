#pragma once
// Ticks every running action once per frame, target by target in the order targets got
// their first action. Actions of a paused target keep their progress and don't tick.
// Adding, stopping or removing actions (or nodes) from inside an action is safe; an action
// added during a tick steps in it only when the tick has yet to reach its target.
// With idling on (the fast paths), a tick visits only the targets with an action due; the
// steps the others were let off are handed back when they are due or looked at.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/action/Action.h"

namespace tg {

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. `paused` applies when the target has no actions yet.
    // Nodes come here through Node::runAction, which also removes their actions when they die.
    void addAction(RefPtr<Action> action, Node* target, bool paused);

    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    // The same for a node being destroyed: nothing let off is handed back (the node's
    // own state no longer matters, and a subclass's part of it is gone).
    void removeAllActionsFromDyingTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // One frame: every action of every unpaused target advances by dt.
    void update(float dt);
    // Hands back every step the actions of `target` were let off, so it stands where
    // stepping would have left it (Node::catchUp comes here).
    void settleTarget(const Node* target);
    // The same for the actions behind on `what` (lazy:: bits), through the record the node
    // keeps (Node::catchUp).
    void settlePending(void* element, unsigned what);

    // On (the default), an action that says its next steps need not run now (they only
    // count time, or set the node from the clock alone: Action::idleSteps) is not stepped
    // for them; they are handed back in one go before its next real step, when its node is
    // read, written or drawn (Node::catchUp), when its progress is asked for
    // (getActionByTag), when it is stopped or paused, or when this is turned off, so
    // action and node stand exactly where stepping each frame would have left them. A
    // change of dt ends the idling; idling starts only after two ticks of the same dt.
    void setSkipIdle(bool on);
    bool isSkippingIdle() const { return skipIdle_; }
    // Steps let off so far (tests and benchmarks see that idling happens).
    uint64_t getIdleStepsSkipped() const { return idleStepsSkipped_; }

private:
    struct Slot;
    struct Element;
    Element* find(const Node* target) const;
    // The first action of `target` with `tag`, or every one.
    void removeByTag(int tag, const Node* target, bool all);
    // Stops and empties one slot of `e`; the action lives on until the tick is over.
    void drop(Element* e, Slot& slot, bool settleFirst = true);
    // Hands back the steps e's actions were let off (see settle() in the source).
    void settle(Element* e, unsigned what = lazy::kAll, size_t alsoSlot = SIZE_MAX);
    void settleAll();
    // Hands back everything let off and has every action step from the next tick.
    void endIdling();
    // The latest tick whose step slot k of e would have had by now.
    uint64_t reached(const Element* e, size_t k) const;
    // wakes_ for e after its slots changed.
    void refreshWake(Element* e);
    void removeAllFrom(const Node* target, bool settleFirst);
    void removeAll(bool settleFirst);
    void forget(Element* e);
    void markHoles(Element* e);
    // Closes the holes of the elements marked since the last time; drops elements left
    // without actions once enough of them have piled up (the tick skips them meanwhile).
    void compact();

    // A node's first action needs an element, its last frees it: soldiers start and end
    // moves all the time. Elements live in one arena and are used again (with the room
    // their action lists grew), so a move allocates nothing and a tick walks close memory.
    Element* newElement();
    std::deque<Element> arena_;
    std::vector<Element*> spare_;
    std::vector<Element*> elements_;  // in order of first action
    // Per element, the tick of its next due action (never while paused or removed): a
    // tick looks at these and visits only the elements due, in order.
    std::vector<uint64_t> wakes_;
    std::vector<Element*> holed_;               // elements with empty slots, each once
    std::vector<RefPtr<Action>> dropped_;       // removed during a tick; released after it
    std::vector<RefPtr<Action>> releasing_;
    size_t removedElements_ = 0;                // elements marked removed, still in elements_
    bool ticking_ = false;
    bool skipIdle_ = true;
    float lastDt_ = 0;  // the previous tick's
    float idleDt_ = 0;  // the dt of every step let off and not handed back; 0: none
    uint64_t ticks_ = 0;  // ticks so far; the one running while ticking
    // Where the running tick stands: its element (index), the slot in it, and the
    // elements it visits (later ones joined during it).
    size_t tickIndex_ = SIZE_MAX;
    size_t tickSlot_ = SIZE_MAX;
    size_t tickElements_ = 0;
    Element* settling_ = nullptr;  // being handed back (its node's setters call back)
    uint64_t idleStepsSkipped_ = 0;
};

}  // namespace tg
