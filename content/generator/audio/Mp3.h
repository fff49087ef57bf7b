#pragma once
// MP3 encoding through the Debian `lame` encoder with fixed settings, so the same PCM gives the same bytes.

#include "Synth.h"

#include <string>

namespace tg::content::audio {

bool encodeMp3(const Buffer& pcm, const std::string& scratchWav, const std::string& outPath);

}  // namespace tg::content::audio
