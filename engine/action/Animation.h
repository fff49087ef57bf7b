#pragma once
// A frame animation recipe: sprite frames shown one after another, `delayPerUnit` seconds
// each, `loops` times. Animate plays it on a sprite.
#include <string>
#include <vector>

#include "engine/scene/SpriteFrame.h"

namespace tg {

class Animation : public Ref {
public:
    // Null when `frames` is empty or holds a null frame.
    static RefPtr<Animation> createWithSpriteFrames(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit,
                                                    unsigned loops = 1);
    // Whole pictures by file name; null with a logged error when any is missing.
    static RefPtr<Animation> createWithFileNames(const std::vector<std::string>& fileNames, float delayPerUnit,
                                                 unsigned loops = 1);

    void addSpriteFrame(RefPtr<SpriteFrame> frame);
    bool addSpriteFrameWithFile(const std::string& fileName);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds < 0 ? 0 : seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
    unsigned getLoops() const { return loops_; }
    // All loops.
    float getDuration() const { return delayPerUnit_ * float(frames_.size()) * float(loops_); }
    // Whether the sprite gets its picture back when the animation stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace tg
