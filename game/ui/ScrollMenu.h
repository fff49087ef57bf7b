#pragma once
// A menu whose buttons sit on a surface that is also dragged to scroll: it lets every
// touch pass on to the nodes below, and a press that travels 10 design units or more from
// where it went down becomes a drag and is cancelled instead of activating its item.
#include <cstdarg>
#include <utility>
#include <vector>

#include "engine/scene/Menu.h"

class ScrollMenu : public tg::Menu {
public:
    static constexpr float kDragDistance = 10.0f;

    // Items (RefPtr or raw pointers); a trailing nullptr is ignored.
    template <class... Items>
    static tg::RefPtr<ScrollMenu> create(Items&&... items) {
        std::vector<tg::RefPtr<tg::MenuItem>> list;
        (append(list, std::forward<Items>(items)), ...);
        return createWithArray(list);
    }
    // A null-terminated list of MenuItem* already opened after `first`.
    static tg::RefPtr<ScrollMenu> createWithItems(tg::MenuItem* first, va_list args);
    // Null when initialisation fails.
    static tg::RefPtr<ScrollMenu> createWithArray(const std::vector<tg::RefPtr<tg::MenuItem>>& items);

    // As the ordinary menu, with a listener that never swallows touches.
    bool initWithArray(const std::vector<tg::RefPtr<tg::MenuItem>>& items) override;

    bool onTouchBegan(tg::Touch* touch, tg::Event* event) override;
    void onTouchMoved(tg::Touch* touch, tg::Event* event) override;
    void onTouchEnded(tg::Touch* touch, tg::Event* event) override;

    bool hasMoved() const { return moved_; }

protected:
    ScrollMenu() = default;

private:
    static void append(std::vector<tg::RefPtr<tg::MenuItem>>&, std::nullptr_t) {}
    static void append(std::vector<tg::RefPtr<tg::MenuItem>>& list, tg::MenuItem* item) {
        if (item) list.emplace_back(item);
    }
    template <class T>
    static void append(std::vector<tg::RefPtr<tg::MenuItem>>& list, const tg::RefPtr<T>& item) {
        if (item) list.push_back(item);
    }

    bool moved_ = false;
    tg::Vec2 touchStart_;
};
