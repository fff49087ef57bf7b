// The SDL_mixer sound device behind tg::Audio.
#include <SDL.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/backend/sdl/audio/MixerLibrary.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioBackend.h"

namespace tg {
namespace {

constexpr int kChannels = 32;
// Samples per mixing buffer. Closing a device waits two buffers for the sound to drain
// (46 ms at 1024); the dummy driver plays to nobody, so its buffer is short.
constexpr int kBufferSamples = 1024;
constexpr int kDummyBufferSamples = 128;

// Only called once open() found the library.
const MixerApi& mix() { return *mixerLibrary(); }

// Scales 0..1 to the mixer's 0..128, rounded to nearest: 0.3 gives 38.4, so 38. The input must not
// be negative, as SDL_mixer takes a negative volume as a query and leaves the level unchanged.
int mixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

// Plays sounds by path. A decoded file stays in music_ or chunks_ under its path for reuse, and a
// null entry marks one that failed to load. This class owns the handles and frees them in close().
class MixerAudioBackend final : public AudioBackend {
public:
    // Does nothing if open() never succeeded, so mix() is not reached without a library.
    ~MixerAudioBackend() override { close(); }

    bool open() override {
        if (!mixerLibrary()) return false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::error("audio: cannot start SDL audio: %s", SDL_GetError());
            return false;
        }
        if ((mix().Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log::warn("audio: no MP3 decoder: %s", SDL_GetError());
        const char* driver = SDL_GetCurrentAudioDriver();
        const bool dummy = driver && std::string(driver) == "dummy";
        if (mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, dummy ? kDummyBufferSamples : kBufferSamples) != 0) {
            log::error("audio: cannot open the sound device: %s", SDL_GetError());
            mix().Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        mix().AllocateChannels(kChannels);
        open_ = true;
        return true;
    }

    void close() override {
        if (!open_) return;
        // Playback stops first so that no channel reads a chunk or track while it is freed; the
        // device closes only after that.
        mix().HaltChannel(-1);
        mix().HaltMusic();
        for (auto& [path, chunk] : chunks_)
            if (chunk) mix().FreeChunk(chunk);
        for (auto& [path, music] : music_)
            if (music) mix().FreeMusic(music);
        chunks_.clear();
        music_.clear();
        mix().CloseAudio();
        mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

    bool loadMusic(const std::string& path) override { return musicFor(path) != nullptr; }

    bool playMusic(const std::string& path, bool loop) override {
        Mix_Music* m = musicFor(path);
        if (!m) {
            mix().HaltMusic();
            return false;
        }
        // Music counts plays, so 1 means once; PlayChannel counts repeats, so there 0 means once.
        // In both, -1 loops without end.
        if (mix().PlayMusic(m, loop ? -1 : 1) != 0) {
            log::error("audio: cannot play music \"%s\": %s", path.c_str(), SDL_GetError());
            return false;
        }
        return true;
    }

    void stopMusic() override { mix().HaltMusic(); }
    void pauseMusic() override { mix().PauseMusic(); }
    void resumeMusic() override { mix().ResumeMusic(); }
    // PlayingMusic() stays nonzero for a paused track, hence the second test.
    bool isMusicPlaying() const override { return mix().PlayingMusic() != 0 && mix().PausedMusic() == 0; }
    void setMusicVolume(float volume) override { mix().VolumeMusic(mixerVolume(volume)); }

    bool loadEffect(const std::string& path) override { return chunkFor(path) != nullptr; }

    void unloadEffect(const std::string& path) override {
        auto it = chunks_.find(path);
        if (it == chunks_.end()) return;
        if (!it->second) {
            chunks_.erase(it);
            return;
        }
        // GetChunk() can still return a chunk that has finished, so Playing() is asked first.
        for (int ch = 0; ch < kChannels; ++ch)
            if (mix().Playing(ch) && mix().GetChunk(ch) == it->second) mix().HaltChannel(ch);
        mix().FreeChunk(it->second);
        chunks_.erase(it);
    }

    // Returns the channel plus one, so that 0 can mean nothing was played.
    int playEffect(const std::string& path, bool loop, float pan, float gain) override {
        Mix_Chunk* c = chunkFor(path);
        if (!c) return 0;
        int ch = mix().PlayChannel(-1, c, loop ? -1 : 0);
        if (ch < 0) {
            log::warn("audio: no free channel for \"%s\"", path.c_str());
            return 0;
        }
        // The unscaled gain is kept so that setEffectsVolume() can work out the level anew: gain
        // 0.5 at effects volume 0.5 gives 32 of 128.
        gains_[static_cast<size_t>(ch)] = gain;
        mix().Volume(ch, mixerVolume(gain * effectsVolume_));
        // Pan runs from -1 (left) to 1 (right) and must stay in that range to fit a Uint8. Pan 0
        // gives 127.5, rounded to 128 right and 127 left; pan 1 gives 255 and 0.
        auto right = static_cast<Uint8>(std::lround(127.5f * (1.0f + pan)));
        mix().SetPanning(ch, static_cast<Uint8>(255 - right), right);
        return ch + 1;
    }

    void stopEffect(int id) override {
        // The range check matters for id 0, which would become channel -1 and halt every effect.
        if (id >= 1 && id <= kChannels) mix().HaltChannel(id - 1);
    }
    void pauseAllEffects() override { mix().Pause(-1); }
    void resumeAllEffects() override { mix().Resume(-1); }
    void stopAllEffects() override { mix().HaltChannel(-1); }

    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume;
        for (int ch = 0; ch < kChannels; ++ch) mix().Volume(ch, mixerVolume(gains_[static_cast<size_t>(ch)] * volume));
    }

private:
    Mix_Music* musicFor(const std::string& path) {
        if (auto it = music_.find(path); it != music_.end()) return it->second;
        Mix_Music* m = mix().LoadMUS(path.c_str());
        if (!m) log::error("audio: cannot decode music \"%s\": %s", path.c_str(), SDL_GetError());
        return music_[path] = m;  // a failure is remembered so it is reported once
    }

    // Like musicFor(), keeps a null for a failed file, so later calls neither decode nor log again
    // until unloadEffect() or close() drops it.
    Mix_Chunk* chunkFor(const std::string& path) {
        if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
        Mix_Chunk* c = mix().LoadWAV(path.c_str());
        if (!c) log::error("audio: cannot decode effect \"%s\": %s", path.c_str(), SDL_GetError());
        return chunks_[path] = c;
    }

    bool open_ = false;
    float effectsVolume_ = 1.0f;
    // Gain of the latest effect started on each channel, indexed by channel, not by id.
    std::array<float, kChannels> gains_{};
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerAudioBackend() { return std::make_unique<MixerAudioBackend>(); }

}  // namespace tg
