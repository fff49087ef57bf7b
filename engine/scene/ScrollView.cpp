/*
 * Scrolls a container inside a fixed view by changing the container's position. Drags, animated
 * moves and glides all end in moveContainer(), which also tells the delegate. A new touch or a
 * newly set offset calls stopMotion() first, so a glide and an animation do not compete, and
 * update() advances the one that is active. When a release or a glide ends outside the limits,
 * relocateIfOutside() starts a short animation back.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace tg {

RefPtr<ScrollView> ScrollView::create(Size viewSize, RefPtr<Node> container) {
    auto view = RefPtr<ScrollView>::adopt(new ScrollView());
    if (!view->initWithViewSize(viewSize, std::move(container))) return nullptr;
    return view;
}

bool ScrollView::initWithViewSize(Size viewSize, RefPtr<Node> container) {
    if (!Layer::init()) return false;
    setViewSize(viewSize);
    // A null argument becomes an empty node, because the offset methods use container_ without a
    // check.
    setContainer(container ? std::move(container) : Node::create());

    listener_ = EventListenerTouchOneByOne::create();
    // Touches go on to the listeners below too: screens handle taps on what scrolls.
    listener_->setSwallowTouches(false);
    // The handlers hold a plain `this`: the view owns the listener, so a counted reference here
    // would form a cycle.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // Calls the Node version by name, since this class's own setContentSize() resizes the
    // container instead.
    Node::setContentSize(size);
}

void ScrollView::setContainer(RefPtr<Node> container) {
    if (!container) return;
    // The parameter still holds its reference, so passing the current container again survives
    // this removal.
    if (container_) removeChild(container_.get(), true);
    container_ = std::move(container);
    // With anchor and position at zero, the position is the offset of the bottom-left corner,
    // which the limits below assume.
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    addChild(container_);
}

void ScrollView::setContentSize(Size size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContentSize() const { return container_ ? container_->getContentSize() : Size{}; }

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

// The offset at which the content's top right corner meets the view's: a view 400 high over
// content 1000 high gives −600. Content 300 high gives +100, which is above the maximum of 0.
Vec2 ScrollView::minContainerOffset() const {
    Size c = container_->getContentSize();
    return {viewSize_.width - c.width * container_->getScaleX(), viewSize_.height - c.height * container_->getScaleY()};
}

// The lower limit is applied last so that it wins when it exceeds the upper one: with lo 100 and
// hi 0, each input gives 100. std::clamp would not allow such limits.
Vec2 ScrollView::clamp(Vec2 o) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // Content smaller than the view rests at its minimum (its top at the view's top).
    return {std::max(std::min(o.x, hi.x), lo.x), std::max(std::min(o.y, hi.y), lo.y)};
}

// Applies to drags only; offsets set from code may move along both axes.
Vec2 ScrollView::restrictToDirection(Vec2 d) const {
    switch (direction_) {
    case Direction::None: return {0, 0};
    case Direction::Horizontal: return {d.x, 0};
    case Direction::Vertical: return {0, d.y};
    case Direction::Both: return d;
    }
    return d;
}

void ScrollView::moveContainer(Vec2 offset) {
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::stopMotion() {
    decelerating_ = false;
    animating_ = false;
    velocity_ = {0, 0};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollDuration);
        return;
    }
    stopMotion();
    // With bouncing on, the offset is taken as given, even outside the limits.
    moveContainer(bounceable_ ? offset : clamp(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    stopMotion();
    if (!bounceable_) offset = clamp(offset);
    if (seconds <= 0) {
        moveContainer(offset);
        return;
    }
    animating_ = true;
    // Starting from the present offset lets a new move take over from an unfinished one without a
    // jump. The container first moves in the next update().
    animFrom_ = getContentOffset();
    animTo_ = offset;
    animElapsed_ = 0;
    animDuration_ = seconds;
}

void ScrollView::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    listener_->setEnabled(on);
    // onTouchBegan() refuses touches while dragging_ is set, so a drag left open here would block
    // scrolling after touches are enabled again.
    if (!on) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

Rect ScrollView::getViewRect() const {
    return nodeToWorldTransform().applyToRect({0, 0, viewSize_.width, viewSize_.height});
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // A hidden ancestor hides the view as well, so the whole parent chain is checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // Refusing while dragging_ is set keeps a second finger from taking over the drag.
    if (!touchEnabled_ || dragging_ || !getViewRect().containsPoint(touch->getLocation())) return false;
    stopMotion();
    dragging_ = true;
    touchMoved_ = false;
    lastTouch_ = touch->getLocation();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!dragging_) return;
    Vec2 now = touch->getLocation();
    // Move in the container's parent space (this node's), so a scaled view drags 1:1.
    Affine toLocal = worldToNodeTransform();
    // Both points pass through the same transform, so its translation cancels out: under a scale
    // of 2, a finger move of 10 gives a delta of 5.
    Vec2 delta = restrictToDirection(toLocal.apply(now) - toLocal.apply(lastTouch_));
    lastTouch_ = now;
    // Movement only across a locked direction ends here, so it neither counts as a drag nor
    // changes the velocity.
    if (delta == Vec2{0, 0}) return;
    touchMoved_ = true;
    // The last step alone sets the release speed; update() reads it as units per 1/60 s.
    velocity_ = delta;
    Vec2 target = getContentOffset() + delta;
    moveContainer(bounceable_ ? target : clamp(target));
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    if (!dragging_) return;
    dragging_ = false;
    // A glide needs a real move and a last step longer than kStopSpeed; otherwise the content only
    // returns inside its limits.
    if (touchMoved_ && velocity_.length() > kStopSpeed) decelerating_ = true;
    else relocateIfOutside();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void ScrollView::relocateIfOutside() {
    Vec2 inside = clamp(getContentOffset());
    if (!(inside == getContentOffset())) setContentOffsetInDuration(inside, kBounceDuration);
}

void ScrollView::update(float dt) {
    if (animating_) {
        animElapsed_ += dt;
        float t = animDuration_ > 0 ? std::min(1.0f, animElapsed_ / animDuration_) : 1.0f;
        Vec2 p = t >= 1 ? animTo_ : animFrom_ + (animTo_ - animFrom_) * t;
        // Cleared before the delegate hears of the move, so an animation started from that
        // callback is kept.
        if (t >= 1) animating_ = false;
        moveContainer(p);
        return;
    }
    if (!decelerating_ || dragging_) return;
    // Elapsed time in 1/60 s frames: a dt of 1/30 gives 2, so the content moves by twice the
    // velocity, which then shrinks by 0.95² = 0.9025.
    float frames = dt * 60.0f;
    Vec2 before = getContentOffset();
    Vec2 target = before + velocity_ * frames;
    Vec2 inside = clamp(target);
    moveContainer(bounceable_ ? target : inside);
    velocity_ = velocity_ * std::pow(kDecelerationPerFrame, frames);
    bool stuck = !bounceable_ && (inside == before);
    // The glide ends when it is slow, when clamping leaves no movement, or, with bouncing on, once
    // it has passed a limit. In the last case the content is already outside and
    // relocateIfOutside() brings it back.
    if (velocity_.length() <= kStopSpeed || stuck || (bounceable_ && !(inside == target))) {
        decelerating_ = false;
        velocity_ = {0, 0};
        relocateIfOutside();
    }
}

void ScrollView::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

// A scene pushed over this one pauses it: the finger's release will not arrive and a glide
// stops, but an animated move waits and goes on when the scene shows again, as actions do.
void ScrollView::onExit() {
    unscheduleUpdate();
    dragging_ = false;
    decelerating_ = false;
    velocity_ = {0, 0};
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!isVisible()) return;
    if (!clipping_) {
        Layer::visit(renderer, parentTransform);
        return;
    }
    // The same product of transforms that places this node, so the clip rectangle follows the view
    // and not the moving container.
    Affine world = parentTransform * nodeToParentTransform();
    renderer.pushScissor(world.applyToRect({0, 0, viewSize_.width, viewSize_.height}));
    Layer::visit(renderer, parentTransform);
    renderer.popScissor();
}

}  // namespace tg
