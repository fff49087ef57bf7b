#pragma once
// Named sprite frames (frames cut from one sheet, or aliases) shared by sprites and
// animations.
#include <string>
#include <unordered_map>

#include "engine/scene/SpriteFrame.h"

namespace tg {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);
    // Null (silently) when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // A named frame, or else the whole picture of that file (null + logged when neither).
    RefPtr<SpriteFrame> frameByNameOrFile(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
    void removeSpriteFrames() { frames_.clear(); }

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace tg
