#pragma once
// The online services that live as long as the process: the login client, the advertisement
// manager, the leaderboard and the hearts, with the host features they need at launch.
// Owned by the application delegate and reached through services() (AppDelegate.h), apart
// from the saved record. Main thread only.
#include <memory>

#include "engine/base/Ref.h"

class AdvertisementManager;
class ApplicationLogin;
class Leaderboard;
class Heart;

class Services {
public:
    Services();  // none started
    ~Services();  // stop()
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Once at launch: the ad plug-ins, the advertisement manager, the login (sent now), the
    // leaderboard, the hearts, then the host's web view, sharing, ad networks and
    // interstitials.
    void start();
    // Releases every service; harmless when none is started.
    void stop();

    // Full-screen ad between monsters: nend in Japanese, PlayHaven otherwise.
    void showNendInterstitial();

    tg::RefPtr<ApplicationLogin> login;
    tg::RefPtr<AdvertisementManager> adManager;
    std::unique_ptr<Leaderboard> leaderboard;
    std::unique_ptr<Heart> heart;

private:
    void initHostFeatures();
};
