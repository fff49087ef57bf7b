#include "engine/backend/sdl/PictureHeader.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace tg::sdl {

namespace {

using Result = PictureHeader::Result;

// Larger dimensions are refused by every decoder we use; such a file is decoded at once
// so its error shows where it is loaded.
constexpr uint32_t kMaxSide = 1u << 16;
// A JPEG frame header further in than this is not looked for.
constexpr size_t kMaxHeaderBytes = 1u << 20;

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }

PictureHeader sized(uint32_t w, uint32_t h) {
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return {};
    return {Result::Size, int(w), int(h)};
}

PictureHeader png(const uint8_t* b, size_t n) {
    // signature, then the first chunk: length 13, "IHDR", width, height
    if (n < 24) return {Result::NeedMore};
    if (be32(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0) return {};
    return sized(be32(b + 16), be32(b + 20));
}

// Start-of-frame markers: C0..CF but DHT (C4), JPG (C8) and DAC (CC).
bool isFrameHeader(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }
// Markers without a length field.
bool standsAlone(uint8_t m) { return m == 0x01 || (m >= 0xD0 && m <= 0xD8); }

PictureHeader jpeg(const uint8_t* b, size_t n) {
    size_t pos = 2;
    while (true) {
        if (pos >= n) return {Result::NeedMore};
        if (b[pos] != 0xFF) return {};
        while (pos < n && b[pos] == 0xFF) ++pos;  // fill bytes
        if (pos >= n) return {Result::NeedMore};
        const uint8_t marker = b[pos++];
        if (standsAlone(marker)) continue;
        if (marker == 0xD9 || marker == 0xDA || marker == 0x00) return {};  // image data before any frame
        if (pos + 2 > n) return {Result::NeedMore};
        const size_t length = be16(b + pos);
        if (length < 2) return {};
        if (isFrameHeader(marker)) {
            // length, precision, height, width
            if (length < 8) return {};
            if (pos + 7 > n) return {Result::NeedMore};
            return sized(be16(b + pos + 5), be16(b + pos + 3));
        }
        pos += length;
    }
}

}  // namespace

PictureHeader parsePictureHeader(const uint8_t* bytes, size_t size) {
    const size_t pngPrefix = std::min(size, sizeof kPngSignature);
    if (size > 0 && std::memcmp(bytes, kPngSignature, pngPrefix) == 0)
        return size < sizeof kPngSignature ? PictureHeader{Result::NeedMore} : png(bytes, size);
    if (size < 2) return size == 1 && bytes[0] == 0xFF ? PictureHeader{Result::NeedMore} : PictureHeader{};
    if (bytes[0] == 0xFF && bytes[1] == 0xD8) return jpeg(bytes, size);
    return {};
}

PictureHeader readPictureHeader(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::vector<uint8_t> bytes;
    PictureHeader header{Result::NeedMore};
    for (size_t want = 512; header.result == Result::NeedMore; want *= 4) {
        if (want > kMaxHeaderBytes) {
            header = {};
            break;
        }
        const size_t had = bytes.size();
        bytes.resize(want);
        const size_t got = std::fread(bytes.data() + had, 1, want - had, f);
        bytes.resize(had + got);
        header = parsePictureHeader(bytes.data(), bytes.size());
        if (header.result == Result::NeedMore && got < want - had) header = {};  // the file ended first
    }
    std::fclose(f);
    return header;
}

}  // namespace tg::sdl
