/*
 * Keeps a synchronous copy of the save in localStorage for the time when the slower copy to
 * IndexedDB may be cut off. It is written on leaving, read back at the next start, and removed
 * once a later copy has finished or an import replaces the save.
 */
#include "host/web/app/SaveJournal.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/Store.h"

EM_JS(int, tg_journal_write, (const char* text), {
    try {
        localStorage.setItem("terraguard-save-journal", UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;  // storage off or full: IndexedDB's copy is all there is
    }
});

EM_JS(char*, tg_journal_read, (), {
    let text = null;
    try {
        text = localStorage.getItem("terraguard-save-journal");
    } catch (e) {
    }
    if (!text) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, tg_journal_remove, (), {
    try {
        localStorage.removeItem("terraguard-save-journal");
    } catch (e) {
    }
});

namespace tg::web {

bool SaveJournal::restoreInto(Store& store) {
    char* raw = tg_journal_read();
    if (!raw) return false;
    const std::string text = raw;
    std::free(raw);
    std::string error;
    if (!store.importJson(text, error)) {
        log::error("host: the save journal left at the last leaving is unusable (%s); removed", error.c_str());
        // Removed so that the next start does not stumble over the same text.
        tg_journal_remove();
        return false;
    }
    log::info("host: the save left at the last leaving came back from the page's journal");
    return true;
}

void SaveJournal::write(const Store& store, uint64_t copiesStarted) {
    if (!tg_journal_write(store.exportJson().c_str())) {
        log::warn("host: the save journal cannot be written; the copy to IndexedDB is all there is");
        return;
    }
    pending_ = true;
    // Copies up to this number began before the journal was written and may lack its contents.
    mark_ = copiesStarted;
}

void SaveJournal::copied(uint64_t copiesStarted) {
    // With a mark of 4, a finished copy 4 proves nothing; the journal goes only from copy 5 on.
    if (!pending_ || copiesStarted <= mark_) return;
    pending_ = false;
    tg_journal_remove();
}

// Removes the entry even when nothing is pending, as an old journal would overwrite the imported
// save at the next start.
void SaveJournal::drop() {
    pending_ = false;
    tg_journal_remove();
}

}  // namespace tg::web
