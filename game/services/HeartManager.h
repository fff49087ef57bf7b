#pragma once
// Trusted time for the heart counter. Asks the time server for its clock, remembers once
// how far the device clock stood from it (the clock difference, stored), and on every
// later reply measures how far the device clock has been moved since (the cheat time,
// memory only). The cheat time is added to the refill deadline, so moving the device clock
// forward earns nothing.
//
// Owned by its Heart; main thread only (the exchange runs on the HTTP client's network
// thread, the reply on the main thread). Device time is the bridge's getCurrentTime().
// A failed or unreadable reply is logged and switches the correction off (server time 0)
// until the next good one; a reply arriving after this object is gone is dropped. Times
// are seconds since the epoch, held as int64 and combined with saturating arithmetic, so a
// wild stored or served value cannot overflow.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/HttpClient.h"

class HeartManager {
public:
    // getStatus(): ready; no reference point yet; a time request in flight.
    enum Status { kReady = 0, kNoSaveTime = 1, kRequesting = 2 };

    // Loads the stored fields at once.
    explicit HeartManager(tg::HttpClient& http);
    virtual ~HeartManager();
    HeartManager(const HeartManager&) = delete;
    HeartManager& operator=(const HeartManager&) = delete;

    void loadData();
    void saveData(bool onlyLastSaveTime);
    int getStatus() const;
    void updateCurrentTimeFromLocal();

    // Hearts due by now (0 unless ready); seconds to the next one (negative when overdue,
    // 0 while a request is in flight).
    int getNewHeartsCount(int secondsPerHeart);
    int getNextHeartTime(int secondsPerHeart);
    // Moves the reference point n periods on; with no reference point, or both arguments
    // negative, sets it to now (trusted time when known).
    void addLastSaveTime(int n, int secondsPerHeart);
    void saveToCurrentTime() { addLastSaveTime(-1, -1); }

    // Base address, path appended to it, "user:password". Builds the time request.
    void setServerInform(const std::string& address, const std::string& path, const std::string& credentials);
    void setServerAuth();
    // Sets the switch, then updateServerTime().
    void setCanGetServerTime(bool flag);
    // Asks the server for the time, only while allowed.
    virtual void updateServerTime();
    // Sends the time request unless one is in flight.
    void updateCurrentTimeFromServer();
    // The HTTP client's reply callback.
    void onHttpRequestCompleted(const tg::HttpResponse& response);

    // How many times a fresh server time has been asked for while allowed (diagnostics).
    int serverTimeRequestCount() const { return serverTimeRequests_; }
    int64_t lastSaveTime() const { return lastSaveTime_; }
    int64_t cheatTime() const { return cheatTime_; }
    int64_t clockDifference() const { return diffTime_; }
    bool hasDifferenceRecord() const { return hasDiffRecord_; }
    int64_t serverTime() const { return serverTime_; }

private:
    int64_t deviceNow();
    // The correction added to the refill deadline: the cheat time while it can be trusted.
    int64_t correction() const;

    tg::HttpClient& http_;
    bool canGetServerTime_ = false;
    bool hasDiffRecord_ = false;
    int64_t diffTime_ = 0;
    int64_t cheatTime_ = 0;
    int64_t lastSaveTime_ = 0;
    bool requestInFlight_ = false;
    int64_t localTime_ = 0;
    int64_t serverTime_ = 0;
    std::string address_, path_, credentials_;
    tg::HttpRequest timeRequest_;
    int serverTimeRequests_ = 0;
    bool reportedSettings_ = false;  // the settings' problems are logged once
    tg::Ticket timeReply_;  // the time request in flight; a reply after this object is gone is dropped
};
