#pragma once
// Actions that change one property of their node over a duration. The "To" forms end
// exactly on the given value; the "By" forms add to what the node has when they start.
#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace tg {

// Moves by a delta. Concurrent MoveBy/JumpBy on one node add up.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    MoveBy* cloneImpl() const override;
    MoveBy* reverseImpl() const override;

    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Sets the node from the progress alone: the steps before the end wait for a look.
    unsigned idleSteps(float dt) const override { return stepsBeforeEnd(dt); }
    void skipIdleSteps(unsigned steps, float dt) override { replayThenUpdate(steps, dt); }
    unsigned lazyWrites() const override { return lazy::kPlace; }

protected:
    MoveTo(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}
    MoveTo* cloneImpl() const override;

    Vec2 end_;
    Vec2 start_;
};

// Parabolic hops (height above the straight line) while moving by a delta.
class JumpBy : public ActionInterval {
public:
    static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    JumpBy* cloneImpl() const override;
    JumpBy* reverseImpl() const override;

    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
    Vec2 previous_;
};

class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpTo(float duration, Vec2 end, float height, int jumps) : JumpBy(duration, {}, height, jumps), end_(end) {}
    JumpTo* cloneImpl() const override;
    JumpTo* reverseImpl() const override { return nullptr; }

    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Sets the node from the progress alone: the steps before the end wait for a look.
    unsigned idleSteps(float dt) const override { return stepsBeforeEnd(dt); }
    void skipIdleSteps(unsigned steps, float dt) override { replayThenUpdate(steps, dt); }
    unsigned lazyWrites() const override { return lazy::kScale; }

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    ScaleTo* cloneImpl() const override;

    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

protected:
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, fx, fy), byX_(fx), byY_(fy) {}
    ScaleBy* cloneImpl() const override;
    ScaleBy* reverseImpl() const override;

    float byX_, byY_;
};

// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Sets the node from the progress alone: the steps before the end wait for a look.
    unsigned idleSteps(float dt) const override { return stepsBeforeEnd(dt); }
    void skipIdleSteps(unsigned steps, float dt) override { replayThenUpdate(steps, dt); }
    unsigned lazyWrites() const override { return lazy::kTurn; }

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    RotateTo* cloneImpl() const override;

    float end_;
    float start_ = 0;
    float diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Sets the node from the progress alone: the steps before the end wait for a look.
    unsigned idleSteps(float dt) const override { return stepsBeforeEnd(dt); }
    void skipIdleSteps(unsigned steps, float dt) override { replayThenUpdate(steps, dt); }
    unsigned lazyWrites() const override { return lazy::kTurn; }

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    RotateBy* cloneImpl() const override;
    RotateBy* reverseImpl() const override;

    float delta_;
    float start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Sets the node from the progress alone: the steps before the end wait for a look.
    unsigned idleSteps(float dt) const override { return stepsBeforeEnd(dt); }
    void skipIdleSteps(unsigned steps, float dt) override { replayThenUpdate(steps, dt); }
    unsigned lazyWrites() const override { return lazy::kOpacity; }

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    FadeTo* cloneImpl() const override;

    uint8_t end_;
    uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    FadeIn* cloneImpl() const override;
    FadeTo* reverseImpl() const override;
};

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    FadeOut* cloneImpl() const override;
    FadeTo* reverseImpl() const override;
};

class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, Color3B color);
    static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B(r, g, b)); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Sets the node from the progress alone: the steps before the end wait for a look.
    unsigned idleSteps(float dt) const override { return stepsBeforeEnd(dt); }
    void skipIdleSteps(unsigned steps, float dt) override { replayThenUpdate(steps, dt); }
    unsigned lazyWrites() const override { return lazy::kTint; }

protected:
    TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}
    TintTo* cloneImpl() const override;

    Color3B end_;
    Color3B start_;
};

// Adds signed channel deltas to the colour the node has when it starts (clamped 0..255).
class TintBy : public ActionInterval {
public:
    static RefPtr<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Sets the node from the progress alone: the steps before the end wait for a look.
    unsigned idleSteps(float dt) const override { return stepsBeforeEnd(dt); }
    void skipIdleSteps(unsigned steps, float dt) override { replayThenUpdate(steps, dt); }
    unsigned lazyWrites() const override { return lazy::kTint; }

protected:
    TintBy(float duration, int16_t dr, int16_t dg, int16_t db) : ActionInterval(duration), dr_(dr), dg_(dg), db_(db) {}
    TintBy* cloneImpl() const override;
    TintBy* reverseImpl() const override;

    int16_t dr_, dg_, db_;
    Color3B start_;
};

// Does nothing for a while; the building block of timed chains.
class DelayTime final : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    // Every step before the last only counts time.
    unsigned idleSteps(float dt) const override;

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    DelayTime* cloneImpl() const override;
    DelayTime* reverseImpl() const override;
};

}  // namespace tg
