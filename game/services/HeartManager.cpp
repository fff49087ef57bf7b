/*
 * Works out how many hearts have fallen due, and how long until the next, from one stored
 * reference point and the device clock, shifted by what the time server's replies reveal. The
 * refill questions read the device clock afresh and add the correction; a good reply updates that
 * correction and stores the clock difference. setServerInform() has to come before
 * setCanGetServerTime(true), which asks for the time straight away and with no address only logs.
 * While a request is in flight no hearts are reported, as its reply may change the correction.
 */
#include "game/services/HeartManager.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/Json.h"
#include "game/core/DataManager.h"
#include "game/core/Saturate.h"
#include "game/core/SaveKeys.h"
#include "game/services/CommonFunction.h"

namespace {

// Pins the value to the int range instead of letting the cast wrap: 3,000,000,000 comes back as
// 2,147,483,647.
int clampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// The server's time from a reply body: "timeInString", a text of decimal digits above 0.
std::optional<int64_t> serverTimeOf(const std::string& body, std::string& problem) {
    std::optional<tg::Json> doc = tg::parseJson(body, &problem);
    if (!doc) return std::nullopt;
    const tg::Json* field = tg::json::member(*doc, "timeInString");
    // A bare JSON number is refused as well; the field has to be text.
    if (!field || !field->is_string()) {
        problem = "no text timeInString in the reply";
        return std::nullopt;
    }
    std::optional<int64_t> t = tg::json::integerOf(*field);
    // Zero must not get through, because serverTime_ == 0 stands for "no server time" in
    // correction() and addLastSaveTime().
    if (!t || *t <= 0) {
        // The reply is outside data of any length, so at most 40 characters of it go into the
        // message.
        problem = "timeInString is no time: " + field->get<std::string>().substr(0, 40);
        return std::nullopt;
    }
    return t;
}

}  // namespace

HeartManager::HeartManager(tg::HttpClient& http) : http_(http) { loadData(); }

HeartManager::~HeartManager() = default;

void HeartManager::loadData() {
    lastSaveTime_ = parseInt64Text(DataManager::loadData(SaveKey::HM_LAST_SAVE_TIME, "0"));
    hasDiffRecord_ = DataManager::loadData(SaveKey::HM_HAS_DT_RECORD, false);
    diffTime_ = parseInt64Text(DataManager::loadData(SaveKey::HM_DIFF_TIME, "0"));
}

// Moving the reference point leaves the clock difference alone, so addLastSaveTime() passes true
// and writes one key; a good server reply passes false and writes all three.
void HeartManager::saveData(bool onlyLastSaveTime) {
    DataManager::saveData(SaveKey::HM_LAST_SAVE_TIME, int64Text(lastSaveTime_));
    if (onlyLastSaveTime) return;
    DataManager::saveData(SaveKey::HM_HAS_DT_RECORD, hasDiffRecord_);
    DataManager::saveData(SaveKey::HM_DIFF_TIME, int64Text(diffTime_));
}

int HeartManager::getStatus() const {
    // Tested first, so a request in flight hides a missing reference point.
    if (requestInFlight_) return kRequesting;
    return lastSaveTime_ == 0 ? kNoSaveTime : kReady;
}

int64_t HeartManager::deviceNow() { return CommonFunction::getInstance()->getCurrentTime(); }

void HeartManager::updateCurrentTimeFromLocal() { localTime_ = deviceNow(); }

// Zero means the plain device clock counts. After a failed reply cheatTime_ keeps its old value,
// and the serverTime_ test is what stops it from being used.
int64_t HeartManager::correction() const {
    return hasDiffRecord_ && canGetServerTime_ && serverTime_ != 0 ? cheatTime_ : 0;
}

int HeartManager::getNewHeartsCount(int secondsPerHeart) {
    // The period is a divisor below, so zero and negative values leave here.
    if (getStatus() != kReady || secondsPerHeart <= 0) return 0;
    updateCurrentTimeFromLocal();
    // Hearts fall due at t, t + s, t + 2s, ...
    const int64_t first = saturatingAdd(saturatingAdd(lastSaveTime_, secondsPerHeart), correction());
    if (localTime_ < first) return 0;
    // The 1 is the heart due at `first` itself. With a reference point of 1000, a period of 1800
    // and no correction, first is 2800; at 6500 the division gives 3700 / 1800 = 2, so 3 hearts
    // are due (2800, 4600, 6400). With a correction of 3600, first is 6400 and only 1 is due.
    return clampToInt(saturatingAdd(saturatingSub(localTime_, first) / secondsPerHeart, 1));
}

int HeartManager::getNextHeartTime(int secondsPerHeart) {
    if (getStatus() == kRequesting) return 0;
    updateCurrentTimeFromLocal();
    const int64_t deadline = saturatingAdd(saturatingAdd(lastSaveTime_, secondsPerHeart), correction());
    return clampToInt(saturatingSub(deadline, localTime_));
}

void HeartManager::addLastSaveTime(int n, int secondsPerHeart) {
    updateCurrentTimeFromLocal();
    if (lastSaveTime_ == 0 || (n < 0 && secondsPerHeart < 0)) {
        // The cheat time is taken off because the deadline adds it again. At device time 10000
        // with a cheat time of 3600 the stored point is 6400, and with a period of 1800 the
        // deadline is 6400 + 1800 + 3600 = 11800, one full period from now.
        const int64_t trusted = canGetServerTime_ && serverTime_ != 0 ? cheatTime_ : 0;
        lastSaveTime_ = saturatingSub(localTime_, trusted);
    } else {
        // Moving by whole periods keeps the progress towards the next heart: 1000 plus 2 periods
        // of 1800 is 4600, whatever the clock says. The cast makes the product 64-bit before it
        // can overflow an int.
        lastSaveTime_ = saturatingAdd(lastSaveTime_, int64_t(n) * secondsPerHeart);
    }
    saveData(true);
}

void HeartManager::setServerInform(const std::string& address, const std::string& path,
                                   const std::string& credentials) {
    address_ = address;
    path_ = path;
    credentials_ = credentials;
    setServerAuth();
}

void HeartManager::setServerAuth() {
    // Starts from an empty request, so credentials from an earlier setServerInform() do not linger
    // when the new ones are empty.
    timeRequest_ = {};
    timeRequest_.method = tg::HttpMethod::Post;
    timeRequest_.url = address_ + path_;
    if (!credentials_.empty()) timeRequest_.setBasicAuth(credentials_);
    timeRequest_.callback = [this](const tg::HttpResponse& response) { onHttpRequestCompleted(response); };
}

void HeartManager::setCanGetServerTime(bool flag) {
    canGetServerTime_ = flag;
    updateServerTime();
}

void HeartManager::updateServerTime() {
    if (!canGetServerTime_) return;
    // Counts the asking, not the sending: it also rises when a request is already in flight or no
    // address is set.
    ++serverTimeRequests_;
    updateCurrentTimeFromServer();
}

void HeartManager::updateCurrentTimeFromServer() {
    if (requestInFlight_) return;
    if (address_.empty()) {
        if (!reportedSettings_)
            tg::log::info("hearts: no time server is set (time_server_url); hearts follow the device clock");
        reportedSettings_ = true;
        return;
    }
    if (!reportedSettings_) {
        reportedSettings_ = true;
        if (address_.back() != '/')
            tg::log::warn("hearts: time_server_url should end in '/' (the path %s is appended to it)", path_.c_str());
        if (credentials_.empty()) tg::log::warn("hearts: no time server credentials are set; sent without");
    }
    requestInFlight_ = true;
    // May answer at once (no network thread): the flag is already set, the callback clears it.
    timeReply_ = http_.send(timeRequest_);
}

void HeartManager::onHttpRequestCompleted(const tg::HttpResponse& response) {
    // Cleared before anything else, so that the failure return below cannot leave the status stuck
    // at kRequesting.
    requestInFlight_ = false;
    std::string problem = response.errorText;
    std::optional<int64_t> server = response.succeeded ? serverTimeOf(response.bodyText(), problem) : std::nullopt;
    if (!server) {
        tg::log::warn("error buffer: %s", tg::log::outside(problem).c_str());
        serverTime_ = 0;
        return;
    }
    serverTime_ = *server;
    updateCurrentTimeFromLocal();
    tg::log::info("current server time: %lld", static_cast<long long>(serverTime_));
    tg::log::info("current local time: %lld", static_cast<long long>(localTime_));
    if (hasDiffRecord_) {
        // Server time plus the recorded difference is what an untouched device clock would show.
        // With a difference of 100 and a server time of 2000 that is 2100; a device showing 5700
        // has been moved 3600 forward.
        cheatTime_ = saturatingSub(localTime_, saturatingAdd(serverTime_, diffTime_));
        tg::log::info("HeartManager - cheat time: %lld", static_cast<long long>(cheatTime_));
    } else {
        // The first good reply sets the baseline: whatever the device shows now counts as unmoved.
        // Later replies measure against this difference and do not replace it.
        hasDiffRecord_ = true;
        diffTime_ = saturatingSub(localTime_, serverTime_);
        cheatTime_ = 0;
    }
    saveData(false);
}
