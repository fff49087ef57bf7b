#pragma once
// Collects every log line written while it lives (and keeps stderr quiet), so tests can
// assert what was reported.
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace tg::test {

class LogCapture {
public:
    struct Line {
        log::Level level;
        std::string text;
    };
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    // Lines at `level` or above whose text contains `needle`.
    int count(const std::string& needle, log::Level level = log::Level::Debug) const;
    int errors() const;
    bool contains(const std::string& needle) const { return count(needle) > 0; }
    std::string all() const;  // every line, one per row, for failure messages
    void clear();

private:
    static void observe(log::Level level, const std::string& line, void* self);
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace tg::test
