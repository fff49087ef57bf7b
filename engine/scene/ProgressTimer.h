#pragma once
// A sprite shown in part: a bar that grows from `midpoint` along the axes whose change
// rate is 1 (horizontal bar from the left: midpoint (0, y), rate (1, 0)). Anchor (0.5, 0.5);
// content size = the sprite's. The sprite's tint and opacity apply, times the timer's.
#include "engine/scene/Sprite.h"

namespace tg {

class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    // Null without a sprite.
    static RefPtr<ProgressTimer> create(Sprite* sprite);
    static RefPtr<ProgressTimer> create(const RefPtr<Sprite>& sprite) { return create(sprite.get()); }

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Where the bar starts, normalised to the sprite (0..1 each).
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    // 1 on an axis: that axis follows the percentage; 0: always full.
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    // The shown part, normalised to the sprite (tests and hit areas).
    Rect visibleFraction() const;

    void draw(Renderer& renderer, const Affine& world) override;

protected:
    ProgressTimer();

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
};

}  // namespace tg
