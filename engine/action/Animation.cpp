/*
 * Builds the frame lists that Animate plays. Both factories end in createWithSpriteFrames, which
 * refuses an empty list or a null frame, and the add methods keep nulls out later, so a list never
 * holds one.
 */
#include "engine/action/Animation.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace tg {

RefPtr<Animation> Animation::createWithSpriteFrames(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit,
                                                    unsigned loops) {
    if (frames.empty() || std::any_of(frames.begin(), frames.end(), [](const auto& f) { return !f; })) {
        log::error("Animation: needs at least one frame and no missing ones");
        return nullptr;
    }
    auto a = RefPtr<Animation>::adopt(new Animation());
    a->frames_ = std::move(frames);
    // The setters clamp: a negative delay becomes 0 and a loop count of 0 becomes 1.
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

RefPtr<Animation> Animation::createWithFileNames(const std::vector<std::string>& fileNames, float delayPerUnit,
                                                 unsigned loops) {
    std::vector<RefPtr<SpriteFrame>> frames;
    for (const auto& name : fileNames) {
        auto f = SpriteFrame::createWithFile(name);
        if (!f) {
            log::error("Animation: missing frame picture %s", name.c_str());
            return nullptr;
        }
        frames.push_back(std::move(f));
    }
    return createWithSpriteFrames(std::move(frames), delayPerUnit, loops);
}

// Add frames before making an Animate: it takes its duration when built but counts frames at each
// start, so a fourth frame added to three of 0.1 s would share their 0.3 s.
void Animation::addSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (frame) frames_.push_back(std::move(frame));
}

bool Animation::addSpriteFrameWithFile(const std::string& fileName) {
    auto f = SpriteFrame::createWithFile(fileName);
    if (!f) return false;
    frames_.push_back(std::move(f));
    return true;
}

}  // namespace tg
