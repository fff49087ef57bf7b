// The PNG decoder on any bytes after a PNG signature (downloads are PNG only; other formats
// are SDL_image's): a file that decodes gives exactly width x height x 4 bytes within the
// side limit; anything else is an error, never a crash or a hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/tg-fuzz-picture-" + std::to_string(getpid()) + ".png";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) std::fwrite(kSignature, 1, 8, f);
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const tg::DecodedPicture picture = tg::decodePictureFile(path);
    if (picture.ok() && (picture.width > tg::kMaxPictureSide || picture.height > tg::kMaxPictureSide ||
                         picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4))
        __builtin_trap();
    return 0;
}
