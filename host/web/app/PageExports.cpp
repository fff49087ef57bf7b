// The functions the page calls (index.html's window.terraguard, pre.js, PageCalls.cpp).
#include <emscripten.h>

#include <string>

#include "host/web/app/PageGame.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void tg_web_visibility(int hidden) { tg::web::pageVisibility(hidden != 0); }

EMSCRIPTEN_KEEPALIVE void tg_web_write_back_done(int ok, const char* error) {
    tg::web::pageWriteBackDone(ok != 0, error ? error : "");
}

// The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tg_web_export_save() {
    static std::string text;
    text = tg::web::pageExportSave();
    return text.c_str();
}

// "" when imported (the page reloads once the save is stored), else why not.
EMSCRIPTEN_KEEPALIVE const char* tg_web_import_save(const char* json) {
    static std::string error;
    error.clear();
    if (!tg::web::pageImportSave(json ? json : "", error) && error.empty()) error = "refused";
    return error.c_str();
}

EMSCRIPTEN_KEEPALIVE int tg_web_advance_clock(double seconds) { return tg::web::pageAdvanceClock(seconds) ? 1 : 0; }

}  // extern "C"
