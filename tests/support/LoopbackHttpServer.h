#pragma once
// A small real HTTP/1.1 server on 127.0.0.1 (ephemeral port) in its own thread, with
// scriptable replies. It records every request it receives. One request per connection;
// each connection is closed when its reply is sent.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tg::test {

class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;                         // path and query as sent
        std::map<std::string, std::string> headers;  // names lower-cased
        std::vector<uint8_t> body;
        std::string header(const std::string& lowerName) const {
            auto it = headers.find(lowerName);
            return it == headers.end() ? "" : it->second;
        }
        std::string bodyText() const { return {body.begin(), body.end()}; }
    };
    struct Reply {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::vector<uint8_t> body;
        std::string raw;          // when set, sent as-is instead of a formed reply
        bool neverAnswer = false;  // hold the connection open until the server stops
        std::chrono::milliseconds delay{0};  // wait this long before answering (cut short by stop())
        static Reply text(int status, const std::string& body);
        static Reply bytes(std::vector<uint8_t> body, const std::string& contentType);
    };
    using Handler = std::function<Reply(const Request&)>;

    LoopbackHttpServer();  // starts listening; replies 200 "ok" until a handler is set
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void setHandler(Handler handler);
    uint16_t port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    std::vector<Request> requests() const;
    void clearRequests();  // long runs (benchmarks) keep the record short
    void stop();

    // A local port with nothing listening (for refused connections).
    static uint16_t closedPort();

private:
    struct Connection {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<Request> requests_;
    std::vector<Connection> connections_;  // finished ones are joined as new ones arrive
    std::thread acceptor_;
};

}  // namespace tg::test
