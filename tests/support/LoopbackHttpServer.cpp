/*
 * Serves scripted HTTP replies to tests over real loopback sockets. The constructor binds, listens
 * and starts an accepting thread, which gives each connection a thread of its own. That thread
 * reads one request, records it, asks the handler for a reply and sends it. The handler, the
 * request record and the connection list share one mutex, while an atomic stop flag is checked in
 * the waiting loops so that they end soon after stop().
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace tg::test {
namespace {

std::string lower(std::string s) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// send() may take only part of the buffer, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a write to a closed peer into an error return instead of a SIGPIPE that would end the
// process.
bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

const char* reasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// Reads one request (head + Content-Length body); false if the peer went away or the
// server is stopping.
bool readRequest(int fd, const std::atomic<bool>& stopping, LoopbackHttpServer::Request& req) {
    std::string data;
    size_t headEnd = std::string::npos;
    size_t bodyLength = 0;
    char buf[65536];
    for (;;) {
        // The 4 is the blank line's "\r\n\r\n". With headEnd 100 and a Content-Length of 20, the
        // request is complete at 124 bytes.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength) break;
        pollfd p{fd, POLLIN, 0};
        // Waits at most 50 ms at a time, so that a silent peer cannot keep the thread from seeing
        // the stop flag.
        int r = ::poll(&p, 1, 50);
        if (stopping) return false;
        if (r <= 0) continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        data.append(buf, static_cast<size_t>(n));
        // Searches all the data so far, since the blank line may be split between two receives.
        // Once it is found the head is not parsed again.
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::string head = data.substr(0, headEnd);
            size_t lineEnd = head.find("\r\n");
            std::string first = head.substr(0, lineEnd);
            // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6
            // characters from 4. With one space or none, both searches agree and the target is
            // empty.
            size_t s1 = first.find(' '), s2 = first.rfind(' ');
            req.method = first.substr(0, s1);
            req.target = s1 == s2 ? "" : first.substr(s1 + 1, s2 - s1 - 1);
            size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
            while (pos < head.size()) {
                size_t e = head.find("\r\n", pos);
                if (e == std::string::npos) e = head.size();
                std::string line = head.substr(pos, e - pos);
                if (size_t colon = line.find(':'); colon != std::string::npos) {
                    std::string value = line.substr(colon + 1);
                    value.erase(0, value.find_first_not_of(' '));
                    // A header sent twice keeps its last value.
                    req.headers[lower(line.substr(0, colon))] = value;
                }
                pos = e + 2;
            }
            // Without digits strtoul gives 0, so a request with no usable length ends at its blank
            // line.
            bodyLength = std::strtoul(req.header("content-length").c_str(), nullptr, 10);
        }
    }
    // Bytes received past the declared length are dropped.
    req.body.assign(data.begin() + static_cast<long>(headEnd) + 4,
                    data.begin() + static_cast<long>(headEnd + 4 + bodyLength));
    return true;
}

}  // namespace

LoopbackHttpServer::Reply LoopbackHttpServer::Reply::text(int status, const std::string& body) {
    Reply r;
    r.status = status;
    r.headers = {{"Content-Type", "text/plain"}};
    r.body.assign(body.begin(), body.end());
    return r;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Reply::bytes(std::vector<uint8_t> body, const std::string& contentType) {
    Reply r;
    // The status stays at the default 200.
    r.headers = {{"Content-Type", contentType}};
    r.body = std::move(body);
    return r;
}

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname() reads back which one.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    port_ = ntohs(addr.sin_port);
    // Started last, because the loop uses the listening socket at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

void LoopbackHttpServer::setHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void LoopbackHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        for (auto it = connections_.begin(); it != connections_.end();) {
            // The flag is set as the thread's last step, after serve() has let go of the mutex, so
            // joining here with the mutex held cannot deadlock.
            if (it->done->load()) {
                it->thread.join();
                it = connections_.erase(it);
            } else {
                ++it;
            }
        }
        // Shared by the thread and its record, so the flag stays put when the vector moves its
        // elements.
        auto done = std::make_shared<std::atomic<bool>>(false);
        connections_.push_back({std::thread([this, fd, done] {
                                    serve(fd);
                                    ::close(fd);
                                    *done = true;
                                }),
                                done});
    }
}

void LoopbackHttpServer::serve(int fd) {
    Request req;
    if (!readRequest(fd, stopping_, req)) return;
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the handler runs, so a client that has its reply will find its request
        // in the record.
        requests_.push_back(req);
        // Copied out so that it runs without the mutex: a slow handler does not hold up other
        // connections, and a handler may call requests() or setHandler().
        handler = handler_;
    }
    Reply reply = handler ? handler(req) : Reply::text(200, "ok");
    if (reply.neverAnswer) {
        while (!stopping_) ::poll(nullptr, 0, 20);
        return;
    }
    // The delay counts from the handler's return and is slept in 20 ms slices, so stop() can cut
    // it short.
    const auto answerAt = std::chrono::steady_clock::now() + reply.delay;
    while (std::chrono::steady_clock::now() < answerAt) {
        if (stopping_) return;
        ::poll(nullptr, 0, 20);
    }
    if (!reply.raw.empty()) {
        sendAll(fd, reply.raw.data(), reply.raw.size());
    } else {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) + "\r\n";
        for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
        // The length comes from the body, so a body of "ok" sends 2 and handlers need not add this
        // header themselves.
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        sendAll(fd, head.data(), head.size());
        sendAll(fd, reinterpret_cast<const char*>(reply.body.data()), reply.body.size());
    }
    ::shutdown(fd, SHUT_WR);
}

void LoopbackHttpServer::stop() {
    // Only the first call does the work; a later one, such as the destructor's after an explicit
    // stop(), returns at once.
    if (stopping_.exchange(true)) return;
    // The acceptor goes first, so no connection can be added after the list is taken.
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<Connection> connections;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the mutex but joined without it, since a thread still in serve() may
        // need the mutex to finish.
        connections.swap(connections_);
    }
    for (auto& c : connections) c.thread.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

uint16_t LoopbackHttpServer::closedPort() {
    // Bind an ephemeral port, then release it: nothing listens there afterwards.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed sin_port asks for an ephemeral port.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace tg::test
