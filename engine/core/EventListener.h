#pragma once
// Listeners for touches (one by one) and keys. A listener belongs either to a node
// (scene-graph priority: topmost drawn first) or to a fixed priority.
#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Touch.h"

namespace tg {

class Node;

// What a callback is told about the delivery in progress.
class Event {
public:
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    // No further listener gets this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

    void setCurrentTarget(Node* n) { currentTarget_ = n; }

private:
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard };

    Kind kind() const { return kind_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Node it is attached to (scene-graph priority), else null.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Kind k) : kind_(k) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t sequence_ = 0;
};

// Claims a touch by returning true from onTouchBegan; the claimer alone then gets
// moved / ended / cancelled. Swallowing keeps listeners below from seeing the began.
class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

private:
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

}  // namespace tg
