// The stored-number parse (int64 text): never undefined, saturates instead of wrapping, and
// agrees with a wide reference for every text of the form [blanks][sign]digits[rest]. The
// store's own conversions between its types are driven by the same bytes: as text, and as
// the bit pattern of a float (every float, NaN and infinities included, read as an int).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/Store.h"
#include "game/core/DataManager.h"

namespace {

int64_t reference(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    __int128 v = 0;
    const __int128 cap = __int128(std::numeric_limits<int64_t>::max()) + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > cap) v = cap;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (v < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tg::log::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int64_t parsed = parseInt64Text(text);
    if (parsed != reference(text)) __builtin_trap();
    if (parseInt64Text(int64Text(parsed)) != parsed) __builtin_trap();  // what is saved reads back

    tg::Store store;  // in memory: never opened
    store.setStringForKey("T", text);
    (void)store.getIntegerForKey("T", -1);
    (void)store.getFloatForKey("T", -1);
    (void)store.getBoolForKey("T", false);
    if (size >= sizeof(float)) {
        float f;
        std::memcpy(&f, data, sizeof f);
        store.setFloatForKey("F", f);  // a non-finite one is refused
        (void)store.getIntegerForKey("F", -1);
        (void)store.getStringForKey("F");
    }
    return 0;
}
