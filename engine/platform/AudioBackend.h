#pragma once
// What Audio needs from a sound device. The SDL_mixer realisation lives in
// engine/backend/sdl/audio; tests may hand Audio a fake. Paths given here are resolved.
#include <memory>
#include <string>

namespace tg {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool open() = 0;  // false: no device; Audio then turns every call into a no-op
    virtual void close() = 0;

    virtual bool loadMusic(const std::string& fullPath) = 0;
    virtual bool playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;  // playing and not paused
    virtual void setMusicVolume(float volume) = 0;

    virtual bool loadEffect(const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& fullPath) = 0;
    // Returns an id > 0, or 0 when nothing plays. An id names a mixing channel, so once its
    // effect has ended the id may come back for a later effect.
    virtual int playEffect(const std::string& fullPath, bool loop, float pan, float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// The SDL_mixer device (defined in engine/backend/sdl/audio).
std::unique_ptr<AudioBackend> makeMixerAudioBackend();

}  // namespace tg
