/*
 * Keeps named frames in one shared map, with picture files as the fallback.
 */
#include "engine/scene/SpriteFrameCache.h"

namespace tg {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
    // A null frame is ignored, and a known name gets the new frame.
    if (frame) frames_[name] = std::move(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

RefPtr<SpriteFrame> SpriteFrameCache::frameByNameOrFile(const std::string& name) const {
    if (SpriteFrame* f = getSpriteFrameByName(name)) return RefPtr<SpriteFrame>(f);
    // The result is not stored, so each such call builds a new frame.
    return SpriteFrame::createWithFile(name);
}

}  // namespace tg
