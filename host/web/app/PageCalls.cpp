/*
 * Carries calls from C++ to the browser page and their answers back. Small JavaScript bodies do
 * the work, and the C++ functions below wrap them, picking a value by number and turning returned
 * memory into std::string. Page hooks get their argument as JSON text, and visibility changes come
 * back through the exported tg_web_visibility.
 */
#include "host/web/app/PageCalls.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/platform/Json.h"

// A string handed from JavaScript: malloc'd by the page, freed here.
EM_JS(char*, tg_page_text, (int which), {
    let text = "";
    if (which == 0) text = location.search;
    else if (which == 1) text = (navigator.languages || [navigator.language || ""]).join(",");
    else if (which == 2) text = navigator.userAgent;
    else if (which == 3) {
        // A throwaway canvas, because asking the game's own canvas for a context would fix its
        // context type before the renderer is made.
        const gl = document.createElement("canvas").getContext("webgl");
        if (gl) {
            const info = gl.getExtension("WEBGL_debug_renderer_info");
            // The last fallback keeps the text non-empty, since an empty answer means there is no
            // WebGL.
            text = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "webgl");
            // Browsers limit the number of live contexts, so this one is given up at once.
            const lose = gl.getExtension("WEBGL_lose_context");
            if (lose) lose.loseContext();
        }
    }
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(double, tg_page_number, (int which), {
    if (which == 0) return window.innerWidth;
    if (which == 1) return window.innerHeight;
    return window.devicePixelRatio || 1;
});

// Leaving may report hidden twice; pageVisibility ignores a state it already has.
EM_JS(void, tg_page_listen, (), {
    const tell = function(hidden) { Module.ccall("tg_web_visibility", null, [ "number" ], [ hidden ? 1 : 0 ]); };
    document.addEventListener("visibilitychange", function() { tell(document.visibilityState === "hidden"); });
    // Safari on a phone may skip visibilitychange on the way out.
    window.addEventListener("pagehide", function() { tell(true); });
    window.addEventListener("pageshow", function(e) { if (e.persisted) tell(false); });
});

// A hook the page does not define is skipped silently.
EM_JS(void, tg_page_hook, (const char* name, const char* json), {
    const hook = Module[UTF8ToString(name)];
    if (typeof hook === "function") hook(JSON.parse(UTF8ToString(json)));
});

namespace tg::web::page {
namespace {

// Copies the text before freeing the page's buffer.
std::string text(int which) {
    char* raw = tg_page_text(which);
    std::string out = raw ? raw : "";
    std::free(raw);
    return out;
}

}  // namespace

std::string query() { return text(0); }
std::string languages() { return text(1); }
std::string userAgent() { return text(2); }
std::string webglRenderer() { return text(3); }

WindowSize windowSize() {
    WindowSize w;
    w.cssWidth = tg_page_number(0);
    w.cssHeight = tg_page_number(1);
    w.pixelRatio = tg_page_number(2);
    return w;
}

void listenToThePage() { tg_page_listen(); }
void firstFrameDrawn() { tg_page_hook("tgFirstFrame", "null"); }

void showNotices(const std::vector<std::string>& notices) {
    if (notices.empty()) return;
    Json list = Json::array();
    for (const std::string& n : notices) list.push_back(n);
    tg_page_hook("tgShowNotices", list.dump().c_str());
}

void reload(bool saved) { tg_page_hook("tgReload", saved ? "true" : "false"); }

}  // namespace tg::web::page
