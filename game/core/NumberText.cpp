#include "game/core/NumberText.h"

std::string GetStringByScore(int64_t value) {
    // The magnitude as unsigned, so the int64 minimum has one too.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);

    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) text += '-';
    const size_t head = (digits.size() - 1) % 3 + 1;  // digits before the first ","
    text.append(digits, 0, head);
    for (size_t i = head; i < digits.size(); i += 3) {
        text += ',';
        text.append(digits, i, 3);
    }
    return text;
}
