/*
 * Formats each message into one line and passes it to stderr, the log file and an observer,
 * whichever are active. The public write functions only gather their arguments for vwrite(), which
 * does the filtering and the output. The targets and settings are globals changed under g_mutex.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace tg::log {
namespace {
std::mutex g_mutex;  // the HTTP worker thread logs too
FILE* g_file = nullptr;
Level g_min = Level::Debug;
bool g_quiet = false;
Observer g_observer = nullptr;
void* g_observerUser = nullptr;

const char* levelName(Level l) {
    switch (l) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warn: return "warn";
        case Level::Error: return "error";
    }
    return "?";
}

void vwrite(Level level, const char* fmt, va_list args) {
    if (level < g_min) return;
    // Longer messages are cut to 2047 characters; vsnprintf still terminates them.
    char buf[2048];
    vsnprintf(buf, sizeof buf, fmt, args);
    // Held until the end so that lines from two threads do not mix. The observer runs under it
    // too, so it must not log or change a setting here, as the mutex is not recursive.
    std::lock_guard lock(g_mutex);
    if (!g_quiet) std::fprintf(stderr, "[%s] %s\n", levelName(level), buf);
    if (g_file) {
        std::fprintf(g_file, "[%s] %s\n", levelName(level), buf);
        std::fflush(g_file);
    }
    if (g_observer) g_observer(level, buf, g_observerUser);
}
}  // namespace

void write(Level level, const char* fmt, ...) {
    va_list a; va_start(a, fmt); vwrite(level, fmt, a); va_end(a);
}
void debug(const char* fmt, ...) { va_list a; va_start(a, fmt); vwrite(Level::Debug, fmt, a); va_end(a); }
void info(const char* fmt, ...) { va_list a; va_start(a, fmt); vwrite(Level::Info, fmt, a); va_end(a); }
void warn(const char* fmt, ...) { va_list a; va_start(a, fmt); vwrite(Level::Warn, fmt, a); va_end(a); }
void error(const char* fmt, ...) { va_list a; va_start(a, fmt); vwrite(Level::Error, fmt, a); va_end(a); }

bool setFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    // The old file is closed first, so a failed open leaves no log file set.
    if (g_file) { std::fclose(g_file); g_file = nullptr; }
    if (path.empty()) return true;
    g_file = std::fopen(path.c_str(), "a");
    return g_file != nullptr;
}

void setMinimumLevel(Level level) { std::lock_guard lock(g_mutex); g_min = level; }
void setQuiet(bool quiet) { std::lock_guard lock(g_mutex); g_quiet = quiet; }
void setObserver(Observer observer, void* user) {
    std::lock_guard lock(g_mutex);
    g_observer = observer;
    g_observerUser = user;
}

}  // namespace tg::log
