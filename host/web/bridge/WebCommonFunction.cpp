#include "host/web/bridge/WebCommonFunction.h"

#include <emscripten.h>

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/RedactAddress.h"

EM_JS(void, tg_open_in_new_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

namespace tg::web {

void WebCommonFunction::OpenURL(const char* url, bool) {
    const std::string address = url ? url : "";
    if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) {
        log::warn("bridge: not opening %s (http and https addresses only)", redactAddresses(address).c_str());
        return;
    }
    log::info("bridge: opening %s in a new tab", redactAddresses(address).c_str());
    tg_open_in_new_tab(address.c_str());
}

int WebCommonFunction::getCurrentTime() { return static_cast<int32_t>(static_cast<uint32_t>(tg::clock::now())); }

void WebCommonFunction::showNotification(const char* text, int delaySeconds, bool) {
    notices_.schedule(text ? text : "", delaySeconds, tg::clock::nowSeconds());
}

}  // namespace tg::web
