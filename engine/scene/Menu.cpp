/*
 * Routes one touch at a time to the menu's items through a two-state machine. A press that finds
 * an item moves it from Waiting to TrackingTouch, moves shift the selection, and an end or cancel
 * returns it to Waiting. getItemForTouch() is the hit test shared by press, move and release.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Director.h"

namespace tg {

RefPtr<Menu> Menu::createWithArray(const std::vector<RefPtr<MenuItem>>& items) {
    auto menu = RefPtr<Menu>::adopt(new Menu());
    if (!menu->initWithArray(items)) return nullptr;
    return menu;
}

bool Menu::initWithArray(const std::vector<RefPtr<MenuItem>>& items) {
    if (!Layer::init()) return false;
    Director* d = Director::getInstance();
    Size win = d->getWinSize();
    setContentSize(win);
    // Item positions count from the window's centre, which is also what the align methods assume.
    setPosition(win.width / 2, win.height / 2);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // The index is the z order, so a later item lies above an earlier one.
    for (size_t i = 0; i < items.size(); ++i) addChild(items[i], int(i));

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The handlers capture a plain this: a counted reference would make the menu and its listener
    // keep each other alive.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Menu::setSwallowsTouches(bool swallow) { listener_->setSwallowTouches(swallow); }
bool Menu::isSwallowsTouches() const { return listener_->isSwallowTouches(); }

bool Menu::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while the first is tracked.
    if (state_ != State::Waiting || !enabled_ || !isShownOnScreen()) return false;
    selectedItem_ = RefPtr<MenuItem>(getItemForTouch(touch));
    if (!selectedItem_) return false;
    selectedItem_->selected();
    state_ = State::TrackingTouch;
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* under = getItemForTouch(touch);
    if (under == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    // Null when the finger has slid off every item; tracking goes on, so sliding back selects
    // again.
    selectedItem_ = RefPtr<MenuItem>(under);
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch) return;
    // State and selection are reset before the callback runs, so code called from it finds the
    // menu waiting.
    state_ = State::Waiting;
    RefPtr<MenuItem> item = std::exchange(selectedItem_, nullptr);
    if (!item) return;
    RefPtr<Node> keepMenu(this);  // the callback may remove the menu
    item->unselected();
    // Only a release on the pressed item counts, even when no move was reported.
    if (getItemForTouch(touch) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (state_ != State::TrackingTouch) return;
    state_ = State::Waiting;
    if (RefPtr<MenuItem> item = std::exchange(selectedItem_, nullptr)) item->unselected();
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    Vec2 p = touch->getLocation();
    const auto& children = getChildren();
    // Walks the children backwards so that the item on top wins an overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(p)) return item;
    }
    return nullptr;
}

void Menu::onExit() {
    // Both arguments are null here, so an override of onTouchCancelled() must not rely on a touch.
    // It releases the pressed item before the menu leaves.
    if (state_ == State::TrackingTouch) onTouchCancelled(nullptr, nullptr);
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    // Starts one padding short because the loop adds one per item. Two items 40 high with padding
    // 10 make 90, so their centres land at y = 25 and -25.
    float total = -padding;
    for (auto& c : getChildren()) total += c->getContentSize().height * c->getScaleY() + padding;
    float y = total / 2;
    for (auto& c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float total = -padding;
    for (auto& c : getChildren()) total += c->getContentSize().width * c->getScaleX() + padding;
    // Widths 60 and 40 with padding 10 make 110: x starts at -55 and the centres land at -25 and
    // 35.
    float x = -total / 2;
    for (auto& c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace tg
