#pragma once
// Ticks every running action once per frame, target by target in the order targets got
// their first action. Actions of a paused target keep their progress and don't tick.
// Adding, stopping or removing actions (or nodes) from inside an action is safe; actions
// added during a tick start ticking on the next one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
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
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // One frame: every action of every unpaused target advances by dt.
    void update(float dt);

    // On (the default), an action that says its next steps only count time is not stepped
    // for them; they are handed back in one go before its next real step, when its
    // progress is asked for (getActionByTag) or when this is turned off, so it stands
    // exactly where stepping each frame would have left it. A change of dt ends the idling;
    // idling starts only after two ticks of the same dt.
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
    void drop(Element* e, Slot& slot);
    void markHoles(Element* e);
    // Closes the holes of the elements marked since the last time; drops elements left
    // without actions once enough of them have piled up (the tick skips them meanwhile).
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;  // in order of first action
    std::unordered_map<const Node*, Element*> index_;
    std::vector<Element*> holed_;               // elements with empty slots, each once
    std::vector<RefPtr<Action>> dropped_;       // removed during a tick; released after it
    std::vector<RefPtr<Action>> releasing_;
    size_t removedElements_ = 0;                // elements marked removed, still in elements_
    bool ticking_ = false;
    bool skipIdle_ = true;
    float lastDt_ = 0;  // the previous tick's
    uint64_t idleStepsSkipped_ = 0;
};

}  // namespace tg
