/*
 * Shows a rectangle of a texture as one quad. The factories find a texture and pass it to
 * initWithTexture(), and later changes end in setTextureRect(), which sets the content size to the
 * rectangle's. Texture and rectangle are reached through frame() and changeFrame(), so a picture
 * that an animation has yet to set is applied before it is read or overwritten.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/scene/Quad.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace tg {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

// A frame animation that stops puts the original picture back: done here, before the
// picture's holder is destroyed (from ~Node it wrote into a destroyed member).
Sprite::~Sprite() { dropActionsWhileWhole(); }

RefPtr<Sprite> Sprite::create() { return RefPtr<Sprite>::adopt(new Sprite()); }

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
    RefPtr<Texture> t = TextureCache::getInstance().addImage(fileName);
    if (!t) {
        log::error("Sprite: cannot create from %s", fileName.c_str());
        return nullptr;
    }
    auto s = RefPtr<Sprite>::adopt(new Sprite());
    if (!s->initWithTexture(std::move(t), {})) return nullptr;
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log::error("Sprite: createWithSpriteFrame without a frame");
        return nullptr;
    }
    auto s = RefPtr<Sprite>::adopt(new Sprite());
    if (!s->initWithTexture(RefPtr<Texture>(frame->getTexture()), frame->getRect())) return nullptr;
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    RefPtr<SpriteFrame> f = SpriteFrameCache::getInstance().frameByNameOrFile(name);
    return f ? createWithSpriteFrame(f.get()) : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) {
        log::error("Sprite: createWithTexture without a texture");
        return nullptr;
    }
    auto s = RefPtr<Sprite>::adopt(new Sprite());
    if (!s->initWithTexture(RefPtr<Texture>(texture), rect)) return nullptr;
    return s;
}

bool Sprite::initWithTexture(RefPtr<Texture> texture, const Rect& rect) {
    if (!init()) return false;
    // The move empties the parameter, so the pointer is taken from the stored reference.
    Texture* t = (changeFrame().texture = std::move(texture)).get();
    Rect r = rect;
    // An empty rectangle means the whole texture: for a 64x32 texture, {} becomes {0, 0, 64, 32}
    // and the content size 64x32.
    if ((r.size.width <= 0 || r.size.height <= 0) && t) r = {0, 0, float(t->width()), float(t->height())};
    setTextureRect(r);
    return true;
}

// A null frame leaves the picture as it is, unlike setTexture() with null, which clears it. The
// frame's rectangle is used as given, without initWithTexture()'s fallback to the whole texture.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    changeFrame().texture = RefPtr<Texture>(frame->getTexture());
    setTextureRect(frame->getRect());
}

bool Sprite::setSpriteFrame(const std::string& name) {
    RefPtr<SpriteFrame> f = SpriteFrameCache::getInstance().frameByNameOrFile(name);
    if (!f) {
        log::error("Sprite: no frame or picture named %s", name.c_str());
        return false;
    }
    setSpriteFrame(f.get());
    return true;
}

RefPtr<SpriteFrame> Sprite::getSpriteFrame() const {
    const Frame& f = frame();
    return f.texture ? SpriteFrame::create(f.texture, f.rect) : nullptr;
}

// Compares texture and rectangle, not frame objects, so a new object from getSpriteFrame() matches
// too.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    const Frame& shown = this->frame();
    return frame && frame->getTexture() == shown.texture.get() && frame->getRect() == shown.rect;
}

void Sprite::setTexture(Texture* texture) {
    changeFrame().texture = RefPtr<Texture>(texture);
    // Null gives an empty rectangle and a zero content size, and draw() then returns early.
    setTextureRect(texture ? Rect{0, 0, float(texture->width()), float(texture->height())} : Rect{});
}

bool Sprite::setTexture(const std::string& fileName) {
    RefPtr<Texture> t = TextureCache::getInstance().addImage(fileName);
    if (!t) return false;
    setTexture(t.get());
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    changeFrame().rect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Affine& world) {
    look();
    const Frame& f = frame();
    if (!f.texture) return;
    Vertex q[4];
    // The box takes the rectangle's size, not the content size, so a later setContentSize() does
    // not stretch the picture. In a texture 128 wide, a rectangle at x 32 and 32 wide spans u 0.25
    // to 0.5; flippedX_ swaps these ends while the corners stay put.
    quad::textured(q, world, {0, 0, f.rect.size.width, f.rect.size.height}, f.texture->size(), f.rect,
                   quad::vertexColor(*this), flippedX_, flippedY_);
    renderer.drawQuad(f.texture.get(), q);
}

}  // namespace tg
