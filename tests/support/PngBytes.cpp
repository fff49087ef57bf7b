/*
 * Builds a one-colour RGBA PNG in memory from a recipe, including deliberately odd ones:
 * interlaced, inflating to more than the picture needs, or cut off midway. pngBytes writes the
 * signature and chunks, and takes the compressed pixels from imageData.
 */
#include "tests/support/PngBytes.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tg::test {
namespace {

// Big-endian, as PNG requires: 13 becomes 0, 0, 0, 13.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char* kind, const std::vector<uint8_t>& data, bool whole = true) {
    put32(out, uint32_t(data.size()));
    // Taken after the length is written, because the CRC covers the kind and the data but not the
    // length.
    const size_t start = out.size();
    out.insert(out.end(), kind, kind + 4);
    out.insert(out.end(), data.begin(), data.end());
    if (!whole) return;
    put32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// The filtered rows (filter byte 0) of one pass of `w` x `h` pixels.
void appendRows(std::vector<uint8_t>& raw, int w, int h, Color4B c) {
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < w; ++x) raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
    }
}

std::vector<uint8_t> imageData(const PngRecipe& recipe) {
    std::vector<uint8_t> raw;
    if (!recipe.interlaced) {
        appendRows(raw, recipe.width, recipe.height, recipe.colour);
    } else {
        static const int start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
        static const int step[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
        for (int p = 0; p < 7; ++p) {
            // Rounds up the pixels a pass has in a row. A width of 5 gives (5 - 4 + 7) / 8 = 1 in
            // the second pass; a width of 3 gives 6 / 8 = 0.
            const int w = (recipe.width - start[p][0] + step[p][0] - 1) / step[p][0];
            const int h = (recipe.height - start[p][1] + step[p][1] - 1) / step[p][1];
            // An empty pass must add nothing, not even the filter bytes that appendRows writes for
            // each row.
            if (w > 0 && h > 0) appendRows(raw, w, h, recipe.colour);
        }
    }
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit");
    std::vector<uint8_t> out;
    std::vector<uint8_t> buffer(1 << 16);
    auto pump = [&](const uint8_t* in, size_t size, int flush) {
        z.next_in = const_cast<Bytef*>(in);
        z.avail_in = uInt(size);
        // A full output buffer may mean more is waiting, so deflate runs again until it leaves
        // room and has taken all its input.
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            deflate(&z, flush);
            out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
        } while (z.avail_out == 0 || z.avail_in > 0);
    };
    pump(raw.data(), raw.size(), Z_NO_FLUSH);
    // One block of zeros is reused, so a huge extraInflated costs little memory: 2.5 MiB goes in
    // as 1, 1 and 0.5.
    const std::vector<uint8_t> zeros(1 << 20, 0);
    for (size_t left = recipe.extraInflated; left > 0;) {
        const size_t n = std::min(left, zeros.size());
        pump(zeros.data(), n, Z_NO_FLUSH);
        left -= n;
    }
    pump(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    return out;
}

}  // namespace

std::vector<uint8_t> pngBytes(const PngRecipe& recipe) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, uint32_t(recipe.width));
    put32(header, uint32_t(recipe.height));
    header.insert(header.end(), {8, 6, 0, 0, uint8_t(recipe.interlaced ? 1 : 0)});
    chunk(out, "IHDR", header);
    std::vector<uint8_t> data = imageData(recipe);
    // The length still claims the full data, but only the first bytes follow, with no CRC or IEND.
    // A cut of 0, or one at or past the end, gives the whole file.
    if (recipe.cutCompressedAt > 0 && recipe.cutCompressedAt < data.size()) {
        const uint32_t claimed = uint32_t(data.size());
        data.resize(recipe.cutCompressedAt);
        put32(out, claimed);
        out.insert(out.end(), {'I', 'D', 'A', 'T'});
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
    chunk(out, "IDAT", data);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace tg::test
