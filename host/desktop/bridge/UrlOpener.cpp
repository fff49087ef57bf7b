/*
 * Hands http and https addresses to an external program and keeps the process ids of those it
 * started. Finished ones are collected at the next open and on destruction, so they do not pile up
 * as zombies.
 */
#include "host/desktop/bridge/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/RedactAddress.h"

extern char** environ;

namespace {
// Only `s` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool isOpenableUrl(std::string_view url) {
    constexpr size_t kMaxLength = 8192;
    if (url.empty() || url.size() > kMaxLength) return false;
    for (const char ch : url) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fail the control
        // character test below.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;
    }
    size_t rest = 0;
    if (startsWithNoCase(url, "http://")) rest = 7;
    else if (startsWithNoCase(url, "https://")) rest = 8;
    else return false;
    // There must be a host before any path, query or fragment.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

// Does not wait: an opener still running carries on by itself.
UrlOpener::~UrlOpener() { reapFinished(); }

bool UrlOpener::open(const std::string& url) {
    reapFinished();
    if (!isOpenableUrl(url)) {
        tg::log::warn("bridge: refusing to open '%s': only http and https addresses are opened",
                      tg::log::outside(tg::redactAddress(url), 120).c_str());
        return false;
    }
    // argv needs writable char pointers, hence the copies.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // posix_spawnp is fork + execvp without a shell, and safe with other threads running.
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        tg::log::error("bridge: cannot start the URL opener '%s': %s", program_.c_str(), std::strerror(error));
        return false;
    }
    running_.push_back(pid);
    return true;
}

void UrlOpener::waitForAll() {
    for (const pid_t pid : running_) {
        // A signal can interrupt the wait, so it is retried.
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    }
    running_.clear();
}

void UrlOpener::reapFinished() {
    // With WNOHANG, 0 means still running; a finished child's id, or -1 when it cannot be waited
    // for, drops the entry.
    std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
