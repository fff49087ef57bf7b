#pragma once
// A layer of MenuItems driven by one touch listener. A touch that lands on an enabled,
// visible item is claimed (and swallowed, by default); the item shows pressed while the
// finger is on it and is activated when the finger lifts on it. Like the classic menu,
// its origin sits at the centre of the window until it is moved (setPosition(0, 0) puts
// item positions in screen coordinates).
//
// The touch handling is virtual so a subclass can change it (a scroll-tolerant menu
// passes touches on and cancels a press that turns into a drag).
#include <utility>
#include <vector>

#include "engine/core/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace tg {

class Menu : public Layer {
public:
    enum class State { Waiting, TrackingTouch };

    static RefPtr<Menu> create() { return createWithArray({}); }
    // Items (RefPtr or raw pointers); a trailing nullptr, as in classic code, is ignored.
    template <class... Items>
    static RefPtr<Menu> create(Items&&... items) {
        std::vector<RefPtr<MenuItem>> list;
        (appendItem(list, std::forward<Items>(items)), ...);
        return createWithArray(list);
    }
    static RefPtr<Menu> createWithArray(const std::vector<RefPtr<MenuItem>>& items);

    virtual bool initWithArray(const std::vector<RefPtr<MenuItem>>& items);

    void addItem(RefPtr<MenuItem> item) { addChild(std::move(item), int(getChildrenCount())); }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Whether claimed touches are hidden from listeners below (on by default).
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const;

    // Touch handling, called by the menu's listener.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // The topmost enabled, visible item under the touch, or null.
    virtual MenuItem* getItemForTouch(Touch* touch);
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    State getState() const { return state_; }
    EventListenerTouchOneByOne* getTouchListener() const { return listener_.get(); }

    // Stacks the items top to bottom (or left to right), centred on the menu origin.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    void onExit() override;
    // Like every layer, positioned by its bottom-left corner: the anchor is ignored.
    void setAnchorPoint(Vec2) override {}

protected:
    Menu() = default;
    // Whether this menu and every ancestor are visible.
    bool isShownOnScreen() const;

    // Held: the screen may remove the item while the finger is still on it.
    RefPtr<MenuItem> selectedItem_;
    State state_ = State::Waiting;
    bool enabled_ = true;
    RefPtr<EventListenerTouchOneByOne> listener_;

private:
    static void appendItem(std::vector<RefPtr<MenuItem>>&, std::nullptr_t) {}
    static void appendItem(std::vector<RefPtr<MenuItem>>& list, MenuItem* item) {
        if (item) list.emplace_back(item);
    }
    template <class T>
    static void appendItem(std::vector<RefPtr<MenuItem>>& list, const RefPtr<T>& item) {
        if (item) list.push_back(item);
    }
};

}  // namespace tg
