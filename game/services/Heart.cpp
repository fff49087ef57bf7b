/*
 * Keeps the stored heart count in step with the refill clock held by HeartManager. init() sets the
 * limits, credits the hearts that fell due since the last run and saves; after that tick() adds
 * due hearts one by one. Each credited heart moves the clock's reference point on by one period,
 * so no heart is counted twice. While a time request is in flight nothing is credited.
 */
#include "game/services/Heart.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "game/core/DataManager.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveKeys.h"

Heart::Heart(tg::HttpClient& http) : manager_(std::make_unique<HeartManager>(http)) {
    const GameSettings& settings = GameSettings::current();
    manager_->setServerInform(settings.timeServerUrl, kTimePath, settings.timeCredentials);
}

Heart::Heart() : Heart(tg::HttpClient::getInstance()) {}

Heart::~Heart() = default;

void Heart::init(int maxHearts, int secondsPerHeart) {
    maxHearts_ = maxHearts;
    secondsPerHeart_ = secondsPerHeart;
    loadData();
    saveData();
}

void Heart::loadData() {
    heartCount_ = DataManager::loadData(SaveKey::HEART_COUNT, maxHearts_);
    if (heartCount_ < 0) {
        tg::log::error("hearts: stored %s %d is below 0; using 0", SaveKey::HEART_COUNT, heartCount_);
        heartCount_ = 0;
    }
    const int due = manager_->getNewHeartsCount(secondsPerHeart_);
    const int status = manager_->getStatus();
    // With no reference point there is nothing to measure from, so the counter starts full.
    if (status == HeartManager::kNoSaveTime) {
        heartCount_ = maxHearts_;
        manager_->saveToCurrentTime();
        return;
    }
    if (status == HeartManager::kRequesting || due <= 0 || heartCount_ >= maxHearts_) return;
    // With 2 of 5 hearts, a period of 1800 s and 4000 s gone, 2 are due: the count becomes 4 and
    // the reference moves 3600 s, leaving 400 s towards the next heart.
    if (int64_t(heartCount_) + due < maxHearts_) {
        addHeart(due, true);
    } else {
        heartCount_ = maxHearts_;
        manager_->saveToCurrentTime();
    }
}

void Heart::saveData() { DataManager::saveData(SaveKey::HEART_COUNT, heartCount_); }

void Heart::addHeart(int n, bool moveClock) {
    // The sum is 64-bit so that it cannot overflow before it is clamped to int. It is not capped
    // at maxHearts_, so a gift may exceed the maximum.
    const int64_t after = int64_t(heartCount_) + n;
    if (moveClock && after < maxHearts_) manager_->addLastSaveTime(n, secondsPerHeart_);
    heartCount_ = after > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                : after < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                          : int(after);
    saveData();
}

bool Heart::removeHeart(int n) {
    if (n <= 0 || heartCount_ < n) return false;
    // Falling from a full counter starts the refill clock afresh.
    if (heartCount_ >= maxHearts_ && heartCount_ - n < maxHearts_) manager_->saveToCurrentTime();
    heartCount_ -= n;
    saveData();
    return true;
}

void Heart::tick() {
    const int status = manager_->getStatus();
    if (status == HeartManager::kRequesting || heartCount_ >= maxHearts_) return;
    // Three due hearts take three ticks, as each addHeart() moves the reference by a single
    // period.
    if (manager_->getNewHeartsCount(secondsPerHeart_) > 0) addHeart(1, true);
}
