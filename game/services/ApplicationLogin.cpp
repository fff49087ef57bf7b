#include "game/services/ApplicationLogin.h"

void ApplicationLogin::init(AdvertisementManager* manager) {
    adManager_ = manager;
    requestInFlight_ = false;
    replyHandled_ = false;
}

void ApplicationLogin::login() {
    // The exchange with the login server is not built yet; the game runs without
    // server-driven ads, as it does when the server does not answer.
}
