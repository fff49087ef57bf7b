#pragma once
// The advertisement rules that need no engine: addresses, frequencies, the weighted banner
// choice and the checks a downloaded picture must pass. Pure functions.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace adrules {

// A downloaded ad picture larger than this is refused before it is written.
inline constexpr size_t kMaxPictureBytes = 2u << 20;
// Either side larger than this is refused before it is decoded (a small file can claim a
// huge picture).
inline constexpr uint32_t kMaxPictureSide = 2048;

// The address fetched for a picture: "-hd.png" appended unless ".png" occurs in it.
std::string pictureAddress(const std::string& imageUrl);

// A frequency in minutes as seconds, in 64 bits; a negative frequency counts as 0.
int64_t frequencySeconds(int frequencyMinutes);

// True once `frequencyMinutes` have passed since `lastShown` (seconds since the epoch).
// A clock set back before `lastShown` counts as no time passed.
bool isDue(int64_t now, int64_t lastShown, int frequencyMinutes);

// The slot chosen by `r` (any non-negative draw) among the slots that are `present`,
// each counting with its weight; weights of 0 or less never count. Slot 0 when the walk
// ends without a choice; nullopt when no present slot has a positive weight.
template <size_t N>
std::optional<int> chooseBanner(const std::array<bool, N>& present, const std::array<int, N>& weights, int64_t r) {
    int64_t sum = 0;
    for (size_t i = 0; i < N; ++i)
        if (present[i] && weights[i] > 0) sum += weights[i];
    if (sum <= 0) return std::nullopt;
    r %= sum;
    for (size_t i = 0; i < N; ++i) {
        if (!present[i] || weights[i] <= 0) continue;
        if (r < weights[i]) return int(i);
        r -= weights[i];
    }
    return 0;
}

// Why the bytes are no picture that may be kept, or nullopt when they may: too large,
// no PNG signature, no header chunk, a zero or oversized side.
std::optional<std::string> pictureRefusal(const std::vector<uint8_t>& bytes);

// The icon slot a download tag names: exactly one or two decimal digits within 0..slots-1.
std::optional<int> slotFromTag(const std::string& tag, int slots);

}  // namespace adrules
