/*
 * Builds frames from a loaded texture or a picture file and returns null when there is no texture.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

namespace tg {

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture, const Rect& rect) {
    if (!texture) {
        log::error("SpriteFrame: no texture");
        return nullptr;
    }
    return RefPtr<SpriteFrame>::adopt(new SpriteFrame(std::move(texture), rect));
}

RefPtr<SpriteFrame> SpriteFrame::createWithFile(const std::string& fileName) {
    RefPtr<Texture> t = TextureCache::getInstance().addImage(fileName);
    if (!t) return nullptr;
    // The size must be read before `t` is moved into create().
    Rect r{0, 0, float(t->width()), float(t->height())};
    return create(std::move(t), r);
}

}  // namespace tg
