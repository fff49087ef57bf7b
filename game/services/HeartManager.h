#pragma once
// Trusted time for the heart counter: asks the time server and measures how far the
// device clock has been moved since. This is the start-up surface only; the time exchange
// is added by the server-time work.
#include <string>

class HeartManager {
public:
    // Ready, no save time yet, request in flight (getStatus()).
    enum Status { kReady = 0, kNoSaveTime = 1, kRequesting = 2 };

    HeartManager() = default;
    virtual ~HeartManager() = default;

    void setServerInform(const std::string& address, const std::string& path, const std::string& credentials);
    // Sets the switch, then updateServerTime().
    void setCanGetServerTime(bool flag);
    // Asks the server for the time, only while allowed.
    virtual void updateServerTime();
    int getStatus() const;

    // How many times a fresh server time has been asked for (diagnostics).
    int serverTimeRequestCount() const { return serverTimeRequests_; }

protected:
    std::string address_, path_, credentials_;
    bool canGetServerTime_ = false;
    bool requestInFlight_ = false;
    long long lastSaveTime_ = 0;
    int serverTimeRequests_ = 0;
};
