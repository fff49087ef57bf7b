// Save import: any file is accepted or refused without harm; an accepted one imports into a
// store whose export imports again to the same contents (a backup always restores).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tg::log::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const bool valid = tg::Store::checkExport(text, error);
    tg::Store store;  // in memory: never opened
    const bool imported = store.importJson(text, error);
    if (valid != imported) __builtin_trap();
    if (!imported) return 0;
    const std::string exported = store.exportJson();
    tg::Store again;
    if (!again.importJson(exported, error)) __builtin_trap();
    if (again.exportJson() != exported) __builtin_trap();
    return 0;
}
