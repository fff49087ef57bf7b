#pragma once
// A counter of hearts that refill one every fixed number of seconds up to a maximum,
// timed through its HeartManager. This is the start-up surface only; counting and
// refilling are added by the server-time work.
#include <memory>

#include "game/services/HeartManager.h"

class Heart {
public:
    Heart();  // maximum 5, one heart every 1800 s; hands the time server settings on
    virtual ~Heart() = default;

    void init(int maxHearts, int secondsPerHeart);
    int getMaxHeart() const { return maxHearts_; }
    int getSecondPerHeart() const { return secondsPerHeart_; }

    void setCanGetServerTime(bool flag) { manager_->setCanGetServerTime(flag); }
    void updateServerTime() { manager_->updateServerTime(); }
    HeartManager& manager() { return *manager_; }

protected:
    std::unique_ptr<HeartManager> manager_;
    int maxHearts_ = 5;
    int secondsPerHeart_ = 1800;
    int heartCount_ = 0;
};
