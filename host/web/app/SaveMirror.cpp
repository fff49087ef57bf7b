#include "host/web/app/SaveMirror.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/platform/Store.h"

// The copy runs in the browser; its end calls tg_web_write_back_done (PageExports.cpp)
// exactly once, always later, never from inside this call (a refusal can come at once, as
// a throw). A copy the browser never answers (an error thrown inside its callbacks) counts
// as failed after kWriteBackAnswerMs, or no copy would ever start again.
EM_JS(void, tg_start_write_back, (int answerMs), {
    let settled = false;
    const done = function(err) {
        if (settled) return;
        settled = true;
        clearTimeout(watchdog);
        setTimeout(function() {
            Module.ccall("tg_web_write_back_done", null, [ "number", "string" ],
                         [ err ? 0 : 1, err ? String(err.message || err) : "" ]);
        }, 0);
    };
    const watchdog = setTimeout(function() { done(new Error("no answer")); }, answerMs);
    try {
        FS.syncfs(false, done);
    } catch (e) {
        done(e);
    }
});

// Set by pre.js when IndexedDB could not be read before the game started.
EM_JS(int, tg_save_load_error, (char* out, int capacity), {
    if (!Module.tgSaveLoadError) return 0;
    stringToUTF8(String(Module.tgSaveLoadError), out, capacity);
    return 1;
});

namespace tg::web {
namespace {

// A copy of a few hundred kilobytes takes milliseconds; this is for one that never ends.
constexpr int kWriteBackAnswerMs = 10000;

}  // namespace

void SaveMirror::tick() {
    writeBack_.noteCommits(store_.commits());
    startIfDue();
}

void SaveMirror::copyNow() {
    writeBack_.noteCommits(store_.commits());
    writeBack_.requestNow();
    startIfDue();
}

void SaveMirror::done(bool ok, const std::string& error) {
    if (!ok) log::error("host: the save could not be copied to the browser's storage: %s", error.c_str());
    else if (!writeBack_.problem().empty()) log::info("host: the save reaches the browser's storage again");
    writeBack_.finished(ok, error.empty() ? std::string() : "the browser's storage refused it (" + error + ")",
                        emscripten_get_now() / 1000);
    startIfDue();  // what came in meanwhile, or a copy asked for while this one ran
}

std::string SaveMirror::problem() const {
    char loadError[512];
    if (tg_save_load_error(loadError, int(sizeof loadError)))
        return std::string("the browser's storage cannot be read (") + loadError + ")";
    return writeBack_.problem();
}

void SaveMirror::startIfDue() {
    if (!writeBack_.shouldStart(emscripten_get_now() / 1000)) return;
    writeBack_.started();
    log::debug("host: copying the save to the browser's storage (copy %llu)",
               static_cast<unsigned long long>(writeBack_.copiesStarted()));
    tg_start_write_back(kWriteBackAnswerMs);
}

}  // namespace tg::web
