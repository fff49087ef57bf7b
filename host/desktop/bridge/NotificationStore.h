#pragma once
// The desktop's local notifications: kept in a small JSON file in the data folder, so they
// outlive the process like the device's scheduled notifications do.
#include <cstdint>
#include <string>
#include <vector>

struct ScheduledNotification {
    int id = 0;
    std::string kind;  // "once", or "flagged" when the game passed the host flag
    std::string text;
    int64_t dueUnixTime = 0;
    // Seconds after scheduling (a negative delay is kept as 0, due at once); -1 when read
    // from a file written before delays were kept.
    int64_t delaySeconds = -1;

    bool operator==(const ScheduledNotification&) const = default;
};

class NotificationStore {
public:
    // The file inside `dataDir`.
    static std::string pathIn(const std::string& dataDir);

    explicit NotificationStore(std::string path) : path_(std::move(path)) {}

    // Adds one notification due `delaySeconds` after `nowUnixTime` (negative delays: due now).
    // False (logged) when the file cannot be written.
    bool schedule(const std::string& text, int delaySeconds, bool flag, int64_t nowUnixTime);
    // Removes every notification.
    bool clear();
    // Everything scheduled, soonest first. A missing file is an empty list; an unreadable
    // one (not JSON, a folder, a FIFO, larger than kMaxFileBytes) is logged, read as empty,
    // and its reason put in `error` when given.
    std::vector<ScheduledNotification> list(std::string* error = nullptr) const;
    static constexpr size_t kMaxFileBytes = 4 << 20;

private:
    bool write(const std::vector<ScheduledNotification>& all) const;

    std::string path_;
};
