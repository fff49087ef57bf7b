// Sound-setting gating of the audio helpers, seen through the audio player's call log.
#include <functional>

#include "game/core/AudioManager.h"
#include "game/core/SaveKeys.h"
#include "tests/game/core/CoreTestSupport.h"

using coretest::CoreTest;

namespace {

class AudioGate : public CoreTest {
protected:
    // The log is emptied first, so the result holds just what this one call caused. It is returned
    // by value and stays valid when the next run resets the log.
    std::vector<tg::AudioCall> run(const std::function<void()>& call) {
        tg::Audio::getInstance().resetStats();
        call();
        return tg::Audio::getInstance().calls();
    }
};

// One audio helper with the exact player calls it should make, in order.
struct Op {
    const char* name;
    std::function<void()> call;
    std::vector<tg::AudioCall> whenOn;  // with sound off: none, except the preloads
    // True when the sound setting decides whether the helper reaches the player at all; false for
    // the preloads, which are made in either state.
    bool gated;
};

const char* kMusic = "sounds/BGM/Battle BGM start.mp3";
const char* kEffect = "sounds/SFX/add_base.mp3";

// The lists are compared as whole vectors, so order counts: pausing, resuming and stopping each
// handle the effects first and the background music second. A helper that made the same two calls
// the other way round would fail.
std::vector<Op> operations() {
    return {
        {"playBGM", [] { AudioManager::playBGM(kMusic, true); }, {{"playBackgroundMusic", kMusic, true}}, true},
        {"playBGM once", [] { AudioManager::playBGM(kMusic, false); }, {{"playBackgroundMusic", kMusic, false}}, true},
        {"stopBGM", [] { AudioManager::stopBGM(); }, {{"stopBackgroundMusic", "", false}}, true},
        {"playEff", [] { AudioManager::playEff(kEffect); }, {{"playEffect", kEffect, false}}, true},
        {"pauseSound", [] { AudioManager::pauseSound(); },
         {{"pauseAllEffects", "", false}, {"pauseBackgroundMusic", "", false}}, true},
        {"resumeSound", [] { AudioManager::resumeSound(); },
         {{"resumeAllEffects", "", false}, {"resumeBackgroundMusic", "", false}}, true},
        {"stopAllSounds", [] { AudioManager::stopAllSounds(); },
         {{"stopAllEffects", "", false}, {"stopBackgroundMusic", "", false}}, true},
        {"preloadBGM", [] { AudioManager::preloadBGM(kMusic); }, {{"preloadBackgroundMusic", kMusic, false}}, false},
        {"preloadEff", [] { AudioManager::preloadEff(kEffect); }, {{"preloadEffect", kEffect, false}}, false},
    };
}

TEST_F(AudioGate, EveryCallButThePreloadsIsSkippedWithSoundOff) {
    for (bool on : {true, false}) {
        // Writes the setting through the manager itself, so this also checks that saving and
        // loading agree before the helpers are tried.
        AudioManager::saveSoundSettings(on);
        EXPECT_EQ(AudioManager::loadSoundSettings(), on);
        for (const Op& op : operations()) {
            SCOPED_TRACE(testing::Message() << op.name << (on ? " on" : " off"));
            const auto calls = run(op.call);
            // An ungated helper is held to the same list with sound off as with sound on.
            if (on || !op.gated) {
                EXPECT_EQ(calls, op.whenOn);
            } else {
                EXPECT_TRUE(calls.empty());
            }
        }
    }
}

TEST_F(AudioGate, SoundIsOnUntilSwitchedOffAndTheSettingIsReadAfresh) {
    // The fixture starts with an empty store, so this is the default for a missing key.
    EXPECT_TRUE(AudioManager::loadSoundSettings());
    // Another writer of the key is seen by the very next call: nothing is cached.
    tg::Store::getInstance().setBoolForKey(SaveKey::KEY_SOUND, false);
    // The path goes straight to the store, past saveSoundSettings, so a value cached by the
    // manager would still let this effect play.
    EXPECT_TRUE(run([] { AudioManager::playEff(kEffect); }).empty());
    tg::Store::getInstance().setBoolForKey(SaveKey::KEY_SOUND, true);
    EXPECT_EQ(run([] { AudioManager::playEff(kEffect); }).size(), 1u);
}

}  // namespace
