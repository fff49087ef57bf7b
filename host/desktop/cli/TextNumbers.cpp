/*
 * Wraps the number parsers so that a word either converts completely or gives nullopt.
 */
#include "host/desktop/cli/TextNumbers.h"

#include <charconv>
#include <cmath>

#include "engine/base/FloatText.h"

namespace tg::desktop {

std::optional<double> parseFiniteNumber(std::string_view word) {
    // from_chars below takes no leading '+' either, so both functions refuse "+5".
    if (word.empty() || word.front() == '+') return std::nullopt;
    std::optional<double> value = tg::text::parseDouble(word);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<int64_t> parseWholeNumber(std::string_view word) {
    if (word.empty()) return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "12x" stops before the word's end; 9223372036854775808 sets ec as out of range.
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace tg::desktop
