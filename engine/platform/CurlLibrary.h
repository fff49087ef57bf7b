#pragma once
// libcurl, loaded when the first request is sent rather than when the program starts: it
// brings some thirty libraries (TLS, Kerberos, LDAP, SSH, ...) whose loading and symbol
// binding cost every run, and a run with no server set sends nothing. Only HttpClient
// uses it. Loaded once, initialised once (curl_global_init), never unloaded.
#include <curl/curl.h>

namespace tg {

struct CurlApi {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_reset) easy_reset;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_free) free;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_url) url;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_set) url_set;
};

// Loads libcurl on the first call (thread-safe); null, logged once, when it cannot be
// loaded, lacks a function or cannot start: every request then fails with that reason.
const CurlApi* curlLibrary();

}  // namespace tg
