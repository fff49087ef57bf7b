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
    original_ = sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->getSpriteFrame() : nullptr;
    shown_ = -1;
    unit_ = -1;
    frameCount_ = int64_t(animation_->getFrames().size());
    // Frames × loops may pass int; 64 bits hold any count an unsigned loop number gives.
    unitCount_ = frameCount_ * int64_t(animation_->getLoops());
}

void Animate::stop() {
    if (sprite_ && original_) sprite_->setSpriteFrame(original_.get());
    original_.reset();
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

unsigned Animate::idleSteps(float dt) const {
    if (!(dt > 0)) return 0;
    // A step is idle while the unit stays the one shown (then so does the frame). The unit
    // only grows with time, and below `sure` it cannot have grown yet: the margin is far
    // wider than the rounding of the progress to float, so only the steps past it need the
    // exact look-up.
    const double sure = (double(unit_ + 1) - 1e-4) / double(unitCount_) * duration_ * (1 - 1e-5);
    double e = elapsed_;
    unsigned n = 0;
    while (n < kMaxIdleSteps) {
        e += dt;
        if (e >= duration_) break;
        // The same progress ActionInterval::step hands to update().
        if (sprite_ && e > sure && unitAt(duration_ > 0 ? float(std::min(1.0, e / duration_)) : 1.0f) != unit_) break;
        ++n;
    }
    return n;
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
