#include "engine/action/ActionPool.h"

#include <new>

namespace tg::actionpool {
namespace {

constexpr size_t kGrain = 16;
constexpr size_t kClasses = kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// The thread's lists; freed with the thread. Actions freed later than that (static
// clean-up at exit) go to the heap.
struct Lists {
    FreeBlock* heads[kClasses] = {};
    ~Lists();
};
thread_local bool listsGone = false;
thread_local Lists lists;

Lists::~Lists() {
    listsGone = true;
    for (FreeBlock*& head : heads)
        while (head) {
            FreeBlock* next = head->next;
            ::operator delete(head);
            head = next;
        }
}

size_t classOf(size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* take(size_t size) {
    if (!kPooled || size == 0 || size > kLargest || listsGone) return ::operator new(size);
    const size_t c = classOf(size);
    if (FreeBlock* block = lists.heads[c]) {
        lists.heads[c] = block->next;
        return block;
    }
    // Whole class size: the block may serve any action of its class later.
    return ::operator new((c + 1) * kGrain);
}

void give(void* block, size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size == 0 || size > kLargest || listsGone) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    const size_t c = classOf(size);
    free->next = lists.heads[c];
    lists.heads[c] = free;
}

}  // namespace tg::actionpool
