#pragma once
// The start-up login with the maker's server, whose reply configures the advertisements.
// This is the start-up surface only: login() is accepted and the request itself is added
// by the login work.
#include "engine/base/Ref.h"

class AdvertisementManager;

class ApplicationLogin : public tg::Ref {
public:
    ApplicationLogin() = default;
    ~ApplicationLogin() override = default;

    // Remembers the manager that the reply configures (not owned).
    void init(AdvertisementManager* manager);
    // Sends the request; nothing while one is in flight.
    virtual void login();

    bool isRequestInFlight() const { return requestInFlight_; }

protected:
    AdvertisementManager* adManager_ = nullptr;
    bool requestInFlight_ = false;
    bool replyHandled_ = false;
};
