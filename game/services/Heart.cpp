#include "game/services/Heart.h"

#include "game/core/GameSettings.h"

Heart::Heart() : manager_(std::make_unique<HeartManager>()) {
    const GameSettings& settings = GameSettings::current();
    manager_->setServerInform(settings.timeServerUrl, "getCurrentTime.php", settings.timeCredentials);
}

void Heart::init(int maxHearts, int secondsPerHeart) {
    maxHearts_ = maxHearts;
    secondsPerHeart_ = secondsPerHeart;
}
