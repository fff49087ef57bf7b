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
}

void Animate::stop() {
    if (sprite_ && original_) sprite_->setSpriteFrame(original_.get());
    original_.reset();
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!sprite_) return;
    const auto& frames = animation_->getFrames();
    const int64_t n = int64_t(frames.size());
    // Frames × loops may pass int; 64 bits hold any count an unsigned loop number gives.
    const int64_t total = n * int64_t(animation_->getLoops());
    // Unit index over every loop (tolerating rounding at frame edges); the very end shows
    // the last frame.
    const double at = std::clamp(std::floor(double(t) * double(total) + 1e-4), 0.0, double(total - 1));
    const int index = int(int64_t(at) % n);
    if (index == shown_) return;
    shown_ = index;
    sprite_->setSpriteFrame(frames[size_t(index)].get());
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
