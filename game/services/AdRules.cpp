/*
 * Does the engine-free arithmetic and checks behind the ads. The functions keep no state and log
 * nothing: a refusal goes back in the return value, and the caller reports it or moves on.
 */
#include "game/services/AdRules.h"

#include <algorithm>

namespace adrules {

std::string pictureAddress(const std::string& imageUrl) {
    return imageUrl.find(".png") == std::string::npos ? imageUrl + "-hd.png" : imageUrl;
}

// Widened to 64 bits before the multiplication, so a huge minute count cannot overflow. 60 gives
// 3600, and -5 gives 0.
int64_t frequencySeconds(int frequencyMinutes) { return std::max<int64_t>(0, frequencyMinutes) * 60; }

bool isDue(int64_t now, int64_t lastShown, int frequencyMinutes) {
    const int64_t passed = now >= lastShown ? now - lastShown : 0;
    return passed >= frequencySeconds(frequencyMinutes);
}

namespace {

uint32_t bigEndian32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

}  // namespace

std::optional<std::string> pictureRefusal(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() > kMaxPictureBytes)
        return "it is " + std::to_string(bytes.size()) + " bytes, more than " + std::to_string(kMaxPictureBytes);
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return "it is no PNG picture";
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
        return "its PNG header is missing";
    // The size test above guarantees 24 bytes, so reading offsets 16 to 23 stays inside the
    // vector.
    const uint32_t width = bigEndian32(bytes, 16), height = bigEndian32(bytes, 20);
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return "it claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels (at most " +
               std::to_string(kMaxPictureSide) + " a side)";
    return std::nullopt;
}

std::optional<int> slotFromTag(const std::string& tag, int slots) {
    // Two characters at most keep the value at 99 or below. With 10 slots "7" and "07" both give
    // 7, while "10" is refused by the range test at the end.
    if (tag.empty() || tag.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : tag) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value >= slots) return std::nullopt;
    return value;
}

}  // namespace adrules
