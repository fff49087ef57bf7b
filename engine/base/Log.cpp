/*
 * Formats printf-style messages and delivers them to stderr, an optional append-mode file and an
 * optional observer. The public variadic functions pack their arguments and hand them to vwrite,
 * which filters by level, formats, then delivers under the mutex the setters also take. A separate
 * helper escapes foreign text and logs nothing itself.
 */
#include "engine/base/Log.h"

#include "engine/base/Utf8.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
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

// Formatting uses a stack buffer and so stays outside the lock; text past 2047 characters is cut.
// One lock over all sinks keeps concurrent lines in the same order in each.
void vwrite(Level level, const char* fmt, va_list args) {
    if (level < g_min) return;
    char buf[2048];
    vsnprintf(buf, sizeof buf, fmt, args);
    std::lock_guard lock(g_mutex);
    if (!g_quiet) std::fprintf(stderr, "[%s] %s\n", levelName(level), buf);
    if (g_file) {
        std::fprintf(g_file, "[%s] %s\n", levelName(level), buf);
        std::fflush(g_file);
    }
    // Called with g_mutex held, and std::mutex is not recursive, so an observer must not log or
    // call the setters.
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

namespace {
// Needs a well-formed sequence, as it checks nothing. For E2 82 AC the mask is 0x7F >> 3 = 0x0F,
// and cp goes 2, 0x82, 0x20AC.
uint32_t codePoint(std::string_view seq) {
    const auto c = static_cast<unsigned char>(seq[0]);
    if (seq.size() == 1) return c;
    uint32_t cp = c & (0x7F >> seq.size());
    for (size_t k = 1; k < seq.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(seq[k]) & 0x3F);
    return cp;
}

void appendHex(std::string& out, const char* prefix, uint32_t value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%0*X", prefix, digits, static_cast<unsigned>(value));
    out += buf;
}
}  // namespace

std::string outside(std::string_view text, size_t most) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t n = utf8::sequenceLength(text, i);
        // The limit counts input bytes, not escaped output. With most = 4, "abc" plus a three-byte
        // character stops at i = 3 and gives "abc... (6 bytes)".
        if (i + std::max<size_t>(n, 1) > most) break;
        if (n == 0) {
            appendHex(out, "\\x", static_cast<unsigned char>(text[i]), 2);
            ++i;
            continue;
        }
        const uint32_t cp = codePoint(text.substr(i, n));
        if (cp == '\\') out += "\\\\";
        else if (cp == '\n') out += "\\n";
        else if (cp == '\r') out += "\\r";
        else if (cp == '\t') out += "\\t";
        else if (cp < 0x20 || cp == 0x7F) appendHex(out, "\\x", cp, 2);
        else if ((cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) appendHex(out, "\\u", cp, 4);
        else out.append(text.substr(i, n));
        i += n;
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

bool setFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    // The old file closes first, so a failed open leaves no log file at all.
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
