#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/RedactAddress.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Base64.h"

namespace tg {
namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

void ensureCurlGlobal() { static CurlGlobal global; }

// What the worker's callbacks see during one transfer.
struct Transfer {
    std::vector<uint8_t>* body;
    size_t cap;
    bool tooLarge = false;
    const std::atomic<bool>* stopping;
};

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

// The address without credentials, query or fragment: safe to log.
std::string loggableUrl(const std::string& url) { return redactAddresses(url); }

bool hasWebScheme(const std::string& url) {
    auto starts = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

using CurlHeaders = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

void perform(CURL* curl, const HttpRequest& req, const HttpSettings& s, const std::atomic<bool>& stopping,
             HttpResponse& resp) {
    if (!hasWebScheme(req.url)) {
        resp.errorText = "unsupported address (http and https only)";
        return;
    }
    CurlHeaders headers(nullptr, &curl_slist_free_all);
    for (const std::string& h : req.headers) {
        if (h.find_first_of("\r\n") != std::string::npos || h.find(':') == std::string::npos) {
            resp.errorText = "invalid request header";
            return;
        }
        headers.reset(curl_slist_append(headers.release(), h.c_str()));
    }
    headers.reset(curl_slist_append(headers.release(), "Expect:"));  // no 100-continue round trip

    char errorBuffer[CURL_ERROR_SIZE] = {};
    Transfer transfer{&resp.body, s.maxBodyBytes, false, &stopping};
    static const char kEmpty[] = "";

    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(s.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, s.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(s.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, s.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "terraguard");

    const char* data = req.body.empty() ? kEmpty : reinterpret_cast<const char*>(req.body.data());
    auto size = static_cast<curl_off_t>(req.body.size());
    switch (req.method) {
        case HttpMethod::Get: curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Post:
        case HttpMethod::Put:
            // The body always comes from memory, never from the default stdin reader.
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, size);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, data);
            if (req.method == HttpMethod::Put) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpMethod::Delete:
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            if (!req.body.empty()) {
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, size);
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, data);
            }
            break;
    }

    CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &resp.responseCode);
    if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        resp.body.clear();
        resp.errorText = "response too large";
    } else if (rc != CURLE_OK) {
        resp.errorText = errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc);
    } else if (resp.responseCode < 200 || resp.responseCode > 299) {
        resp.errorText = "HTTP " + std::to_string(resp.responseCode);
    } else {
        resp.succeeded = true;
    }
}

}  // namespace

const char* httpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
    }
    return "?";
}

void HttpRequest::setBasicAuth(std::string_view user, std::string_view password) {
    std::string joined;
    joined.reserve(user.size() + 1 + password.size());
    joined.append(user).append(":").append(password);
    setBasicAuth(joined);
}

void HttpRequest::setBasicAuth(std::string_view userColonPassword) {
    headers.push_back("Authorization: Basic " + base64::encode(userColonPassword));
}

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient(MainThreadQueue* queue, HttpSettings settings) : mainQueue_(queue), settings_(std::move(settings)) {
    ensureCurlGlobal();
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setMainThreadQueue(MainThreadQueue* queue) {
    std::lock_guard lock(mutex_);
    mainQueue_ = queue;
}

void HttpClient::setSettings(const HttpSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

HttpSettings HttpClient::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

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

void HttpClient::send(HttpRequest request) {
    const char* refusal = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            refusal = "HTTP client is shut down";
        else if (!mainQueue_)
            refusal = "HTTP client has no main-thread queue";
        else if (!startWorkerLocked())
            refusal = "HTTP client cannot start its network thread";
        else
            queue_.push_back(std::move(request));
    }
    wake_.notify_one();
    if (refusal) {
        log::error("http: %s %s not sent: %s", httpMethodName(request.method), loggableUrl(request.url).c_str(), refusal);
        HttpResponse resp;
        resp.tag = request.tag;
        resp.errorText = refusal;
        if (request.callback) request.callback(resp);
    }
}

void HttpClient::run() {
    CURL* curl = curl_easy_init();
    for (;;) {
        HttpRequest req;
        HttpSettings s;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            req = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            s = settings_;
        }
        HttpResponse resp;
        resp.tag = req.tag;
        if (curl)
            perform(curl, req, s, stopping_, resp);
        else
            resp.errorText = "cannot create a transfer";
        if (!resp.succeeded && !stopping_)
            log::warn("http: %s %s failed: %s", httpMethodName(req.method), loggableUrl(req.url).c_str(),
                      resp.errorText.c_str());
        {
            std::lock_guard lock(mutex_);
            if (!stopping_ && mainQueue_)
                mainQueue_->post([cb = std::move(req.callback), r = std::move(resp)] {
                    if (cb) cb(r);
                });
            busy_ = false;
        }
        idle_.notify_all();
    }
    if (curl) curl_easy_cleanup(curl);
}

bool HttpClient::waitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [&] { return queue_.empty() && !busy_; });
}

void HttpClient::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    idle_.notify_all();
}

}  // namespace tg
