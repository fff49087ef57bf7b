/*
 * Turns the game's sound requests into backend calls, and keeps answering sensibly when there is
 * no device. A request is logged and counted first, then its path is resolved, and only then does
 * it reach the backend. ready_ is true only while backend_ holds an opened device, so it guards
 * the direct backend calls. Playing music or an effect may first open a device that
 * openOnFirstSound left waiting.
 */
#include "engine/platform/Audio.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace tg {

Audio& Audio::getInstance() {
    static Audio instance;
    return instance;
}

Audio::~Audio() { shutdown(); }

bool Audio::init() { return initWithBackend(makeMixerAudioBackend()); }

void Audio::openOnFirstSound(std::function<std::unique_ptr<AudioBackend>()> makeBackend) {
    // shutdown() also clears makeBackend_, so it has to come before the assignment.
    shutdown();
    makeBackend_ = std::move(makeBackend);
}

void Audio::openIfWaiting() {
    if (!makeBackend_) return;
    // The factory is taken out before use, so the device gets one attempt: if it cannot open,
    // later sounds do not try again.
    auto make = std::move(makeBackend_);
    makeBackend_ = nullptr;
    initWithBackend(make());
}

bool Audio::initWithBackend(std::unique_ptr<AudioBackend> backend) {
    shutdown();
    backend_ = std::move(backend);
    // A null backend counts as a device that failed to open.
    ready_ = backend_ && backend_->open();
    if (!ready_) {
        backend_.reset();
        if (!reportedNoDevice_) log::error("audio: no sound device; playing silently");
        reportedNoDevice_ = true;
        return false;
    }
    // Volumes set while no device was open were only remembered, so they are applied now.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    return true;
}

// Also cancels a waiting device. Volumes, counts and the call log survive, so a later init
// continues with them.
void Audio::shutdown() {
    makeBackend_ = nullptr;
    if (backend_) backend_->close();
    backend_.reset();
    ready_ = false;
    silentMusicPlaying_ = false;
}

void Audio::record(const char* op, const std::string& path, bool loop) {
    // Dropping the oldest entry before adding keeps the log at kCallLogSize or below.
    if (log_.size() == kCallLogSize) log_.pop_front();
    log_.push_back({op, path, loop});
}

void Audio::resetStats() {
    stats_ = {};
    log_.clear();
}

// A non-empty result implies an open device, which is why callers use backend_ after checking only
// the string.
std::string Audio::resolve(const std::string& path) {
    if (!ready_) return "";
    return FileUtils::getInstance().fullPathForFilename(path);
}

void Audio::reportBadFile(const std::string& path) {
    if (reportedBadFiles_.insert(path).second) log::error("audio: cannot play \"%s\"", path.c_str());
}

void Audio::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic", path);
    ++stats_.musicPreloads;
    if (std::string full = resolve(path); !full.empty() && !backend_->loadMusic(full)) reportBadFile(path);
}

void Audio::playBackgroundMusic(const std::string& path, bool loop) {
    record("playBackgroundMusic", path, loop);
    ++stats_.musicPlays;
    // Set before the device and the file are checked, so it names what was asked for, not what is
    // heard.
    stats_.currentMusic = path;
    openIfWaiting();
    if (!ready_) {
        // Stands in for the backend's state, so isBackgroundMusicPlaying() answers true without a
        // device.
        silentMusicPlaying_ = true;
        return;
    }
    std::string full = resolve(path);
    if (full.empty()) {
        backend_->stopMusic();  // the old track is replaced, even by nothing
        return;
    }
    if (!backend_->playMusic(full, loop)) reportBadFile(path);
}

void Audio::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    ++stats_.musicStops;
    stats_.currentMusic.clear();
    silentMusicPlaying_ = false;
    if (ready_) backend_->stopMusic();
}

void Audio::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    ++stats_.musicPauses;
    if (ready_) backend_->pauseMusic();
    // Remembers whether silent music was playing, so that resuming does not start music that had
    // been stopped.
    silentMusicPaused_ = silentMusicPlaying_;
    silentMusicPlaying_ = false;
}

void Audio::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    ++stats_.musicResumes;
    if (ready_) backend_->resumeMusic();
    if (silentMusicPaused_) silentMusicPlaying_ = true;
    silentMusicPaused_ = false;
}

bool Audio::isBackgroundMusicPlaying() const {
    return ready_ ? backend_->isMusicPlaying() : silentMusicPlaying_;
}

void Audio::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
    ++stats_.effectPreloads;
    if (std::string full = resolve(path); !full.empty() && !backend_->loadEffect(full)) reportBadFile(path);
}

void Audio::unloadEffect(const std::string& path) {
    record("unloadEffect", path);
    ++stats_.effectUnloads;
    if (std::string full = resolve(path); !full.empty()) backend_->unloadEffect(full);
}

int Audio::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    record("playEffect", path, loop);
    ++stats_.effectPlays;
    openIfWaiting();
    std::string full = resolve(path);
    if (full.empty()) return 0;
    // Out-of-range values are clamped: a pan of 2 plays as 1, a gain of -0.5 as 0.
    int id = backend_->playEffect(full, loop, std::clamp(pan, -1.0f, 1.0f), std::clamp(gain, 0.0f, 1.0f));
    // Nothing plays either when the file is bad or when every channel is busy (the backend
    // warns); only the first is the file's fault.
    if (id == 0 && !backend_->loadEffect(full)) reportBadFile(path);
    return id;
}

void Audio::stopEffect(int id) {
    record("stopEffect");
    // Id 0 is ignored, so the result of a playEffect that played nothing can be passed straight
    // back.
    if (ready_ && id > 0) backend_->stopEffect(id);
}

void Audio::pauseAllEffects() {
    record("pauseAllEffects");
    ++stats_.effectPauses;
    if (ready_) backend_->pauseAllEffects();
}

void Audio::resumeAllEffects() {
    record("resumeAllEffects");
    ++stats_.effectResumes;
    if (ready_) backend_->resumeAllEffects();
}

void Audio::stopAllEffects() {
    record("stopAllEffects");
    ++stats_.effectStops;
    if (ready_) backend_->stopAllEffects();
}

// Logged and counted as its two parts; the call log has no entry of its own for pauseAll.
void Audio::pauseAll() {
    pauseAllEffects();
    pauseBackgroundMusic();
}

void Audio::resumeAll() {
    resumeAllEffects();
    resumeBackgroundMusic();
}

void Audio::stopAll() {
    stopAllEffects();
    stopBackgroundMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (ready_) backend_->setMusicVolume(musicVolume_);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (ready_) backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace tg
