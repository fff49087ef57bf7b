#pragma once
// A picture's size from the first bytes of its file, without decoding it: the PNG IHDR
// chunk, or a JPEG's frame header (the markers before it skipped). Layout needs only the
// size, so pictures can be decoded when they are first drawn. Anything else (another
// format, a header that does not parse) is `Unknown`: the caller decodes the file at once
// and reports what is wrong with it then.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tg::sdl {

struct PictureHeader {
    enum class Result { Size, NeedMore, Unknown };
    Result result = Result::Unknown;
    int width = 0, height = 0;
};

// From the file's first `size` bytes; NeedMore when the answer lies further on.
PictureHeader parsePictureHeader(const uint8_t* bytes, size_t size);

// Reads as much of the file as the header needs (a JPEG's frame header may sit behind
// tens of kilobytes of metadata). Size or Unknown; a file that cannot be read is Unknown.
PictureHeader readPictureHeader(const std::string& path);

}  // namespace tg::sdl
