/*
 * Finds SDL_mixer at run time and fills a table of function pointers from it. mixerLibrary() calls
 * load() once and hands out the same result from then on, be it the table or null.
 */
#include "engine/backend/sdl/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace tg {

namespace {

constexpr const char* kWhat = "SDL_mixer (no sound)";

const MixerApi* load() {
    void* lib = openSharedLibrary({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, kWhat);
    if (!lib) return nullptr;
    static MixerApi api;
#define TG_BIND(name) bindFunction(lib, "Mix_" #name, api.name, kWhat)
    // Each bind looks up the name with the Mix_ prefix, and && stops at the first one missing; a
    // partly filled table is never handed out.
    const bool bound = TG_BIND(Init) && TG_BIND(Quit) && TG_BIND(OpenAudio) && TG_BIND(CloseAudio) &&
                       TG_BIND(AllocateChannels) && TG_BIND(LoadMUS) && TG_BIND(LoadWAV) && TG_BIND(FreeMusic) &&
                       TG_BIND(FreeChunk) && TG_BIND(PlayMusic) && TG_BIND(HaltMusic) && TG_BIND(PauseMusic) &&
                       TG_BIND(ResumeMusic) && TG_BIND(PlayingMusic) && TG_BIND(PausedMusic) && TG_BIND(VolumeMusic) &&
                       TG_BIND(PlayChannel) && TG_BIND(HaltChannel) && TG_BIND(Playing) && TG_BIND(GetChunk) &&
                       TG_BIND(Volume) && TG_BIND(SetPanning) && TG_BIND(Pause) && TG_BIND(Resume);
#undef TG_BIND
    return bound ? &api : nullptr;
}

}  // namespace

const MixerApi* mixerLibrary() {
    static const MixerApi* api = load();
    return api;
}

}  // namespace tg
