#pragma once
// PNG files made byte by byte, for the picture decoder's tests and benchmarks: an honest
// picture of one colour, and "bombs" whose image data inflates to far more than the rows
// their header promises (1 MB of file, 1 GiB of zeros after the rows).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace tg::test {

struct PngRecipe {
    int width = 64, height = 64;
    Color4B colour{200, 60, 40, 255};
    bool interlaced = false;   // Adam7
    size_t extraInflated = 0;  // zero bytes after the rows, in the same compressed stream
    // The file stops after this many bytes of compressed data (no checksum, no end chunk);
    // 0 keeps it whole.
    size_t cutCompressedAt = 0;
};

std::vector<uint8_t> pngBytes(const PngRecipe& recipe);

}  // namespace tg::test
