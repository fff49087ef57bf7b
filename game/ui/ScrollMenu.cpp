/*
 * Tells a tap from a drag by noting where the press went down and flagging the touch once it
 * strays far enough. A flagged touch ends as a cancel in the base menu, and the next press clears
 * the flag.
 */
#include "game/ui/ScrollMenu.h"

#include <cmath>

tg::RefPtr<ScrollMenu> ScrollMenu::createWithItems(tg::MenuItem* first, va_list args) {
    std::vector<tg::RefPtr<tg::MenuItem>> items;
    // A null pointer is the only stop, so a null first gives an empty list without reading args.
    for (tg::MenuItem* item = first; item; item = va_arg(args, tg::MenuItem*)) items.emplace_back(item);
    return createWithArray(items);
}

tg::RefPtr<ScrollMenu> ScrollMenu::createWithArray(const std::vector<tg::RefPtr<tg::MenuItem>>& items) {
    auto menu = tg::RefPtr<ScrollMenu>::adopt(new ScrollMenu());
    if (!menu->initWithArray(items)) return nullptr;
    return menu;
}

bool ScrollMenu::initWithArray(const std::vector<tg::RefPtr<tg::MenuItem>>& items) {
    if (!tg::Menu::initWithArray(items)) return false;
    // The drag that starts on a button must still reach the scrolling surface below.
    setSwallowsTouches(false);
    return true;
}

bool ScrollMenu::onTouchBegan(tg::Touch* touch, tg::Event* event) {
    moved_ = false;
    touchStart_ = touch->getLocation();
    return tg::Menu::onTouchBegan(touch, event);
}

void ScrollMenu::onTouchMoved(tg::Touch* touch, tg::Event* event) {
    const tg::Vec2 d = touch->getLocation() - touchStart_;
    // Set here and not cleared on the way back, so a drag that returns to its start stays a drag;
    // an offset of (6, 8) measures exactly 10 and counts.
    if (std::hypot(d.x, d.y) >= kDragDistance) moved_ = true;
    tg::Menu::onTouchMoved(touch, event);
}

void ScrollMenu::onTouchEnded(tg::Touch* touch, tg::Event* event) {
    if (moved_) {
        tg::Menu::onTouchCancelled(touch, event);
        return;
    }
    tg::Menu::onTouchEnded(touch, event);
}
