#pragma once
// Delivers touches and keys to listeners. Order: fixed priorities below 0, then node
// listeners topmost first (the reverse of draw order), then fixed priorities above 0.
// A node listener gets nothing while its node (or an ancestor) is invisible, or the node
// is not running or is paused. One touch at a time: other fingers are ignored until the
// first one lifts. Listeners may be added or removed from inside callbacks.
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/core/EventListener.h"

namespace tg {

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node);
    // Priority must not be 0 (that is the scene graph's place).
    void addEventListenerWithFixedPriority(RefPtr<EventListener> listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeAllEventListeners();
    size_t listenerCount() const;

    // Everything is dropped while disabled.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // The tree node listeners are ordered by (the running scene).
    void setSceneRoot(Node* root) { root_ = root; }

    // Entry points for the backend and tests; points in design units, y up.
    void dispatchTouchBegan(int id, Vec2 designPoint);
    void dispatchTouchMoved(int id, Vec2 designPoint);
    void dispatchTouchEnded(int id, Vec2 designPoint);
    void dispatchTouchCancelled(int id, Vec2 designPoint);
    void dispatchKey(KeyCode key, bool pressed);
    // Cancels the touch under way, if any, where it last was (the game is being left and
    // the finger's release will never arrive).
    void cancelActiveTouch();

    bool isTouchActive() const { return touchActive_; }

private:
    struct Entry {
        RefPtr<EventListener> listener;
    };
    // Listeners of one kind in delivery order, only those allowed to receive now.
    void collect(EventListener::Kind kind, std::vector<RefPtr<EventListener>>& out) const;
    void collectNodes(Node* node, std::vector<Node*>& order) const;
    bool nodeCanReceive(const Node* node) const;
    void endTouch(int id, Vec2 point, bool cancelled);

    std::vector<Entry> listeners_;  // registration order
    std::vector<RefPtr<EventListener>> claimers_;
    Node* root_ = nullptr;
    Touch touch_;
    bool touchActive_ = false;
    bool enabled_ = true;
    uint64_t sequence_ = 0;
};

}  // namespace tg
