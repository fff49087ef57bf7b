#pragma once
// The notifications a phone would show while the game is away. A page cannot notify, so
// the ones whose time came while the page was hidden are listed when the player returns.
#include <string>
#include <vector>

namespace tg::web {

class NoticeBoard {
public:
    // One notice `delaySeconds` after `now` (Unix seconds).
    void schedule(const std::string& text, int delaySeconds, double now);
    void clear() { pending_.clear(); }
    // The notices due by `now`, in the order they fell due; they are taken off the board.
    std::vector<std::string> takeDue(double now);
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Notice {
        double due;
        std::string text;
    };
    std::vector<Notice> pending_;
};

}  // namespace tg::web
