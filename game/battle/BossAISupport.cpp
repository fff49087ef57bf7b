#include "game/battle/BossAISupport.h"

#include "engine/base/Log.h"
#include "game/core/DeviceAndTutorial.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/SaveRecord.h"
#include "game/core/Saturate.h"
#include "game/core/SaveKeys.h"

namespace bossai {

tg::RefPtr<tg::Sprite> spriteOrEmpty(const std::string& fileName) {
    if (auto sprite = tg::Sprite::create(fileName)) return sprite;
    return tg::Sprite::create();
}

tg::RefPtr<tg::ActionInterval> framesOrWait(const std::vector<std::string>& files, float delay, bool restore) {
    auto animation = tg::Animation::createWithFileNames(files, delay);
    // Three files at 0.2 s wait 0.6 s, so a sequence built around the animation keeps its timing.
    if (!animation) return tg::DelayTime::create(delay * float(files.size()));
    animation->setRestoreOriginalFrame(restore);
    return tg::Animate::create(animation);
}

// A missing key reads as 0, so the first call stores 1.
void countUp(const char* key) { DataManager::saveInt64(key, saturatingAdd(DataManager::loadInt64(key, 0), 1)); }

}  // namespace bossai
