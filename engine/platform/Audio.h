#pragma once
// The audio player: one background-music track at a time (looped or once) and any number
// of short effects. Paths resolve through FileUtils. Until a device is open every call is
// a no-op (still counted), so the game runs the same with no sound device. Every call is
// counted and logged in a short call log so tests can assert what the game asked for.
// A sound is decoded when it is first played (or preloaded while a device is open); the
// host opens the device on the first sound (openOnFirstSound), so a run that plays none
// never opens one. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AudioBackend.h"

namespace tg {

// One request the game made, as the call log keeps it.
struct AudioCall {
    std::string op;    // the operation's name, e.g. "playBackgroundMusic"
    std::string path;  // as the caller gave it ("" for calls without one)
    bool loop = false;
    bool operator==(const AudioCall&) const = default;
};

// Counts of requests since the last resetStats(), whether or not a device is open.
struct AudioStats {
    int musicPlays = 0, musicStops = 0, musicPauses = 0, musicResumes = 0, musicPreloads = 0;
    int effectPlays = 0, effectPreloads = 0, effectUnloads = 0;
    int effectPauses = 0, effectResumes = 0, effectStops = 0;
    std::string currentMusic;  // last path given to playBackgroundMusic, "" after a stop
};

class Audio {
public:
    static Audio& getInstance();
    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the SDL_mixer device now (SDL_AUDIODRIVER=dummy works headless). If it cannot
    // open, logs once and stays a no-op. Returns whether a device is open.
    bool init();
    bool initWithBackend(std::unique_ptr<AudioBackend> backend);
    // The device (made by `makeBackend`) opens when music or an effect is first played;
    // until then preloads are only counted. A device that cannot open is reported then.
    void openOnFirstSound(std::function<std::unique_ptr<AudioBackend>()> makeBackend = makeMixerAudioBackend);
    void shutdown();
    bool isReady() const { return ready_; }
    // True while openOnFirstSound waits for the first sound.
    bool waitsForFirstSound() const { return bool(makeBackend_); }

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();  // the track stays loaded
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // Plays once (or looped) at pan -1..1 and gain 0..1; pitch other than 1 is not supported
    // and ignored. Returns an id > 0, or 0 when nothing plays.
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    void pauseAll();   // effects, then music
    void resumeAll();
    void stopAll();

    void setBackgroundMusicVolume(float volume);  // 0..1
    void setEffectsVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    float getEffectsVolume() const { return effectsVolume_; }

    const AudioStats& stats() const { return stats_; }
    // The most recent calls, oldest first (at most kCallLogSize).
    std::vector<AudioCall> calls() const { return {log_.begin(), log_.end()}; }
    void resetStats();
    static constexpr size_t kCallLogSize = 4096;

private:
    void record(const char* op, const std::string& path = "", bool loop = false);
    std::string resolve(const std::string& path);  // "" when missing (FileUtils logs it) or no device
    void reportBadFile(const std::string& path);     // once per path
    void openIfWaiting();

    std::function<std::unique_ptr<AudioBackend>()> makeBackend_;  // set while the device waits
    std::unique_ptr<AudioBackend> backend_;
    bool ready_ = false;
    bool reportedNoDevice_ = false;
    bool silentMusicPlaying_ = false, silentMusicPaused_ = false;
    float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
    AudioStats stats_;
    std::deque<AudioCall> log_;
    std::set<std::string> reportedBadFiles_;
};

}  // namespace tg
