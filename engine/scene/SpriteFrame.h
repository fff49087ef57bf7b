#pragma once
// A rectangle of a texture that a sprite shows; frame animations swap these.
#include <string>

#include "engine/core/Renderer.h"

namespace tg {

class SpriteFrame : public Ref {
public:
    // `rect` in texture pixels, origin at the picture's top-left. Null without a texture.
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture, const Rect& rect);
    // The whole picture `fileName` (search paths); null with a logged error when missing.
    static RefPtr<SpriteFrame> createWithFile(const std::string& fileName);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }

private:
    SpriteFrame(RefPtr<Texture> t, const Rect& r) : texture_(std::move(t)), rect_(r) {}
    RefPtr<Texture> texture_;
    Rect rect_;
};

}  // namespace tg
