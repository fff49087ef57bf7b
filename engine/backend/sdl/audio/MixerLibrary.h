#pragma once
// SDL_mixer, loaded when the sound device is first opened rather than when the program
// starts: its decoders bring some twenty libraries (a MIDI synthesiser with GLib, JACK,
// PulseAudio, D-Bus, ...) that a run playing no sound never needs. Only the mixer backend
// uses it. Loaded once, never unloaded.
#include <SDL_mixer.h>

namespace tg {

struct MixerApi {
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadMUS) LoadMUS;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_PauseMusic) PauseMusic;
    decltype(&::Mix_ResumeMusic) ResumeMusic;
    decltype(&::Mix_PlayingMusic) PlayingMusic;
    decltype(&::Mix_PausedMusic) PausedMusic;
    decltype(&::Mix_VolumeMusic) VolumeMusic;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_GetChunk) GetChunk;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_SetPanning) SetPanning;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_Resume) Resume;
};

// Loads SDL_mixer on the first call; null, logged once, when it cannot be loaded or lacks
// a function (the game then plays silently).
const MixerApi* mixerLibrary();

}  // namespace tg
