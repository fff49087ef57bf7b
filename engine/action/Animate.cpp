#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace tg {

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
    if (!animation || animation->getFrames().empty()) {
        log::error("Animate: no animation to play");
        return nullptr;
    }
    return RefPtr<Animate>::adopt(new Animate(std::move(animation)));
}

Animate::Animate(RefPtr<Animation> animation)
    : ActionInterval(animation->getDuration()), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log::error("Animate: the target is not a sprite; nothing will change");
    // The picture and rect themselves, not a frame made of them: walk cycles restart often.
    const bool restore = sprite_ && animation_->getRestoreOriginalFrame();
    originalTexture_ = restore ? RefPtr<Texture>(sprite_->getTexture()) : nullptr;
    originalRect_ = restore ? sprite_->getTextureRect() : Rect{};
    shown_ = -1;
    unit_ = -1;
    frameCount_ = int64_t(animation_->getFrames().size());
    // Frames × loops may pass int; 64 bits hold any count an unsigned loop number gives.
    unitCount_ = frameCount_ * int64_t(animation_->getLoops());
}

void Animate::stop() {
    // What setSpriteFrame does with a frame of them.
    if (sprite_ && originalTexture_) {
        sprite_->setTexture(originalTexture_.get());
        sprite_->setTextureRect(originalRect_);
    }
    originalTexture_.reset();
    sprite_ = nullptr;
    ActionInterval::stop();
}

int64_t Animate::unitAt(float t) const {
    // Unit index over every loop (tolerating rounding at frame edges); the very end shows
    // the last frame.
    return int64_t(std::clamp(std::floor(double(t) * double(unitCount_) + 1e-4), 0.0, double(unitCount_ - 1)));
}

void Animate::update(float t) {
    if (!sprite_) return;
    unit_ = unitAt(t);
    const int index = int(unit_ % frameCount_);
    if (index == shown_) return;
    shown_ = index;
    sprite_->setSpriteFrame(animation_->getFrames()[size_t(index)].get());
}

void Animate::skipIdleSteps(unsigned steps, float dt) {
    if (steps == 0) return;
    replayClock(steps, dt);
    if (!sprite_) return;
    const int64_t before = unit_;
    unit_ = unitAt(progress());
    const int index = int(unit_ % frameCount_);
    // Neighbouring units show different frames when there are several, so a unit that
    // moved means some skipped step set a frame (the last one set this one).
    if (index == shown_ && (unit_ == before || frameCount_ == 1)) return;
    shown_ = index;
    sprite_->setSpriteFrame(animation_->getFrames()[size_t(index)].get());
}

Animate* Animate::cloneImpl() const { return new Animate(animation_); }

Animate* Animate::reverseImpl() const {
    std::vector<RefPtr<SpriteFrame>> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    auto reversed = Animation::createWithSpriteFrames(std::move(frames), animation_->getDelayPerUnit(),
                                                      animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return new Animate(std::move(reversed));
}

}  // namespace tg
