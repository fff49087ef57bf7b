#pragma once
// Keeps the page's save folder (in memory, mounted at kSaveFolder) mirrored in IndexedDB:
// a copy after the store commits (coalesced, one at a time: WriteBack.h) and one on demand
// when the page goes hidden. The copy is the browser's FS.syncfs; its end comes back
// through done(). The folder itself is loaded from IndexedDB before main() runs (pre.js).
#include <string>

#include "host/web/page/WriteBack.h"

namespace tg {
class Store;
}

namespace tg::web {

constexpr const char* kSaveFolder = "/save";

class SaveMirror {
public:
    explicit SaveMirror(Store& store) : store_(store) {}

    // Once a frame after the step: starts a copy when the store committed since the last.
    void tick();
    // The page is going away (hidden, or an import about to reload): copy now, whatever
    // is under way (a copy under way is followed by this one as soon as it ends).
    void copyNow();
    // The copy under way ended.
    void done(bool ok, const std::string& error);

    // Why the save is not reaching the browser's storage ("" when it is): the folder could
    // not be loaded, or the last copy failed.
    std::string problem() const;
    bool copying() const { return writeBack_.inFlight(); }
    uint64_t copiesStarted() const { return writeBack_.copiesStarted(); }

private:
    void startIfDue();

    Store& store_;
    WriteBack writeBack_;
};

}  // namespace tg::web
