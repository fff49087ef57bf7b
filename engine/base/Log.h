#pragma once
// printf-style logging. Lines go to stderr and, once a file is set, to a log file too.
// Never pass a secret to these functions.
#include <cstddef>
#include <string>
#include <string_view>

namespace tg::log {

enum class Level { Debug, Info, Warn, Error };

void write(Level level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Also append every line to this file (empty path: stop). Returns false if it cannot be opened.
bool setFile(const std::string& path);
// Lowest level written; Debug by default.
void setMinimumLevel(Level level);
// Silences stderr (the file, if any, still gets the lines). Tests use it to keep output short.
void setQuiet(bool quiet);
// Text from outside the program (a server's reply, a file, an address, a plug-in's message)
// as it may stand inside a log line: control characters, the C1 controls and the Unicode
// line separators become \n, \r, \t, \xHH or \uHHHH, bytes that are no UTF-8 \xHH, and a
// backslash \\, so the text can neither start a line of its own nor drive the terminal.
// Longer than `most` bytes, it is cut at a character boundary and ends "... (N bytes)".
inline constexpr size_t kOutsideMost = 256;
std::string outside(std::string_view text, size_t most = kOutsideMost);

// Observes every line written (tests assert on logged errors); null removes it.
using Observer = void (*)(Level level, const std::string& line, void* user);
void setObserver(Observer observer, void* user);

}  // namespace tg::log
