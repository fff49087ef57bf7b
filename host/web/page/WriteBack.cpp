#include "host/web/page/WriteBack.h"

namespace tg::web {

void WriteBack::noteCommits(uint64_t count) {
    if (count != seenCommits_) dirty_ = true;
    seenCommits_ = count;
}

void WriteBack::started() {
    inFlight_ = true;
    retryDirty_ = dirty_ || forced_;
    dirty_ = false;
    forced_ = false;
    ++started_;
}

void WriteBack::finished(bool ok, const std::string& error, double now) {
    inFlight_ = false;
    retryAt_ = ok ? 0 : now + kRetrySeconds;
    if (ok) {
        problem_.clear();
        return;
    }
    problem_ = error.empty() ? std::string("the browser refused to store the save") : error;
    dirty_ = dirty_ || retryDirty_;
}

}  // namespace tg::web
