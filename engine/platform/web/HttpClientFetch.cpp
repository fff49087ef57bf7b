// The HTTP client in a page: the browser's fetch (emscripten_fetch) in place of libcurl and
// its worker thread. Requests run side by side in the browser; each reply is posted to the
// main-thread queue so it runs inside the frame, as on the desktop. The same refusals apply
// (web addresses only, credentials only to https or loopback, no header with a line break)
// and the same settings: the total time-out and the body cap. The browser follows
// redirects itself and has no separate connect time-out.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRules.h"
#include "engine/platform/RedactAddress.h"

// "<scheme> <host>" of an address as the browser reads it (lower case, "http:" style
// scheme without the colon); 0 when the browser cannot read it.
EM_JS(int, tg_address_parts, (const char* url, char* out, int capacity), {
    try {
        const u = new URL(UTF8ToString(url));
        stringToUTF8(u.protocol.slice(0, -1) + " " + u.hostname, out, capacity);
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace tg {
namespace {

// Everything one fetch needs until its reply, owned by the fetch's user data.
struct Pending {
    size_t* inFlight;  // the client's count
    std::shared_ptr<std::atomic<bool>> open;
    MainThreadQueue* queue;
    std::function<void(const HttpResponse&)> callback;
    std::string tag;
    HttpMethod method;
    std::string loggableUrl;
    size_t cap;
    std::vector<std::string> headerTexts;  // name, value, name, value, ...
    std::vector<const char*> headerPointers;
    std::vector<uint8_t> body;
};

// Splits "Name: value" into its two parts; false for a header the desktop refuses too.
bool splitHeader(const std::string& header, std::string& name, std::string& value) {
    if (header.find_first_of("\r\n") != std::string::npos) return false;
    const size_t colon = header.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    name = header.substr(0, colon);
    size_t start = colon + 1;
    while (start < header.size() && (header[start] == ' ' || header[start] == '\t')) ++start;
    value = header.substr(start);
    return true;
}

}  // namespace

bool isSafeForCredentials(const std::string& url) {
    char parts[2048];
    if (!tg_address_parts(url.c_str(), parts, int(sizeof parts))) return false;
    std::string text(parts);
    const size_t space = text.find(' ');
    if (space == std::string::npos) return false;
    const std::string scheme = text.substr(0, space), host = text.substr(space + 1);
    return scheme == "https" || (scheme == "http" && http::isLoopbackHost(host));
}

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient(MainThreadQueue* queue, HttpSettings settings) : mainQueue_(queue), settings_(std::move(settings)) {}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setMainThreadQueue(MainThreadQueue* queue) { mainQueue_ = queue; }
void HttpClient::setSettings(const HttpSettings& settings) { settings_ = settings; }
HttpSettings HttpClient::settings() const { return settings_; }

// Not used in a page: the browser runs the transfers, and the worker's state stays empty.
void HttpClient::run() {
    busy_ = false;
    multi_ = nullptr;
}
bool HttpClient::startWorkerLocked() { return true; }

namespace {

void finish(emscripten_fetch_t* fetch, bool fromSuccess) {
    std::unique_ptr<Pending> p(static_cast<Pending*>(fetch->userData));
    HttpResponse resp;
    resp.tag = p->tag;
    resp.responseCode = fetch->status;
    const size_t bytes = size_t(fetch->numBytes);
    if (bytes > p->cap) {
        resp.errorText = "response too large";
    } else {
        if (fetch->data && bytes > 0) resp.body.assign(fetch->data, fetch->data + bytes);
        if (fetch->status == 0) resp.errorText = "no reply (network down, refused by the server's CORS headers, or timed out)";
        else if (!fromSuccess || fetch->status < 200 || fetch->status > 299)
            resp.errorText = "HTTP " + std::to_string(fetch->status);
        else resp.succeeded = true;
    }
    emscripten_fetch_close(fetch);
    if (!*p->open) return;  // shut down meanwhile: the game is closing
    --*p->inFlight;
    if (!resp.succeeded)
        log::warn("http: %s %s failed: %s", httpMethodName(p->method), p->loggableUrl.c_str(), resp.errorText.c_str());
    if (p->queue)
        p->queue->post([open = p->open, cb = std::move(p->callback), r = std::move(resp)] {
            if (*open && cb) cb(r);
        });
}

void onSuccess(emscripten_fetch_t* fetch) { finish(fetch, true); }
void onError(emscripten_fetch_t* fetch) { finish(fetch, false); }

}  // namespace

Ticket HttpClient::send(HttpRequest request) {
    auto [ticket, guarded] = Ticket::guard(std::move(request.callback));
    request.callback = std::move(guarded);
    std::string refusal;
    if (stopping_) refusal = "HTTP client is shut down";
    else if (!mainQueue_) refusal = "HTTP client has no main-thread queue";
    else if (!http::hasWebScheme(request.url)) refusal = "unsupported address (http and https only)";
    else if (http::carriesCredentials(request.headers) && !isSafeForCredentials(request.url))
        refusal = "credentials refused: the address is neither https nor loopback";

    auto p = std::make_unique<Pending>();
    if (refusal.empty()) {
        for (const std::string& h : request.headers) {
            std::string name, value;
            if (!splitHeader(h, name, value)) {
                refusal = "invalid request header";
                break;
            }
            p->headerTexts.push_back(std::move(name));
            p->headerTexts.push_back(std::move(value));
        }
    }
    if (!refusal.empty()) {
        log::error("http: %s %s not sent: %s", httpMethodName(request.method), redactAddresses(request.url).c_str(),
                   refusal.c_str());
        HttpResponse resp;
        resp.tag = request.tag;
        resp.errorText = refusal;
        request.callback(resp);
        return std::move(ticket);
    }
    for (const std::string& t : p->headerTexts) p->headerPointers.push_back(t.c_str());
    p->headerPointers.push_back(nullptr);
    p->inFlight = &inFlight_;
    p->open = open_;
    p->queue = mainQueue_;
    p->callback = std::move(request.callback);
    p->tag = request.tag;
    p->method = request.method;
    p->loggableUrl = redactAddresses(request.url);
    p->cap = settings_.maxBodyBytes;
    p->body = std::move(request.body);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, httpMethodName(request.method), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(std::max<long long>(1, settings_.totalTimeout.count()));
    attr.requestHeaders = p->headerPointers.data();
    if (!p->body.empty()) {
        attr.requestData = reinterpret_cast<const char*>(p->body.data());
        attr.requestDataSize = p->body.size();
    }
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.userData = p.get();
    ++inFlight_;
    Pending* owned = p.release();  // the reply's handler takes it back
    if (!emscripten_fetch(&attr, request.url.c_str())) {
        std::unique_ptr<Pending> back(owned);
        --inFlight_;
        HttpResponse resp;
        resp.tag = back->tag;
        resp.errorText = "the browser refused the request";
        back->callback(resp);
    }
    return std::move(ticket);
}

bool HttpClient::waitUntilIdle(std::chrono::milliseconds) { return inFlight_ == 0; }

void HttpClient::shutdown() {
    stopping_ = true;
    *open_ = false;
    inFlight_ = 0;
}

}  // namespace tg
