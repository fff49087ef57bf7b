/*
 * Exercises Audio in three settings: SDL's dummy driver with real WAV and MP3 files, no usable
 * device, and a fake backend that counts what it is asked. The fixture builds the sound files in a
 * temporary tree, points FileUtils at it and captures the log, so results are judged by return
 * values, counters and log entries instead of by ear. A device is opened either up front by init()
 * or, after openOnFirstSound(), by the first sound played. Requests are counted even when no
 * device opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using tg::Audio;
using tg::AudioCall;
using tg::test::LogCapture;
using tg::test::TempDir;

namespace {

// A mono 16-bit sine tone as a WAV file.
void writeTone(const std::string& path, double seconds) {
    // The file is a 44-byte header followed by two bytes per sample. Five seconds give 110250
    // samples, so 220500 data bytes and a RIFF size of 220536, which leaves out the first 8 bytes.
    const uint32_t rate = 22050;
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    // WAV fields are little-endian; these helpers copy the host's own byte order, so the host has
    // to be little-endian too.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // The 16-byte format block: PCM, one channel, sample rate, bytes per second (22050 × 2 =
    // 44100), bytes per sample, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    // The step through int16_t matters: converting a negative double straight to an unsigned type
    // is undefined. The tone is about 211 Hz at a quarter of full scale.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        fs::create_directories(root.file("hd/sounds/BGM"));
        fs::create_directories(root.file("hd/sounds/SFX"));
        writeTone(root.file("hd/sounds/SFX/tone.wav"), 0.3);
        // Only the source for the encoder; it lies outside "hd", where the tests look for sounds.
        writeTone(root.file("tone-long.wav"), 5.0);
        std::string lame = "lame --quiet -b 32 '" + root.file("tone-long.wav") + "' '" +
                           root.file("hd/sounds/BGM/loop.mp3") + "'";
        // A fatal failure here keeps the test body from running without its MP3 files.
        ASSERT_EQ(std::system(lame.c_str()), 0) << "lame is needed (scripts/setup installs it)";
        fs::copy_file(root.file("hd/sounds/BGM/loop.mp3"), root.file("hd/sounds/SFX/hit.mp3"));
        std::ofstream(root.file("hd/sounds/SFX/broken.mp3")) << "this is no sound file";
        auto& files = tg::FileUtils::getInstance();
        files.setResourceRoot(root.path());
        // Makes "sounds/SFX/tone.wav" resolve to hd/sounds/SFX/tone.wav under the temporary root.
        // FileUtils is shared, so each test sets its own root again.
        files.setSearchPaths({"hd"});
    }
    TempDir root;
    LogCapture log;
};

}  // namespace

TEST_F(AudioTest, PlaysMp3MusicAndEffectsOnTheDummyDevice) {
    Audio audio;
    ASSERT_TRUE(audio.init()) << log.all();
    audio.preloadBackgroundMusic("sounds/BGM/loop.mp3");
    audio.preloadEffect("sounds/SFX/hit.mp3");
    audio.preloadEffect("sounds/SFX/tone.wav");
    EXPECT_EQ(log.errors(), 0) << log.all();  // the MP3s decoded (the device is open)

    audio.playBackgroundMusic("sounds/BGM/loop.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    // Paused counts as not playing, though the track can be resumed.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    int mp3 = audio.playEffect("sounds/SFX/hit.mp3");
    int wav = audio.playEffect("sounds/SFX/tone.wav", false, 1.0f, -0.5f, 0.5f);
    EXPECT_GT(mp3, 0);
    EXPECT_GT(wav, 0);
    EXPECT_NE(mp3, wav);
    audio.setEffectsVolume(0.3f);
    audio.setBackgroundMusicVolume(0.7f);
    audio.stopAll();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sounds/BGM/loop.mp3", false);  // a stopped track plays again
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(log.errors(), 0) << log.all();
}

TEST_F(AudioTest, AFullMixerDropsTheSoundWithoutCallingTheFileBad) {
    Audio audio;
    ASSERT_TRUE(audio.init());
    int played = 0;
    // Looping sounds never end by themselves, so no channel comes free during the loop; each
    // success adds one.
    for (int k = 0; k < 40; ++k) played += audio.playEffect("sounds/SFX/tone.wav", true) > 0;
    // Bounds instead of an exact number, so the test doesn't depend on how many channels the mixer
    // has.
    EXPECT_GT(played, 0);
    EXPECT_LT(played, 40);  // the looping sounds hold every channel
    EXPECT_EQ(log.errors(), 0) << log.all();
    EXPECT_GE(log.count("no free channel", tg::log::Level::Warn), 1) << log.all();
    audio.stopAll();
    // The same file plays once channels are free, so running out of them must not mark the file as
    // unplayable.
    EXPECT_GT(audio.playEffect("sounds/SFX/tone.wav"), 0);  // and it is not held against the file
}

TEST_F(AudioTest, MissingAndBrokenFilesAreReportedOnceAndPlayNothing) {
    Audio audio;
    ASSERT_TRUE(audio.init());
    // Gives the failing music request further down a running track to replace.
    audio.playBackgroundMusic("sounds/BGM/loop.mp3", true);
    // Asks again and again, as a game would each frame; the counts below must not grow with the 30
    // rounds.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(audio.playEffect("sounds/SFX/missing.mp3"), 0);
        EXPECT_EQ(audio.playEffect("sounds/SFX/broken.mp3"), 0);
    }
    audio.playBackgroundMusic("sounds/BGM/missing.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());  // the old track was replaced by nothing
    EXPECT_EQ(log.count("sounds/SFX/missing.mp3", tg::log::Level::Error), 1) << log.all();
    EXPECT_GE(log.count("broken.mp3", tg::log::Level::Error), 1);
    EXPECT_LE(log.count("broken.mp3", tg::log::Level::Error), 2) << log.all();  // decoder detail + one summary
    EXPECT_EQ(log.count("sounds/BGM/missing.mp3", tg::log::Level::Error), 1) << log.all();
}

TEST_F(AudioTest, CallLogAndCountersShowWhatWasAsked) {
    Audio audio;
    ASSERT_TRUE(audio.init());
    audio.playBackgroundMusic("sounds/BGM/loop.mp3", true);
    audio.playEffect("sounds/SFX/tone.wav");
    audio.pauseAll();
    audio.resumeAll();
    audio.stopAll();
    // pauseAll, resumeAll and stopAll are recorded as their two halves, effects before music. The
    // flag is true only for the call that asked for looping.
    const std::vector<AudioCall> expected = {
        {"playBackgroundMusic", "sounds/BGM/loop.mp3", true},
        {"playEffect", "sounds/SFX/tone.wav", false},
        {"pauseAllEffects", "", false},
        {"pauseBackgroundMusic", "", false},
        {"resumeAllEffects", "", false},
        {"resumeBackgroundMusic", "", false},
        {"stopAllEffects", "", false},
        {"stopBackgroundMusic", "", false},
    };
    EXPECT_EQ(audio.calls(), expected);
    EXPECT_EQ(audio.stats().musicPlays, 1);
    EXPECT_EQ(audio.stats().effectPlays, 1);
    EXPECT_EQ(audio.stats().musicPauses, 1);
    EXPECT_EQ(audio.stats().effectStops, 1);
    // Stopping clears the current track, so the name doesn't linger after playback.
    EXPECT_EQ(audio.stats().currentMusic, "");
    audio.resetStats();
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(audio.stats().musicPlays, 0);
}

TEST_F(AudioTest, WithoutADeviceEveryCallIsACountedNoOp) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string restore = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio audio;
    EXPECT_FALSE(audio.init());
    EXPECT_FALSE(audio.init());  // asked again: still one report
    // Put back as soon as init() has failed, so the bad driver name doesn't reach later tests.
    setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    EXPECT_EQ(log.count("no sound device", tg::log::Level::Error), 1) << log.all();

    audio.preloadBackgroundMusic("sounds/BGM/loop.mp3");
    audio.playBackgroundMusic("sounds/BGM/loop.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // as if the track went on
    // Returns 0 because nothing sounds, yet the request is still counted below.
    EXPECT_EQ(audio.playEffect("sounds/SFX/tone.wav"), 0);
    audio.pauseAll();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeAll();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.stats().musicPlays, 1);
    EXPECT_EQ(audio.stats().effectPlays, 1);
    // One preload, one music play, one effect play, two each for pauseAll and resumeAll, and one
    // stop: 1 + 1 + 1 + 2 + 2 + 1 = 8.
    EXPECT_EQ(audio.calls().size(), 8u);
}

namespace {

// Counts what Audio asks of a device.
struct DeviceLog {
    int made = 0, opened = 0, closed = 0;
    std::vector<std::string> decoded;  // loadMusic / loadEffect and first plays
    // -1 means that no volume has been passed on yet.
    float musicVolume = -1, effectsVolume = -1;
};

class FakeBackend final : public tg::AudioBackend {
public:
    FakeBackend(DeviceLog& log, bool opens) : log_(log), opens_(opens) { ++log_.made; }
    // Counts successful openings only: when opens_ is false the increment is skipped, while made
    // has already recorded the attempt.
    bool open() override { return opens_ && ++log_.opened > 0; }
    void close() override { ++log_.closed; }
    bool loadMusic(const std::string& p) override { return decode(p); }
    bool playMusic(const std::string& p, bool) override { return playing_ = decode(p); }
    void stopMusic() override { playing_ = false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return playing_; }
    void setMusicVolume(float v) override { log_.musicVolume = v; }
    bool loadEffect(const std::string& p) override { return decode(p); }
    void unloadEffect(const std::string&) override {}
    // Each effect gets the same id, so tests on this backend can only check that it is above zero.
    int playEffect(const std::string& p, bool, float, float) override { return decode(p) ? 1 : 0; }
    void stopEffect(int) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float v) override { log_.effectsVolume = v; }

private:
    // Notes a path only the first time, so the list's size is the number of different files, not
    // of plays.
    bool decode(const std::string& p) {
        if (std::find(log_.decoded.begin(), log_.decoded.end(), p) == log_.decoded.end()) log_.decoded.push_back(p);
        return true;
    }
    DeviceLog& log_;
    bool opens_;
    bool playing_ = false;
};

}  // namespace

TEST_F(AudioTest, TheDeviceOpensOnTheFirstSoundAndEachSoundIsDecodedWhenFirstPlayed) {
    // Declared before audio so that it is destroyed after it; the backend holds a reference to it.
    DeviceLog device;
    Audio audio;
    audio.openOnFirstSound([&] { return std::make_unique<FakeBackend>(device, true); });
    // Nothing from here to stopAllEffects() makes a sound, so none of it may build a backend. The
    // volume and the preload counts still have to be remembered.
    audio.setBackgroundMusicVolume(0.25f);
    audio.preloadBackgroundMusic("sounds/BGM/loop.mp3");
    audio.preloadEffect("sounds/SFX/hit.mp3");
    audio.preloadEffect("sounds/SFX/tone.wav");
    audio.pauseAll();
    audio.resumeAll();
    audio.stopAllEffects();
    EXPECT_EQ(device.made, 0) << "no device before the first sound";
    EXPECT_TRUE(audio.waitsForFirstSound());
    EXPECT_EQ(audio.stats().effectPreloads, 2);

    EXPECT_GT(audio.playEffect("sounds/SFX/hit.mp3"), 0);
    EXPECT_EQ(device.opened, 1);
    EXPECT_FALSE(audio.waitsForFirstSound());
    EXPECT_EQ(device.musicVolume, 0.25f) << "a volume set before the device opened still applies";
    // Has to be fatal, since the next line reads the first element.
    ASSERT_EQ(device.decoded.size(), 1u) << "only the sound played is decoded";
    // Looks for a substring, so a resolved path with folders in front matches too.
    EXPECT_NE(device.decoded[0].find("sounds/SFX/hit.mp3"), std::string::npos);

    audio.playBackgroundMusic("sounds/BGM/loop.mp3", true);
    audio.playEffect("sounds/SFX/hit.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(device.made, 1);
    // The effect from before plus the music; playing the effect again adds no entry.
    EXPECT_EQ(device.decoded.size(), 2u);
    audio.preloadEffect("sounds/SFX/tone.wav");  // with the device open, a preload decodes
    // The early preload of this file was only counted, so this one is its first decoding.
    EXPECT_EQ(device.decoded.size(), 3u);
    audio.shutdown();
    EXPECT_EQ(device.closed, 1);
}

TEST_F(AudioTest, ADeviceThatCannotOpenIsReportedOnceAtTheFirstSoundAndTheGamePlaysSilently) {
    DeviceLog device;
    Audio audio;
    // The backend can be built but refuses to open, so made rises while opened stays 0.
    audio.openOnFirstSound([&] { return std::make_unique<FakeBackend>(device, false); });
    audio.preloadEffect("sounds/SFX/hit.mp3");
    EXPECT_EQ(log.count("no sound device"), 0);
    // The first sound, and so the one attempt to open; the two effects that follow must not try
    // again.
    audio.playBackgroundMusic("sounds/BGM/loop.mp3", true);
    EXPECT_EQ(audio.playEffect("sounds/SFX/hit.mp3"), 0);
    EXPECT_EQ(audio.playEffect("sounds/SFX/hit.mp3"), 0);
    EXPECT_EQ(device.made, 1) << "not tried again for every sound";
    EXPECT_EQ(log.count("no sound device", tg::log::Level::Error), 1) << log.all();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "as if the track went on";
    EXPECT_EQ(audio.stats().effectPlays, 2);
}

TEST_F(AudioTest, TheRealDeviceOpenedOnTheFirstSoundPlaysAndReportsBrokenFiles) {
    Audio audio;
    // Without a factory the built-in backend is used, here on the driver chosen in SetUp.
    audio.openOnFirstSound();
    audio.preloadEffect("sounds/SFX/broken.mp3");
    EXPECT_EQ(log.errors(), 0) << "nothing is decoded before the first sound: " << log.all();
    EXPECT_FALSE(audio.isReady());
    audio.playBackgroundMusic("sounds/BGM/loop.mp3", true);
    EXPECT_TRUE(audio.isReady()) << log.all();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_GT(audio.playEffect("sounds/SFX/tone.wav"), 0);
    // The early preload hid the bad file; now that the device is open, playing it has to report
    // it.
    EXPECT_EQ(audio.playEffect("sounds/SFX/broken.mp3"), 0);
    EXPECT_GE(log.count("broken.mp3", tg::log::Level::Error), 1) << log.all();
}
