/*
 * Loads libcurl at run time and hands out a table of its functions, or null if the library, one of
 * the functions or its global start-up is unavailable. The work happens on the first curlLibrary()
 * call, and the outcome is kept.
 */
#include "engine/platform/CurlLibrary.h"

#include "engine/base/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace tg {

namespace {

constexpr const char* kWhat = "libcurl (HTTP requests fail)";

const CurlApi* load() {
    // The versioned name of every Linux build since 2006, then the development link.
    void* lib = openSharedLibrary({"libcurl.so.4", "libcurl.so"}, kWhat);
    if (!lib) return nullptr;
    // Static, so the returned pointer stays valid after load() ends.
    static CurlApi api;
#define TG_BIND(name) bindFunction(lib, "curl_" #name, api.name, kWhat)
    // The chain stops at the first function that cannot be bound, and a partly filled table is
    // never handed out.
    const bool bound = TG_BIND(global_init) && TG_BIND(easy_init) && TG_BIND(easy_cleanup) && TG_BIND(easy_reset) &&
                       TG_BIND(easy_setopt) && TG_BIND(easy_getinfo) && TG_BIND(easy_strerror) && TG_BIND(free) &&
                       TG_BIND(multi_init) && TG_BIND(multi_cleanup) && TG_BIND(multi_add_handle) &&
                       TG_BIND(multi_remove_handle) && TG_BIND(multi_perform) && TG_BIND(multi_poll) &&
                       TG_BIND(multi_info_read) && TG_BIND(multi_wakeup) && TG_BIND(slist_append) &&
                       TG_BIND(slist_free_all) && TG_BIND(url) && TG_BIND(url_cleanup) && TG_BIND(url_get) &&
                       TG_BIND(url_set);
#undef TG_BIND
    if (!bound) return nullptr;
    if (const CURLcode rc = api.global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
        log::error("http: libcurl cannot start (code %d); requests fail", int(rc));
        return nullptr;
    }
    return &api;
}

}  // namespace

const CurlApi* curlLibrary() {
    // Initialised once, even with several threads calling; a null result is kept too, so a failed
    // load is not retried.
    static const CurlApi* api = load();
    return api;
}

}  // namespace tg
