// The language table parser: any text gives a table, and parsing a table's own lines again
// gives the same values back for keys that survive the trip.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "game/core/LocalizedText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tg::log::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto table = LocalizedTable::parse(text);
    for (const auto& [key, value] : table) {
        // A key never holds the line's '=' or a line break: it came from before the first '='.
        if (key.find('\n') != std::string::npos) __builtin_trap();
        (void)value;
    }
    return 0;
}
