#pragma once
// A window of `viewSize` onto a larger container node that the player drags. The
// container's position is the content offset: (0, 0) shows its bottom-left corner at the
// view's bottom-left; the offset stays within [minContainerOffset, maxContainerOffset]
// when bouncing is off. A released drag keeps gliding and slows down frame by frame
// (time-based, so a fixed dt gives the same path every run). Children draw clipped to
// the view rectangle.
#include "engine/core/EventListener.h"
#include "engine/scene/Layer.h"

namespace tg {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
public:
    enum class Direction { None, Horizontal, Vertical, Both };

    // Glide tuning: the speed left after one 1/60 s frame, and the speed (units per such
    // frame) below which the glide stops.
    static constexpr float kDecelerationPerFrame = 0.95f;
    static constexpr float kStopSpeed = 1.0f;
    static constexpr float kBounceDuration = 0.15f;
    static constexpr float kAnimatedScrollDuration = 0.15f;

    // A null container gets an empty node.
    static RefPtr<ScrollView> create(Size viewSize, RefPtr<Node> container = nullptr);

    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    // The container's size (what scrolls), unlike Node::getContentSize (the view's).
    void setContentSize(Size size) override;
    Size getContentSize() const;
    Node* getContainer() const { return container_.get(); }
    void setContainer(RefPtr<Node> container);

    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    // Moves there linearly over `seconds` and lands exactly on it.
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool on) { bounceable_ = on; }
    bool isBounceable() const { return bounceable_; }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setClippingToBounds(bool on) { clipping_ = on; }
    bool isClippingToBounds() const { return clipping_; }
    // Off by default: a drag is also seen by the listeners below (the screen's own taps).
    void setSwallowTouches(bool on) { listener_->setSwallowTouches(on); }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    bool isDecelerating() const { return decelerating_; }
    bool isAnimating() const { return animating_; }
    // The view rectangle in world (design) space.
    Rect getViewRect() const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const Affine& parentTransform) override;
    // Like every layer, positioned by its bottom-left corner: the anchor is ignored.
    void setAnchorPoint(Vec2) override {}

protected:
    ScrollView() = default;
    bool initWithViewSize(Size viewSize, RefPtr<Node> container);

private:
    Vec2 clamp(Vec2 offset) const;
    Vec2 restrictToDirection(Vec2 delta) const;
    void moveContainer(Vec2 offset);  // sets it and tells the delegate
    void stopMotion();
    void relocateIfOutside();

    Size viewSize_;
    RefPtr<Node> container_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    ScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool touchEnabled_ = true;
    bool clipping_ = true;

    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 lastTouch_;
    Vec2 velocity_;  // units per 1/60 s frame while gliding
    bool decelerating_ = false;

    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animElapsed_ = 0, animDuration_ = 0;
};

}  // namespace tg
