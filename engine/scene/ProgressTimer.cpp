/*
 * Draws part of a sprite as a bar. The percentage, midpoint and change rate are clamped when set;
 * visibleFraction() turns them into a rectangle in 0..1 units, and draw() applies that rectangle
 * to both the content box and the texture area, so the picture is cropped, not squeezed.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Quad.h"

namespace tg {

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        log::error("ProgressTimer: no sprite");
        return nullptr;
    }
    auto p = RefPtr<ProgressTimer>::adopt(new ProgressTimer());
    if (!p->init()) return nullptr;
    p->setSprite(sprite);
    return p;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = RefPtr<Sprite>(sprite);
    // The size is taken once, here; if the sprite's size changes later, setSprite() must be called
    // again.
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(Vec2 m) { midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)}; }

void ProgressTimer::setBarChangeRate(Vec2 r) {
    barChangeRate_ = {std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f)};
}

Rect ProgressTimer::visibleFraction() const {
    float alpha = percentage_ / 100.0f;
    // Half the shown extent on each axis: the whole span where the rate is 0, alpha where it is 1.
    float hx = 0.5f * ((1 - barChangeRate_.x) + alpha * barChangeRate_.x);
    float hy = 0.5f * ((1 - barChangeRate_.y) + alpha * barChangeRate_.y);
    // At 25 percent and rate 1, half is 0.125. From midpoint 0 the span -0.125..0.125 slides to
    // 0..0.25; from midpoint 1 it becomes 0.75..1.
    auto span = [](float mid, float half, float& lo, float& hi) {
        lo = mid - half;
        hi = mid + half;
        // Slide the span back inside 0..1 so a bar from an edge grows one way only.
        if (lo < 0) { hi -= lo; lo = 0; }
        if (hi > 1) { lo -= hi - 1; hi = 1; }
        lo = std::max(lo, 0.0f);
    };
    float x0, x1, y0, y1;
    span(midpoint_.x, hx, x0, x1);
    span(midpoint_.y, hy, y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

void ProgressTimer::draw(Renderer& renderer, const Affine& world) {
    if (!sprite_ || !sprite_->getTexture()) return;
    Rect f = visibleFraction();
    // At 0 percent, an axis with rate 1 has no extent, so nothing is drawn.
    if (f.size.width <= 0 || f.size.height <= 0) return;
    Size size = getContentSize();
    const Rect& tr = sprite_->getTextureRect();
    Rect box{f.minX() * size.width, f.minY() * size.height, f.size.width * size.width, f.size.height * size.height};
    // Texture rows run top-down while the fraction runs bottom-up.
    Rect texRect{tr.minX() + f.minX() * tr.size.width, tr.minY() + (1 - f.maxY()) * tr.size.height,
                 f.size.width * tr.size.width, f.size.height * tr.size.height};
    Color4B c = quad::modulate(quad::vertexColor(*sprite_), quad::vertexColor(*this));
    Vertex q[4];
    // The quad uses the timer's own world matrix; the sprite's position, scale and rotation are
    // not applied.
    quad::textured(q, world, box, sprite_->getTexture()->size(), texRect, c);
    renderer.drawQuad(sprite_->getTexture(), q);
}

}  // namespace tg
