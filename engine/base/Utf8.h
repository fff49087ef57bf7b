#pragma once
// UTF-8 checks for text from outside: well-formed sequences only (no overlong forms, no
// surrogates, nothing past U+10FFFF).
#include <cstddef>
#include <string>
#include <string_view>

namespace tg::utf8 {

// Length of the well-formed sequence starting at text[i], 0 when none starts there.
size_t sequenceLength(std::string_view text, size_t i);
bool isValid(std::string_view text);
// The text with every byte that starts no well-formed sequence written as "\xHH" (upper-case
// hex); valid text comes back unchanged.
std::string escapeInvalid(std::string_view text);

}  // namespace tg::utf8
