#pragma once
// HTTP exchanges on one network thread (libcurl; in the browser build, the page's fetch).
// send() returns at once with a ticket; the reply callback runs on the main thread when the
// MainThreadQueue is drained (Director::step), only while the ticket lives. A failure is a reply with succeeded=false,
// the status code (0 if none) and an error text: never an exception, never a hang. Headers and credentials are never logged, and a request carrying
// an Authorization header goes only to an https or a loopback address (else it fails with
// "credentials refused ...").
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/base/Ticket.h"

namespace tg {

class MainThreadQueue;

enum class HttpMethod { Get, Post, Put, Delete };
const char* httpMethodName(HttpMethod method);

// True for an https address, or a plain http one whose host is loopback (localhost,
// 127.0.0.0/8, [::1]): the only places Basic credentials may travel.
bool isSafeForCredentials(const std::string& url);

struct HttpResponse {
    // True only when the exchange completed with a 2xx status. A 4xx/5xx reply has
    // succeeded=false, its code in responseCode, its body in body and "HTTP <code>" as errorText.
    bool succeeded = false;
    long responseCode = 0;  // 0 when no status line was received
    std::vector<uint8_t> body;
    std::string errorText;
    std::string tag;

    std::string bodyText() const { return {body.begin(), body.end()}; }
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;                   // http:// or https:// only
    std::vector<std::string> headers;  // "Name: value"; a header with CR or LF fails the request
    std::vector<uint8_t> body;
    std::string tag;
    std::function<void(const HttpResponse&)> callback;

    void setBody(std::string_view text) { body.assign(text.begin(), text.end()); }
    // Adds "Authorization: Basic <base64(user:password)>".
    void setBasicAuth(std::string_view user, std::string_view password);
    // Same, from the "user:password" form the game's settings hold.
    void setBasicAuth(std::string_view userColonPassword);
};

struct HttpSettings {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    size_t maxBodyBytes = 8u << 20;  // a larger reply fails with "response too large"
    int maxRedirects = 5;
    // TLS peer and host verification is always on; this only adds a CA bundle file.
    std::string caFile;
};

class HttpClient {
public:
    // The process-wide client. The host wires its queue once:
    //   HttpClient::getInstance().setMainThreadQueue(Director::getInstance()->getMainThreadQueue());
    // and calls shutdown() before the Director goes away.
    static HttpClient& getInstance();

    explicit HttpClient(MainThreadQueue* queue = nullptr, HttpSettings settings = {});
    // Joins the worker (see shutdown()).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Where replies are posted; null stops posting.
    void setMainThreadQueue(MainThreadQueue* queue);
    void setSettings(const HttpSettings& settings);  // applies to requests started afterwards
    HttpSettings settings() const;

    // Queues the request. The reply reaches the callback only while the returned ticket (or
    // the one it was moved to) lives: the caller keeps it as long as it wants the answer, and
    // dropping it discards the reply. With no queue set (or after shutdown) the callback runs
    // at once, inside send(), with a failure reply, so a caller never waits for a reply that
    // cannot come; the ticket returned then is spent.
    [[nodiscard]] Ticket send(HttpRequest request);

    // Waits until every request sent so far has its reply posted; false on timeout. (A page
    // cannot wait: in the browser build it answers at once whether every reply is in.)
    bool waitUntilIdle(std::chrono::milliseconds timeout);
    // Stops the worker: the transfer under way is aborted at once, queued requests are
    // dropped, and none of their callbacks run, not even replies already posted to the queue
    // (the game is closing; the queue may be going away too).
    // Idempotent. Call before the MainThreadQueue is destroyed.
    void shutdown();

private:
    void run();
    bool startWorkerLocked();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<HttpRequest> queue_;
    bool busy_ = false;
    std::atomic<bool> stopping_{false};
    MainThreadQueue* mainQueue_ = nullptr;
    void* multi_ = nullptr;  // the worker's transfer handle, woken by shutdown()
    std::shared_ptr<std::atomic<bool>> open_ = std::make_shared<std::atomic<bool>>(true);
    HttpSettings settings_;
    std::thread worker_;
    size_t inFlight_ = 0;  // the browser back end's fetches under way
};

}  // namespace tg
