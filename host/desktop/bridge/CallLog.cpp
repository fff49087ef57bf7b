/*
 * Keeps bridge calls in order of arrival and answers lookups by comparing the stored names one by
 * one.
 */
#include "host/desktop/bridge/CallLog.h"

#include <algorithm>

void CallLog::add(BridgeCall call) {
    // Without this exit a capacity of 0 would pop from an empty deque, which is undefined.
    if (capacity_ == 0) return;
    if (calls_.size() == capacity_) calls_.pop_front();
    calls_.push_back(std::move(call));
}

std::vector<BridgeCall> CallLog::named(const std::string& name) const {
    std::vector<BridgeCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [&name](const BridgeCall& c) { return c.name == name; });
    return out;
}

size_t CallLog::count(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&name](const BridgeCall& c) { return c.name == name; }));
}
