#pragma once
// Every host call the desktop bridge received, with its arguments as text, for tests and
// diagnostics. Bounded: the oldest calls go first, since some queries run every frame.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

struct BridgeCall {
    std::string name;
    std::vector<std::string> args;

    bool operator==(const BridgeCall&) const = default;
};

class CallLog {
public:
    explicit CallLog(size_t capacity = 4096) : capacity_(capacity) {}

    void add(BridgeCall call);
    const std::deque<BridgeCall>& calls() const { return calls_; }
    // The calls of one operation, oldest first.
    std::vector<BridgeCall> named(const std::string& name) const;
    size_t count(const std::string& name) const;
    void clear() { calls_.clear(); }

private:
    size_t capacity_;
    std::deque<BridgeCall> calls_;
};
