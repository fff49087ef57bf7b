#include "game/services/HeartManager.h"

void HeartManager::setServerInform(const std::string& address, const std::string& path, const std::string& credentials) {
    address_ = address;
    path_ = path;
    credentials_ = credentials;
}

void HeartManager::setCanGetServerTime(bool flag) {
    canGetServerTime_ = flag;
    updateServerTime();
}

void HeartManager::updateServerTime() {
    if (!canGetServerTime_) return;
    // The exchange with the time server is not built yet; count the request so the
    // callers' order can be checked.
    ++serverTimeRequests_;
}

int HeartManager::getStatus() const {
    if (requestInFlight_) return kRequesting;
    return lastSaveTime_ == 0 ? kNoSaveTime : kReady;
}
