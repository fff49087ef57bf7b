#pragma once
// A picture file decoded to straight RGBA (4 bytes a pixel, rows top to bottom) without a
// renderer, so any thread may call it. A PNG is read no further than the rows its header
// promises: image data that inflates to far more than that (a 1 MB file of 64 x 64 pixels
// whose data inflates to 1 GiB) costs what an honest picture of its size costs, and what
// follows the rows (more data, text, the end chunk) is never read. Compressed text and
// colour profiles are skipped unread. A JPEG goes through the image library. Implemented by
// the render backend.
#include <cstdint>
#include <string>
#include <vector>

namespace tg {

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string error;  // why there are no pixels; empty when there are
    bool ok() const { return error.empty() && width > 0 && height > 0; }
};

// Sides beyond this are refused before any pixel is decoded.
inline constexpr int kMaxPictureSide = 8192;

DecodedPicture decodePictureFile(const std::string& path);

}  // namespace tg
