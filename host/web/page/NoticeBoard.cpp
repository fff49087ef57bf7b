#include "host/web/page/NoticeBoard.h"

#include <algorithm>

namespace tg::web {

void NoticeBoard::schedule(const std::string& text, int delaySeconds, double now) {
    pending_.push_back({now + std::max(0, delaySeconds), text});
}

std::vector<std::string> NoticeBoard::takeDue(double now) {
    std::stable_sort(pending_.begin(), pending_.end(), [](const Notice& a, const Notice& b) { return a.due < b.due; });
    std::vector<std::string> due;
    auto firstLater = std::find_if(pending_.begin(), pending_.end(), [&](const Notice& n) { return n.due > now; });
    for (auto it = pending_.begin(); it != firstLater; ++it) due.push_back(it->text);
    pending_.erase(pending_.begin(), firstLater);
    return due;
}

}  // namespace tg::web
