#pragma once
// Plays an Animation on a Sprite: frame i shows during [i, i+1) × delayPerUnit of each loop.
// Stopping (at the end or early) puts the original frame back when the animation says so.
#include "engine/action/Action.h"
#include "engine/action/Animation.h"

namespace tg {

class Sprite;

class Animate : public ActionInterval {
public:
    // Null without an animation.
    static RefPtr<Animate> create(RefPtr<Animation> animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit Animate(RefPtr<Animation> animation);
    Animate* cloneImpl() const override;
    Animate* reverseImpl() const override;

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;  // the target as a sprite, looked up once per run
    int shown_ = -1;  // frame index on the sprite now
};

}  // namespace tg
