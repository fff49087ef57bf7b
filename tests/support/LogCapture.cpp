/*
 * Registers itself as the log's observer and keeps the lines it is handed under a mutex that the
 * readers take too. The destructor clears the observer instead of restoring an earlier one, so
 * lifetimes of two captures must not overlap.
 */
#include "tests/support/LogCapture.h"

namespace tg::test {

LogCapture::LogCapture(bool quiet) {
    log::setObserver(&LogCapture::observe, this);
    log::setQuiet(quiet);
}

LogCapture::~LogCapture() {
    log::setObserver(nullptr, nullptr);
    log::setQuiet(false);
}

void LogCapture::observe(log::Level level, const std::string& line, void* self) {
    auto* capture = static_cast<LogCapture*>(self);
    std::lock_guard lock(capture->mutex_);
    capture->lines_.push_back({level, line});
}

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// A line counts once however often the needle occurs in it. The mutex is not recursive, so callers
// must not hold it.
int LogCapture::count(const std::string& needle, log::Level level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Line& l : lines_)
        if (l.level >= level && l.text.find(needle) != std::string::npos) ++n;
    return n;
}

int LogCapture::errors() const { return count("", log::Level::Error); }

std::string LogCapture::all() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const Line& l : lines_) out += l.text + "\n";
    return out;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace tg::test
