// Freed actions go back to the pool for the next action of their size, except under
// AddressSanitizer, which must see every free to catch an action used after it is gone.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/action/ActionPool.h"
#include "engine/action/Actions.h"

using namespace tg;

namespace {

// Where a delay lived, once nothing holds it any more.
const void* freedDelay() {
    RefPtr<DelayTime> delay = DelayTime::create(1);
    return delay.get();
}

TEST(ActionPool, AFreedActionIsReusedUnlessAddressSanitizerWatches) {
    const void* freed = freedDelay();
    if constexpr (actionpool::kPooled) {
        // The next action of the same size takes the same block.
        RefPtr<DelayTime> next = DelayTime::create(2);
        EXPECT_EQ(static_cast<const void*>(next.get()), freed);
    } else {
        // The block went back to the heap, where the sanitizer reports any touch of it.
        EXPECT_DEATH((void)*static_cast<const volatile uint8_t*>(freed), "heap-use-after-free");
    }
}

// Sizes share a block by 16-byte class: a block never serves a larger size than its class.
TEST(ActionPool, BlocksServeTheirSizeClass) {
    if constexpr (!actionpool::kPooled) GTEST_SKIP() << "no pool under AddressSanitizer";
    struct Case {
        size_t freedSize, askedSize;
        bool sameBlock;
    };
    for (const Case c : {Case{32, 17, true}, Case{17, 32, true}, Case{32, 33, false}, Case{48, 16, false}}) {
        SCOPED_TRACE(testing::Message() << c.freedSize << " then " << c.askedSize);
        void* block = actionpool::take(c.freedSize);
        actionpool::give(block, c.freedSize);
        void* again = actionpool::take(c.askedSize);
        EXPECT_EQ(again == block, c.sameBlock);
        actionpool::give(again, c.askedSize);
    }
}

}  // namespace
