/*
 * Turns each touch or key into a series of callbacks on the registered listeners. A began or key
 * event builds a fresh ordered list through collect, which walks the scene tree for node
 * listeners. Listeners that accept a touch go into claimers_, and its moves and end go to those
 * alone. touchActive_, touch_ and claimers_ together describe the one touch being followed.
 * Callbacks may change the registrations, so the loops run over their own references and test
 * registered_ before each call.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace tg {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return RefPtr<EventListenerTouchOneByOne>::adopt(new EventListenerTouchOneByOne());
}

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return RefPtr<EventListenerKeyboard>::adopt(new EventListenerKeyboard());
}

EventDispatcher::EventDispatcher() = default;

// Listeners may outlive the dispatcher through references held elsewhere, so their registered_ and
// node_ are reset and they can be added to another one.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// The dispatcher holds a reference to the listener but only a plain pointer to the node, so the
// listener must be removed before the node is destroyed.
void EventDispatcher::addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        log::error("EventDispatcher: listener added twice; ignored");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->sequence_ = ++sequence_;
    listeners_.push_back({std::move(listener)});
}

void EventDispatcher::addEventListenerWithFixedPriority(RefPtr<EventListener> listener, int priority) {
    if (!listener) return;
    if (priority == 0) {
        log::error("EventDispatcher: fixed priority 0 is reserved for node listeners; ignored");
        return;
    }
    if (listener->registered_) {
        log::error("EventDispatcher: listener added twice; ignored");
        return;
    }
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->sequence_ = ++sequence_;
    listeners_.push_back({std::move(listener)});
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].listener.get() == listener) {
            listener->registered_ = false;
            listener->node_ = nullptr;
            listeners_.erase(listeners_.begin() + long(i));
            break;
        }
    }
    // A removed listener must also leave the touch it claimed. Only pointers are compared here,
    // since erasing the entry may have released the last reference.
    std::erase_if(claimers_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    if (!node) return;
    std::erase_if(listeners_, [&](Entry& e) {
        if (e.listener->node_ != node) return false;
        e.listener->registered_ = false;
        e.listener->node_ = nullptr;
        return true;
    });
    std::erase_if(claimers_, [](const RefPtr<EventListener>& l) { return !l->registered_; });
    if (recursive)
        for (auto& c : node->getChildren()) removeEventListenersForTarget(c.get(), true);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& e : listeners_) {
        e.listener->registered_ = false;
        e.listener->node_ = nullptr;
    }
    listeners_.clear();
    claimers_.clear();
    touchActive_ = false;
}

size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

bool EventDispatcher::nodeCanReceive(const Node* node) const {
    if (!node->isRunning() || node->isPaused()) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Visit order (children below zero, the node, then the rest), skipping hidden subtrees.
void EventDispatcher::collectNodes(Node* node, std::vector<Node*>& order) const {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    // Relies on children being sorted by local z: with -2, -1, 0, 3 the result is -2, -1, the
    // node, 0, 3. A negative child after a non-negative one would land after the node.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectNodes(children[i].get(), order);
    order.push_back(node);
    for (; i < children.size(); ++i) collectNodes(children[i].get(), order);
}

// The references in out keep a listener alive even if a callback removes it during dispatch. With
// fixed priorities 5, -1, -3 and one node listener the order is -3, -1, the node listener, 5.
// Without a root, node listeners are left out.
void EventDispatcher::collect(EventListener::Kind kind, std::vector<RefPtr<EventListener>>& out) const {
    out.clear();
    std::vector<const EventListener*> below, above;
    bool anyNodeListener = false;
    for (auto& e : listeners_) {
        const EventListener* l = e.listener.get();
        if (l->kind_ != kind) continue;
        if (l->node_) anyNodeListener = true;
        else if (l->fixedPriority_ < 0) below.push_back(l);
        else above.push_back(l);
    }
    // std::sort does not keep equal elements in order, so sequence_ settles ties.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_ : a->sequence_ < b->sequence_;
    };
    std::sort(below.begin(), below.end(), byPriority);
    std::sort(above.begin(), above.end(), byPriority);
    auto push = [&](const EventListener* l) { out.emplace_back(const_cast<EventListener*>(l)); };

    for (auto* l : below)
        if (l->enabled_) push(l);
    if (anyNodeListener && root_) {
        std::unordered_map<const Node*, std::vector<const EventListener*>> byNode;
        // Grouping by node first gives one lookup per visited node. listeners_ is in registration
        // order, so each group is too.
        for (auto& e : listeners_) {
            const EventListener* l = e.listener.get();
            if (l->kind_ == kind && l->node_ && l->enabled_) byNode[l->node_].push_back(l);
        }
        std::vector<Node*> order;
        collectNodes(root_, order);
        // Topmost (drawn last) first; listeners of one node in the order they were added.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            auto found = byNode.find(*it);
            if (found == byNode.end() || !nodeCanReceive(*it)) continue;
            for (auto* l : found->second) push(l);
        }
    }
    for (auto* l : above)
        if (l->enabled_) push(l);
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 designPoint) {
    if (!enabled_ || touchActive_) return;
    touch_.begin(id, designPoint);
    touchActive_ = true;
    claimers_.clear();
    std::vector<RefPtr<EventListener>> order;
    collect(EventListener::Kind::TouchOneByOne, order);
    Event event;
    for (auto& l : order) {
        if (!l->registered_ || !l->enabled_) continue;  // removed by an earlier callback
        auto* touch = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (!touch->onTouchBegan) continue;
        event.setCurrentTarget(l->node_);
        if (!touch->onTouchBegan(&touch_, &event)) {
            if (event.isStopped()) break;
            continue;
        }
        // A listener that removed itself inside its own callback gets no further part of this
        // touch, though swallowing still applies.
        if (l->registered_) claimers_.push_back(l);
        if (touch->isSwallowTouches() || event.isStopped()) break;
    }
    // With no claimer the touch is forgotten at once, so another finger may begin while this one
    // is still down.
    if (claimers_.empty()) touchActive_ = false;
}

// enabled_ is not looked at here or in endTouch, so a touch claimed before disabling still gets
// its moves and its end.
void EventDispatcher::dispatchTouchMoved(int id, Vec2 designPoint) {
    if (!touchActive_ || id != touch_.getId()) return;
    touch_.moveTo(designPoint);
    auto claimers = claimers_;
    Event event;
    for (auto& l : claimers) {
        if (!l->registered_) continue;
        auto* touch = static_cast<EventListenerTouchOneByOne*>(l.get());
        event.setCurrentTarget(l->node_);
        // A claimer whose node went away from the screen is told the touch is cancelled.
        if (l->node_ && !nodeCanReceive(l->node_)) {
            // Dropped before the callback, so this claimer is cancelled once and hears neither
            // later moves nor the end.
            std::erase_if(claimers_, [&](const RefPtr<EventListener>& c) { return c == l; });
            if (touch->onTouchCancelled) touch->onTouchCancelled(&touch_, &event);
            continue;
        }
        if (touch->onTouchMoved) touch->onTouchMoved(&touch_, &event);
        if (event.isStopped()) break;
    }
    if (claimers_.empty()) touchActive_ = false;
}

void EventDispatcher::endTouch(int id, Vec2 designPoint, bool cancelled) {
    if (!touchActive_ || id != touch_.getId()) return;
    touch_.moveTo(designPoint);
    // The touch is closed before any callback runs, so a callback that calls cancelActiveTouch
    // finds nothing to end, and one may begin a new touch without its claimers being wiped.
    auto claimers = std::move(claimers_);
    claimers_.clear();
    touchActive_ = false;
    Event event;
    for (auto& l : claimers) {
        if (!l->registered_) continue;
        auto* touch = static_cast<EventListenerTouchOneByOne*>(l.get());
        event.setCurrentTarget(l->node_);
        // Decided per claimer: when the finger lifts, one on a hidden node gets cancelled while
        // another on a visible, running node gets ended.
        bool cancel = cancelled || (l->node_ && !nodeCanReceive(l->node_));
        auto& fn = cancel ? touch->onTouchCancelled : touch->onTouchEnded;
        if (fn) fn(&touch_, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 designPoint) { endTouch(id, designPoint, false); }

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 designPoint) { endTouch(id, designPoint, true); }

void EventDispatcher::cancelActiveTouch() {
    // Feeding back the stored id and location passes the id check in endTouch and leaves the
    // position as it was.
    if (touchActive_) endTouch(touch_.getId(), touch_.getLocation(), true);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    std::vector<RefPtr<EventListener>> order;
    collect(EventListener::Kind::Keyboard, order);
    Event event;
    for (auto& l : order) {
        if (!l->registered_ || !l->enabled_) continue;
        auto* keys = static_cast<EventListenerKeyboard*>(l.get());
        event.setCurrentTarget(l->node_);
        // Keys have no claim, so delivery goes on down the list until a callback stops the event.
        auto& fn = pressed ? keys->onKeyPressed : keys->onKeyReleased;
        if (fn) fn(key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace tg
