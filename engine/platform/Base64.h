#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tg::base64 {

std::string encode(std::span<const uint8_t> bytes);
std::string encode(std::string_view text);
// Nullopt for text that is not padded Base64 (whitespace is not accepted).
std::optional<std::vector<uint8_t>> decode(std::string_view text);

}  // namespace tg::base64
