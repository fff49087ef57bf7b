/*
 * Carries out HTTP requests one at a time on a worker thread and hands each reply to the main
 * thread. send() queues a request and starts the worker on first use; run() takes the oldest one,
 * copies the settings, lets perform() drive libcurl with the mutex released, then posts the
 * callback to the main-thread queue. The mutex guards the queue, the settings, the busy flag and
 * the multi handle pointer, while the atomic stop flag is also read during a transfer. shutdown()
 * raises that flag, wakes the worker wherever it waits and joins it; later sends are refused.
 */
#include "engine/platform/HttpClient.h"


#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/RedactAddress.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/platform/HttpRules.h"

namespace tg {
namespace {

using http::carriesCredentials;
using http::hasWebScheme;
using http::isLoopbackHost;

// The loaded library; only called once curlLibrary() has answered (send() checks it).
const CurlApi& lib() { return *curlLibrary(); }

// What the worker's callbacks see during one transfer.
struct Transfer {
    std::vector<uint8_t>* body;
    size_t cap;
    // Tells perform() that the cap ended the transfer, since libcurl reports a short write only as
    // a general write error.
    bool tooLarge = false;
    const std::atomic<bool>* stopping;
};

// Called once per received chunk. The cap is tested before the append: with a cap of 10 and 8
// bytes held, a chunk of 2 fits and one of 3 aborts.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body->size() + n > t->cap) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body->insert(t->body->end(), data, data + n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

// Runs one transfer on the worker's multi handle, so shutdown() can wake the wait at once
// instead of waiting for the next progress call (up to a second on a silent server).
CURLcode performWakeable(CURLM* multi, CURL* curl, const std::atomic<bool>& stopping) {
    if (lib().multi_add_handle(multi, curl) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        if (lib().multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        bool done = false;
        int left = 0;
        // The result is copied out before the handle is removed, because the message does not
        // outlive that removal.
        while (CURLMsg* msg = lib().multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl) {
                result = msg->data.result;
                done = true;
            }
        }
        if (done || running == 0) break;
        // A wakeup that arrives between this test and the poll is not lost: libcurl keeps it
        // pending and the poll returns at once.
        if (stopping) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        lib().multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // run() uses the same easy handle for the next request, so it must leave the multi handle on
    // each way out of the loop.
    lib().multi_remove_handle(multi, curl);
    return result;
}

// Parts of an address as libcurl reads it (lower-cased scheme and host); nullopt when it
// cannot be read.
struct AddressParts {
    std::string scheme, host;
};
std::optional<AddressParts> addressParts(const std::string& url) {
    if (!curlLibrary()) return std::nullopt;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(lib().url(), lib().url_cleanup);
    // The flag lets schemes that libcurl cannot transfer still parse; judging the scheme is left
    // to the caller.
    if (!parts || lib().url_set(parts.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    auto part = [&](CURLUPart which) {
        char* text = nullptr;
        std::string out;
        if (lib().url_get(parts.get(), which, &text, 0) == CURLUE_OK && text) out = text;
        lib().free(text);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return out;
    };
    return AddressParts{part(CURLUPART_SCHEME), part(CURLUPART_HOST)};
}

// The address without credentials, query or fragment: safe to log.
std::string loggableUrl(const std::string& url) { return log::outside(redactAddress(url)); }

using CurlHeaders = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// A refusal before the transfer leaves responseCode at 0 and sets errorText; succeeded turns true
// only in the last branch, for a 2xx status.
void perform(CURLM* multi, CURL* curl, const HttpRequest& req, const HttpSettings& s,
             const std::atomic<bool>& stopping, HttpResponse& resp) {
    if (!hasWebScheme(req.url)) {
        resp.errorText = "unsupported address (http and https only)";
        return;
    }
    if (carriesCredentials(req.headers) && !isSafeForCredentials(req.url)) {
        resp.errorText = "credentials refused: the address is neither https nor loopback";
        return;
    }
    CurlHeaders headers(nullptr, lib().slist_free_all);
    for (const std::string& h : req.headers) {
        // A line break would split one entry into several header lines on the wire, so the whole
        // request fails rather than going out altered.
        if (h.find_first_of("\r\n") != std::string::npos || h.find(':') == std::string::npos) {
            resp.errorText = "invalid request header";
            return;
        }
        // release() comes first because append returns the same head for a list that already has
        // entries, and reset() would otherwise free it.
        headers.reset(lib().slist_append(headers.release(), h.c_str()));
    }
    headers.reset(lib().slist_append(headers.release(), "Expect:"));  // no 100-continue round trip

    // libcurl keeps pointers to this buffer, the Transfer, the header list and the request body
    // without copying them, so they must stay alive until performWakeable() returns.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Transfer transfer{&resp.body, s.maxBodyBytes, false, &stopping};
    static const char kEmpty[] = "";

    // Clears the previous request's options; a leftover CUSTOMREQUEST of DELETE would otherwise
    // change the verb of a later GET.
    lib().easy_reset(curl);
    lib().easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    // Keeps libcurl from using signals for its timeouts, which do not suit a process with several
    // threads.
    lib().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    lib().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout.count()));
    lib().easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(s.totalTimeout.count()));
    lib().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // hasWebScheme() saw only the first address, so redirect targets need their own limit.
    lib().easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, s.maxRedirects > 0 ? 1L : 0L);
    lib().easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(s.maxRedirects));
    lib().easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib().easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) lib().easy_setopt(curl, CURLOPT_CAINFO, s.caFile.c_str());
    // Refuses a reply by its declared length; one that declares none is still counted in onBody().
    lib().easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));
    lib().easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    lib().easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    lib().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    lib().easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    lib().easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    lib().easy_setopt(curl, CURLOPT_USERAGENT, "terraguard");

    // An empty vector may give a null pointer, and a null POSTFIELDS makes libcurl turn to its
    // read callback.
    const char* data = req.body.empty() ? kEmpty : reinterpret_cast<const char*>(req.body.data());
    auto size = static_cast<curl_off_t>(req.body.size());
    switch (req.method) {
        case HttpMethod::Get: lib().easy_setopt(curl, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Post:
        case HttpMethod::Put:
            // The body always comes from memory, never from the default stdin reader.
            lib().easy_setopt(curl, CURLOPT_POST, 1L);
            // With the size given, the body may contain zero bytes; otherwise libcurl would
            // measure it as a C string.
            lib().easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, size);
            lib().easy_setopt(curl, CURLOPT_POSTFIELDS, data);
            if (req.method == HttpMethod::Put) lib().easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpMethod::Delete:
            lib().easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            // Setting POSTFIELDS turns the request into one with a body, so a DELETE without one
            // skips it.
            if (!req.body.empty()) {
                lib().easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, size);
                lib().easy_setopt(curl, CURLOPT_POSTFIELDS, data);
            }
            break;
    }

    CURLcode rc = performWakeable(multi, curl, stopping);
    lib().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &resp.responseCode);
    // Tested before the general error so that the cap gets its own text. The partial body is
    // dropped here, whereas a 4xx or 5xx reply keeps its body.
    if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        resp.body.clear();
        resp.errorText = "response too large";
    } else if (rc != CURLE_OK) {
        resp.errorText = errorBuffer[0] ? errorBuffer : lib().easy_strerror(rc);
    } else if (resp.responseCode < 200 || resp.responseCode > 299) {
        resp.errorText = "HTTP " + std::to_string(resp.responseCode);
    } else {
        resp.succeeded = true;
    }
}

}  // namespace

bool isSafeForCredentials(const std::string& url) {
    std::optional<AddressParts> parts = addressParts(url);
    if (!parts) return false;
    return parts->scheme == "https" || (parts->scheme == "http" && isLoopbackHost(parts->host));
}

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient(MainThreadQueue* queue, HttpSettings settings) : mainQueue_(queue), settings_(std::move(settings)) {}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setMainThreadQueue(MainThreadQueue* queue) {
    std::lock_guard lock(mutex_);
    mainQueue_ = queue;
}

// Requests still queued get the new values too, because run() copies the settings when it takes a
// request.
void HttpClient::setSettings(const HttpSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

HttpSettings HttpClient::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

// The caller holds mutex_ and has checked curlLibrary(), which run() relies on from its first
// line.
bool HttpClient::startWorkerLocked() {
    if (worker_.joinable()) return true;
    try {
        worker_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        log::error("http: cannot start the network thread: %s", e.what());
        return false;
    }
    return true;
}

Ticket HttpClient::send(HttpRequest request) {
    auto [ticket, guarded] = Ticket::guard(std::move(request.callback));
    request.callback = std::move(guarded);
    const char* refusal = nullptr;
    {
        // Only the last branch moves the request away; a refused one stays whole for the log line
        // and the callback below.
        std::lock_guard lock(mutex_);
        if (stopping_)
            refusal = "HTTP client is shut down";
        else if (!mainQueue_)
            refusal = "HTTP client has no main-thread queue";
        else if (!curlLibrary())
            refusal = "libcurl cannot be loaded";
        else if (!startWorkerLocked())
            refusal = "HTTP client cannot start its network thread";
        else
            queue_.push_back(std::move(request));
    }
    wake_.notify_one();
    // The mutex is free again here, so the callback may itself call send() without a deadlock.
    if (refusal) {
        log::error("http: %s %s not sent: %s", httpMethodName(request.method), loggableUrl(request.url).c_str(), refusal);
        HttpResponse resp;
        resp.tag = request.tag;
        resp.errorText = refusal;
        request.callback(resp);
    }
    return std::move(ticket);
}

void HttpClient::run() {
    CURL* curl = lib().easy_init();
    CURLM* multi = lib().multi_init();
    {
        // If shutdown() came earlier it found null here, and the loop below then leaves before
        // starting a transfer.
        std::lock_guard lock(mutex_);
        multi_ = multi;
    }
    for (;;) {
        HttpRequest req;
        HttpSettings s;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            req = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop, so waitUntilIdle() cannot see an empty queue and
            // miss this request.
            busy_ = true;
            s = settings_;
        }
        HttpResponse resp;
        resp.tag = req.tag;
        if (curl && multi)
            perform(multi, curl, req, s, stopping_, resp);
        else
            resp.errorText = "cannot create a transfer";
        if (!resp.succeeded && !stopping_)
            log::warn("http: %s %s failed: %s", httpMethodName(req.method), loggableUrl(req.url).c_str(),
                      log::outside(redactAddresses(resp.errorText)).c_str());
        {
            std::lock_guard lock(mutex_);
            // A reply posted before shutdown() but drained after it must not run either.
            if (!stopping_ && mainQueue_)
                mainQueue_->post([open = open_, cb = std::move(req.callback), r = std::move(resp)] {
                    // May run after the client is gone: the lambda owns a share of the flag and
                    // touches no member.
                    if (*open && cb) cb(r);
                });
            busy_ = false;
        }
        idle_.notify_all();
    }
    {
        std::lock_guard lock(mutex_);
        // Cleared under the lock before the cleanup, so shutdown() cannot wake a destroyed handle.
        multi_ = nullptr;
    }
    if (multi) lib().multi_cleanup(multi);
    if (curl) lib().easy_cleanup(curl);
}

// Idle means that replies are posted, not that their callbacks have run.
bool HttpClient::waitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [&] { return queue_.empty() && !busy_; });
}

void HttpClient::shutdown() {
    {
        std::lock_guard lock(mutex_);
        // Changed under the mutex so that the worker cannot miss it between testing its wait
        // condition and going to sleep.
        stopping_ = true;
        *open_ = false;
        queue_.clear();
        // The condition variable does not reach a worker waiting inside multi_poll, so that wait
        // needs its own wakeup.
        if (multi_) lib().multi_wakeup(static_cast<CURLM*>(multi_));
    }
    wake_.notify_all();
    // Joined without the lock, which the worker takes on its way out; a repeated call finds
    // nothing to join.
    if (worker_.joinable()) worker_.join();
    idle_.notify_all();
}

}  // namespace tg
