#pragma once
// Music and effects through the engine's audio player, gated by the player's sound
// setting (KEY_SOUND, read afresh on every call). With sound off every call but the
// preloads does nothing; so switching off stops the sounds first and stores the setting
// after, and switching on stores first and then asks for the music to restart.
class AudioManager {
public:
    static bool loadSoundSettings();
    static void saveSoundSettings(bool on);

    static void preloadBGM(const char* path);
    static void preloadEff(const char* path);

    static void playBGM(const char* path, bool loop);
    static void stopBGM();
    static void playEff(const char* path);

    static void pauseSound();     // effects, then music
    static void resumeSound();    // effects, then music
    static void stopAllSounds();  // effects, then music

    // Every file the launch preloads, in order (five music tracks, then 22 effects).
    static void preloadLaunchSounds();
};
