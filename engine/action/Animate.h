#pragma once
// Plays an Animation on a Sprite: frame i shows during [i, i+1) × delayPerUnit of each loop.
// Stopping (at the end or early) puts the original frame back when the animation says so.
#include "engine/action/Action.h"
#include "engine/action/Animation.h"

#include <cstdint>

namespace tg {

class Sprite;

class Animate final : public ActionInterval {
public:
    // Null without an animation.
    static RefPtr<Animate> create(RefPtr<Animation> animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The steps before the end: frame changes wait until the sprite is looked at.
    unsigned idleSteps(float dt) const override { return stepsBeforeEnd(dt); }
    // The frame the last replayed step would show (set again if any step in between would
    // have changed it, as stepping would have).
    void skipIdleSteps(unsigned steps, float dt) override;
    unsigned lazyWrites() const override { return lazy::kPicture; }

protected:
    explicit Animate(RefPtr<Animation> animation);
    Animate* cloneImpl() const override;
    Animate* reverseImpl() const override;

private:
    // The unit (frame over every loop) progress t shows.
    int64_t unitAt(float t) const;

    RefPtr<Animation> animation_;
    int64_t frameCount_ = 1;   // the animation's, kept here: each step reads them
    int64_t unitCount_ = 1;    // frames × loops
    RefPtr<Texture> originalTexture_;  // restored on stop (with its rect) when asked to
    Rect originalRect_;
    Sprite* sprite_ = nullptr;  // the target as a sprite, looked up once per run
    int shown_ = -1;  // frame index on the sprite now
    int64_t unit_ = -1;  // the unit the last update() found
};

}  // namespace tg
