/*
 * Relays the game's sound requests to the one engine audio player. The static methods hold no
 * state; the play, pause, resume and stop calls first ask loadSoundSettings, which goes to the
 * persistent store through DataManager, so a setting saved a moment ago already counts for the
 * next call.
 */
#include "game/core/AudioManager.h"

#include "engine/platform/Audio.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/core/SoundFiles.h"

namespace {
tg::Audio& audio() { return tg::Audio::getInstance(); }
}  // namespace

// A setting that was never stored reads as on.
bool AudioManager::loadSoundSettings() { return DataManager::loadData(SaveKey::KEY_SOUND, true); }

void AudioManager::saveSoundSettings(bool on) { DataManager::saveData(SaveKey::KEY_SOUND, on); }

void AudioManager::preloadBGM(const char* path) { audio().preloadBackgroundMusic(path); }

void AudioManager::preloadEff(const char* path) { audio().preloadEffect(path); }

void AudioManager::playBGM(const char* path, bool loop) {
    // A request made with sound off is dropped, not queued, so the music needs a new playBGM once
    // sound is on.
    if (loadSoundSettings()) audio().playBackgroundMusic(path, loop);
}

void AudioManager::stopBGM() {
    if (loadSoundSettings()) audio().stopBackgroundMusic();
}

void AudioManager::playEff(const char* path) {
    if (loadSoundSettings()) audio().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void AudioManager::pauseSound() {
    // One read of the setting decides for effects and music together.
    if (!loadSoundSettings()) return;
    audio().pauseAllEffects();
    audio().pauseBackgroundMusic();
}

void AudioManager::resumeSound() {
    if (!loadSoundSettings()) return;
    audio().resumeAllEffects();
    audio().resumeBackgroundMusic();
}

void AudioManager::stopAllSounds() {
    if (!loadSoundSettings()) return;
    audio().stopAllEffects();
    audio().stopBackgroundMusic();
}

// The paths go through the ungated preload calls, so a launch with sound off loads the same files.
void AudioManager::preloadLaunchSounds() {
    for (const char* path : SoundFile::kLaunchMusic) preloadBGM(path);
    for (const char* path : SoundFile::kLaunchEffects) preloadEff(path);
}
