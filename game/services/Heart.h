#pragma once
// A counter of hearts that refill one every fixed number of seconds up to a maximum, also
// while the game is closed, timed through its HeartManager's trusted time. The count is
// stored as HEART_COUNT; nothing in the game spends or shows hearts yet.
//
// Owned by Services (one counter: 5 hearts, one every 1800 s); main thread only.
// Counting never fails: without a server answer the device clock is used as it stands.
#include <memory>

#include "game/services/HeartManager.h"

namespace tg {
class HttpClient;
}

class Heart {
public:
    static constexpr int kDefaultMaxHearts = 5;
    static constexpr int kDefaultSecondsPerHeart = 1800;
    static constexpr char kTimePath[] = "getCurrentTime.php";  // after the time server's base address

    // Creates its manager (which loads the stored times), hands it the time server from
    // GameSettings, and sets the defaults above.
    explicit Heart(tg::HttpClient& http);
    Heart();  // the process-wide HTTP client
    virtual ~Heart();

    // Sets both, then loadData() and saveData().
    void init(int maxHearts, int secondsPerHeart);
    void setMaxHeart(int n) { maxHearts_ = n; }
    void setSecondPerHeart(int seconds) { secondsPerHeart_ = seconds; }
    int getMaxHeart() const { return maxHearts_; }
    int getSecondPerHeart() const { return secondsPerHeart_; }
    int getHeartCount() const { return heartCount_; }
    int getTimerCountToNextHeart() { return manager_->getNextHeartTime(secondsPerHeart_); }

    // Adds at most one due heart.
    void tick();
    // With moveClock, and still below the maximum afterwards, the reference point moves n
    // periods on.
    void addHeart(int n, bool moveClock);
    // False when n <= 0 or fewer than n hearts are there.
    bool removeHeart(int n);
    void loadData();
    void saveData();

    void setCanGetServerTime(bool flag) { manager_->setCanGetServerTime(flag); }
    void updateServerTime() { manager_->updateServerTime(); }
    void setServerInform(const std::string& address, const std::string& path, const std::string& credentials) {
        manager_->setServerInform(address, path, credentials);
    }
    HeartManager& manager() { return *manager_; }

protected:
    std::unique_ptr<HeartManager> manager_;
    int maxHearts_ = kDefaultMaxHearts;
    int secondsPerHeart_ = kDefaultSecondsPerHeart;
    int heartCount_ = 0;
};
