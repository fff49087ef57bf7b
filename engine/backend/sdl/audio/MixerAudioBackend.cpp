// The SDL_mixer sound device behind tg::Audio.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/AudioBackend.h"

namespace tg {
namespace {

constexpr int kChannels = 32;

int mixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

class MixerAudioBackend final : public AudioBackend {
public:
    ~MixerAudioBackend() override { close(); }

    bool open() override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::error("audio: cannot start SDL audio: %s", SDL_GetError());
            return false;
        }
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log::warn("audio: no MP3 decoder: %s", Mix_GetError());
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            log::error("audio: cannot open the sound device: %s", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        open_ = true;
        return true;
    }

    void close() override {
        if (!open_) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [path, music] : music_)
            if (music) Mix_FreeMusic(music);
        chunks_.clear();
        music_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

    bool loadMusic(const std::string& path) override { return musicFor(path) != nullptr; }

    bool playMusic(const std::string& path, bool loop) override {
        Mix_Music* m = musicFor(path);
        if (!m) {
            Mix_HaltMusic();
            return false;
        }
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
            log::error("audio: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
            return false;
        }
        return true;
    }

    void stopMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

    bool loadEffect(const std::string& path) override { return chunkFor(path) != nullptr; }

    void unloadEffect(const std::string& path) override {
        auto it = chunks_.find(path);
        if (it == chunks_.end()) return;
        if (!it->second) {
            chunks_.erase(it);
            return;
        }
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }

    int playEffect(const std::string& path, bool loop, float pan, float gain) override {
        Mix_Chunk* c = chunkFor(path);
        if (!c) return 0;
        int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (ch < 0) {
            log::warn("audio: no free channel for \"%s\"", path.c_str());
            return 0;
        }
        gains_[static_cast<size_t>(ch)] = gain;
        Mix_Volume(ch, mixerVolume(gain * effectsVolume_));
        auto right = static_cast<Uint8>(std::lround(127.5f * (1.0f + pan)));
        Mix_SetPanning(ch, static_cast<Uint8>(255 - right), right);
        return ch + 1;
    }

    void stopEffect(int id) override {
        if (id >= 1 && id <= kChannels) Mix_HaltChannel(id - 1);
    }
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }
    void stopAllEffects() override { Mix_HaltChannel(-1); }

    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume;
        for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, mixerVolume(gains_[static_cast<size_t>(ch)] * volume));
    }

private:
    Mix_Music* musicFor(const std::string& path) {
        if (auto it = music_.find(path); it != music_.end()) return it->second;
        Mix_Music* m = Mix_LoadMUS(path.c_str());
        if (!m) log::error("audio: cannot decode music \"%s\": %s", path.c_str(), Mix_GetError());
        return music_[path] = m;  // a failure is remembered so it is reported once
    }

    Mix_Chunk* chunkFor(const std::string& path) {
        if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) log::error("audio: cannot decode effect \"%s\": %s", path.c_str(), Mix_GetError());
        return chunks_[path] = c;
    }

    bool open_ = false;
    float effectsVolume_ = 1.0f;
    std::array<float, kChannels> gains_{};
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerAudioBackend() { return std::make_unique<MixerAudioBackend>(); }

}  // namespace tg
