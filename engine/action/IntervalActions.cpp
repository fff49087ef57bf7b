/*
 * Computes node properties from a progress value t. startWithTarget() must run first: it records
 * the node's present state, from which update(t) works out the value to set. Most actions derive
 * that value from the recorded start and t alone, overwriting outside changes, while MoveBy and
 * JumpBy also compare the node with their last written position and keep the difference. Clones
 * and reverses are built from the constructor settings, so they carry no start state from a
 * running action.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace tg {
namespace {

// Exact at both ends (a + (b - a) * t is not exact at t = 1).
float lerp(float a, float b, float t) { return (1 - t) * a + t * b; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // Rounds to nearest, so 0 to 255 at t = 0.5 gives 127.5 and then 128. The clamp comes before
    // the cast because a progress outside 0..1 could leave the byte range and wrap.
    return static_cast<uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
}
uint8_t addClamped(uint8_t base, float delta) {
    // 200 + 100 becomes 255 here; a bare cast would wrap it to 44.
    return static_cast<uint8_t>(std::clamp(std::lround(base + delta), 0L, 255L));
}

}  // namespace

// --- MoveBy / MoveTo ---------------------------------------------------------------

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return RefPtr<MoveBy>::adopt(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both start equal to the node's position, so the first update() sees no outside movement.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since the last update shifts our start, so moves add up.
    Vec2 current = target_->getPosition();
    // With delta 100 from 0, t = 0.5 writes 50. If something else then moves the node to 60, the
    // next update at t = 0.6 shifts start_ to 10 and writes 70.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveBy* MoveBy::cloneImpl() const { return new MoveBy(duration_, delta_); }
MoveBy* MoveBy::reverseImpl() const { return new MoveBy(duration_, -delta_); }

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) { return RefPtr<MoveTo>::adopt(new MoveTo(duration, position)); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Depends only on start_, end_ and t, so movement by others is overwritten, unlike in MoveBy.
void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

MoveTo* MoveTo::cloneImpl() const { return new MoveTo(duration_, end_); }

// --- JumpBy / JumpTo ---------------------------------------------------------------

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return RefPtr<JumpBy>::adopt(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // The fraction of the current hop, 0 to 1. The constructor keeps jumps_ at 1 or more; at t = 1
    // the fraction is 0, so the node ends on the straight line.
    float frac = std::fmod(t * float(jumps_), 1.0f);
    // The parabola 4f(1 - f) is 0 at both ends and 1 in the middle. With 2 jumps of height 80, t =
    // 0.125 gives f = 0.25 and a hop of 60, and t = 0.25 gives the full 80.
    float hop = height_ * 4 * frac * (1 - frac);
    Vec2 current = target_->getPosition();
    start_ += current - previous_;
    Vec2 next = start_ + Vec2(delta_.x * t, delta_.y * t + hop);
    target_->setPosition(next);
    // Includes the hop, so the next update does not mistake this action's own hop for outside
    // movement.
    previous_ = next;
}

JumpBy* JumpBy::cloneImpl() const { return new JumpBy(duration_, delta_, height_, jumps_); }
// Only the travel is negated; the height keeps its sign so the hops still go the same way.
JumpBy* JumpBy::reverseImpl() const { return new JumpBy(duration_, -delta_, height_, jumps_); }

RefPtr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return RefPtr<JumpTo>::adopt(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The constructor passes an empty delta to JumpBy; the real one depends on where the node is,
    // so it is worked out anew at every start.
    delta_ = end_ - target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    // Lands on end_ itself, because start_ + delta_ may be off by rounding or by outside movement
    // that JumpBy::update() has added to start_.
    if (t >= 1) {
        target_->setPosition(end_);
        previous_ = end_;
        return;
    }
    JumpBy::update(t);
}

// Passes the fixed end_, not delta_, which belongs to one run from one starting point.
JumpTo* JumpTo::cloneImpl() const { return new JumpTo(duration_, end_, height_, jumps_); }

// --- ScaleTo / ScaleBy -------------------------------------------------------------

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) { return RefPtr<ScaleTo>::adopt(new ScaleTo(duration, sx, sy)); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::cloneImpl() const { return new ScaleTo(duration_, endX_, endY_); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }
RefPtr<ScaleBy> ScaleBy::create(float duration, float fx, float fy) { return RefPtr<ScaleBy>::adopt(new ScaleBy(duration, fx, fy)); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call must come first, as it fills startX_ and startY_. The constructor left the
    // bare factors in endX_ and endY_; replacing them lets ScaleTo::update() do the rest. Scale 2
    // with factor 1.5 ends at 3.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

ScaleBy* ScaleBy::cloneImpl() const { return new ScaleBy(duration_, byX_, byY_); }
ScaleBy* ScaleBy::reverseImpl() const {
    // A zero factor has no inverse, so the result is null and callers must allow for that.
    // Otherwise factor 2 reverses to 0.5.
    if (byX_ == 0 || byY_ == 0) return nullptr;
    return new ScaleBy(duration_, 1 / byX_, 1 / byY_);
}

// --- RotateTo / RotateBy -----------------------------------------------------------

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) { return RefPtr<RotateTo>::adopt(new RotateTo(duration, degrees)); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod keeps the sign and leaves a value between -360 and 360; the two corrections bring it
    // within -180..180. From 350 to 10 the difference is -340, which becomes a turn of +20.
    // Exactly 180 either way is left as it is.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    diff_ = diff;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // start + diff equals the end modulo 360, so ending on the end itself looks the same.
    target_->setRotation(t >= 1 ? end_ : start_ + diff_ * t);
}

RotateTo* RotateTo::cloneImpl() const { return new RotateTo(duration_, end_); }

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) { return RefPtr<RotateBy>::adopt(new RotateBy(duration, degrees)); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The delta is not reduced modulo 360, so 720 makes two full turns.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::cloneImpl() const { return new RotateBy(duration_, delta_); }
RotateBy* RotateBy::reverseImpl() const { return new RotateBy(duration_, -delta_); }

// --- Fades ------------------------------------------------------------------------

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return RefPtr<FadeTo>::adopt(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

FadeTo* FadeTo::cloneImpl() const { return new FadeTo(duration_, end_); }

// Fades from whatever opacity the node has to 255; it does not set the node to 0 first.
RefPtr<FadeIn> FadeIn::create(float duration) { return RefPtr<FadeIn>::adopt(new FadeIn(duration)); }
FadeIn* FadeIn::cloneImpl() const { return new FadeIn(duration_); }
// FadeOut's constructor is protected, so a sibling class can only get one through create().
FadeTo* FadeIn::reverseImpl() const { return FadeOut::create(duration_).leak(); }

RefPtr<FadeOut> FadeOut::create(float duration) { return RefPtr<FadeOut>::adopt(new FadeOut(duration)); }
FadeOut* FadeOut::cloneImpl() const { return new FadeOut(duration_); }
FadeTo* FadeOut::reverseImpl() const { return FadeIn::create(duration_).leak(); }

// --- Tints ------------------------------------------------------------------------

RefPtr<TintTo> TintTo::create(float duration, Color3B color) { return RefPtr<TintTo>::adopt(new TintTo(duration, color)); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

TintTo* TintTo::cloneImpl() const { return new TintTo(duration_, end_); }

RefPtr<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return RefPtr<TintBy>::adopt(new TintBy(duration, dr, dg, db));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    // Adds to the recorded start rather than to the node's current colour, so rounding and
    // clamping do not build up from step to step.
    target_->setColor({addClamped(start_.r, dr_ * t), addClamped(start_.g, dg_ * t), addClamped(start_.b, db_ * t)});
}

TintBy* TintBy::cloneImpl() const { return new TintBy(duration_, dr_, dg_, db_); }
TintBy* TintBy::reverseImpl() const {
    // Negating an int16_t yields an int, hence the casts back. Clamped amounts are not remembered:
    // 200 + 100 stops at 255, and the reverse from there gives 155.
    return new TintBy(duration_, int16_t(-dr_), int16_t(-dg_), int16_t(-db_));
}

// --- DelayTime --------------------------------------------------------------------

RefPtr<DelayTime> DelayTime::create(float duration) { return RefPtr<DelayTime>::adopt(new DelayTime(duration)); }
// No update() is overridden here, so only the count of steps before the end matters.
unsigned DelayTime::idleSteps(float dt) const { return stepsBeforeEnd(dt); }

DelayTime* DelayTime::cloneImpl() const { return new DelayTime(duration_); }
DelayTime* DelayTime::reverseImpl() const { return new DelayTime(duration_); }

}  // namespace tg
