#pragma once
// Replaces the global operator new/delete with ones that count allocations, so a benchmark
// can report what a frame allocates. Include it in exactly one source file of a program:
// it defines the replacement operators (which may not be inline).
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> allocationCounter{0};
// Heap allocations made by the whole process so far.
inline long allocationCount() { return allocationCounter.load(); }
}  // namespace bench

// GCC pairs the inlined replacement new/delete with malloc/free and warns wrongly.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    ++bench::allocationCounter;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
