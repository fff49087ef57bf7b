#pragma once
// The save written where the browser keeps it at once: when the page is hidden, the whole
// export goes into localStorage (synchronous, a few kilobytes), because the IndexedDB copy
// started at the same moment is asynchronous and a closing tab may cut it off. The next
// start finds the journal newer than IndexedDB and takes it; once IndexedDB holds
// everything written after it, the journal is removed, so a stale one never comes back.
#include <cstdint>
#include <string>

namespace tg {
class Store;
}

namespace tg::web {

class SaveJournal {
public:
    // At start, after the store opened: replaces its entries by a journal left by the last
    // leaving, if any. True when one was taken.
    static bool restoreInto(Store& store);

    // The page is being hidden: keeps the store's export now. `copiesStarted` is the save
    // mirror's count at this moment (every copy started later holds what the journal holds).
    void write(const Store& store, uint64_t copiesStarted);
    // Keeps a journal restored at start until a copy holds it.
    void restoredAtStart() { pending_ = true; mark_ = 0; }
    // A copy to IndexedDB ended well and none is under way; `copiesStarted` as above.
    void copied(uint64_t copiesStarted);
    // Removes it (an import replaces the save).
    void drop();

private:
    bool pending_ = false;
    uint64_t mark_ = 0;
};

}  // namespace tg::web
