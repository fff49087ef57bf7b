#pragma once
// The lifetime of a callback that runs later (an HTTP reply, a decoded picture). Whoever
// asked keeps the ticket as a member; when the ticket goes, the callback is dropped, so a
// reply never reaches an owner that is gone. Move the ticket to hand the reply to its new
// holder. Create, move and drop tickets on the thread that runs the callbacks (the main
// thread); the guarded callback may be carried by any thread.
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace tg {

class [[nodiscard]] Ticket {
public:
    Ticket() = default;  // guards nothing
    ~Ticket() { drop(); }
    Ticket(Ticket&& other) noexcept : live_(std::move(other.live_)) {}
    Ticket& operator=(Ticket&& other) noexcept {
        if (this != &other) {
            drop();
            live_ = std::move(other.live_);
        }
        return *this;
    }
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

    // The callback will not run (nothing happens if it already has).
    void drop() {
        if (live_) live_->store(false);
        live_.reset();
    }
    // True while the callback is still to run.
    bool pending() const { return live_ && live_->load(); }

    // A ticket and a stand-in for `callback` that calls it at most once, and only while
    // the ticket (or the one it was moved to) lives.
    template <class... Args>
    static std::pair<Ticket, std::function<void(Args...)>> guard(std::function<void(Args...)> callback) {
        auto live = std::make_shared<std::atomic<bool>>(true);
        std::function<void(Args...)> guarded = [live, callback = std::move(callback)](Args... args) {
            if (live->exchange(false) && callback) callback(std::forward<Args>(args)...);
        };
        return {Ticket(std::move(live)), std::move(guarded)};
    }

private:
    explicit Ticket(std::shared_ptr<std::atomic<bool>> live) : live_(std::move(live)) {}

    std::shared_ptr<std::atomic<bool>> live_;
};

}  // namespace tg
