// Text from outside as the log shows it: whatever the bytes, the result holds no control
// character, no C1 control and no broken UTF-8, and stays within its bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t most = size > 0 ? data[0] : 0;
    const std::string shown = tg::log::outside(text, most);
    if (!tg::utf8::isValid(shown)) __builtin_trap();
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto c = static_cast<unsigned char>(shown[i]);
        if (c < 0x20 || c == 0x7F) __builtin_trap();
        if (c == 0xC2 && i + 1 < shown.size() && static_cast<unsigned char>(shown[i + 1]) <= 0x9F) __builtin_trap();
    }
    // Each byte shows as at most 6 ("\u0085" for two), plus the length note.
    if (shown.size() > most * 6 + 40) __builtin_trap();
    return 0;
}
