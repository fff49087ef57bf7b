// The picture decoder on any bytes: a file that decodes gives exactly width x height x 4
// bytes within the side limit; anything else is an error, never a crash or a hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/tg-fuzz-picture-" + std::to_string(getpid()) + ".png";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const tg::DecodedPicture picture = tg::decodePictureFile(path);
    if (picture.ok() && (picture.width > tg::kMaxPictureSide || picture.height > tg::kMaxPictureSide ||
                         picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4))
        __builtin_trap();
    return 0;
}
