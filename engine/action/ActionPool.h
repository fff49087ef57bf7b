#pragma once
// Memory for actions: every soldier's chain is a handful of small actions made and freed
// each time it runs, so freed action blocks are kept in per-size lists of the thread and
// handed out again instead of going back to malloc. Blocks over kLargest bytes, and
// everything under AddressSanitizer (which should see each free), go to the global heap.
#include <cstddef>

#include "engine/base/Sanitizers.h"

namespace tg::actionpool {

constexpr size_t kLargest = 256;
// Off under AddressSanitizer, whichever compiler built it.
constexpr bool kPooled = !kAddressSanitizer;

void* take(size_t size);
// `size` is the one given to take().
void give(void* block, size_t size) noexcept;

}  // namespace tg::actionpool
