// SDL_mixer in the browser build: linked in, since a page cannot open shared libraries.
// Same table as the desktop's loaded one (MixerLibrary.h), filled at link time.
#include "engine/backend/sdl/audio/MixerLibrary.h"

namespace tg {

const MixerApi* mixerLibrary() {
    static const MixerApi api{&Mix_Init, &Mix_Quit, &Mix_OpenAudio, &Mix_CloseAudio, &Mix_AllocateChannels,
                              &Mix_LoadMUS, &Mix_LoadWAV, &Mix_FreeMusic, &Mix_FreeChunk, &Mix_PlayMusic,
                              &Mix_HaltMusic, &Mix_PauseMusic, &Mix_ResumeMusic, &Mix_PlayingMusic, &Mix_PausedMusic,
                              &Mix_VolumeMusic, &Mix_PlayChannel, &Mix_HaltChannel, &Mix_Playing, &Mix_GetChunk,
                              &Mix_Volume, &Mix_SetPanning, &Mix_Pause, &Mix_Resume};
    return &api;
}

}  // namespace tg
