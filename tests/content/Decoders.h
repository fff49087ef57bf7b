#pragma once
// Independent readers the content check uses to prove each file decodes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace content_check {

struct PictureSize {
    int width = 0;
    int height = 0;
};

std::optional<PictureSize> decodePng(const std::string& path);
std::optional<PictureSize> decodeJpeg(const std::string& path);

// MPEG audio frames walked from the first sync word to the end of the file.
struct Mp3Info {
    int frames = 0;
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0;
    bool hasInfoTag = false;  // LAME/Xing frame: carries the encoder delay for gapless decoding
};
std::optional<Mp3Info> parseMp3(const std::string& path);

// Samples from `lame --decode` (16-bit mono), or empty when decoding failed.
std::vector<int16_t> decodeMp3Samples(const std::string& path, const std::string& scratchWav);

// FreeType can open the face and map every character of `sample` (UTF-8) to a glyph.
bool fontCovers(const std::string& path, const std::string& sample);

std::string readFile(const std::string& path);

}  // namespace content_check
