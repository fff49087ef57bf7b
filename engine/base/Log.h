#pragma once
// printf-style logging. Lines go to stderr and, once a file is set, to a log file too.
// Never pass a secret to these functions.
#include <string>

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
// Observes every line written (tests assert on logged errors); null removes it.
using Observer = void (*)(Level level, const std::string& line, void* user);
void setObserver(Observer observer, void* user);

}  // namespace tg::log
