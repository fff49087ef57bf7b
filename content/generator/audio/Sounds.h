#pragma once
// One recipe per game sound: music is sequenced from short patterns, effects are shaped tones and noise.

#include "Synth.h"

#include "../../manifest/AudioFiles.h"

namespace tg::content::audio {

Buffer renderSound(Sound id, int lengthMs);

}  // namespace tg::content::audio
