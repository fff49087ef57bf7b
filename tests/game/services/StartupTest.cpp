// The services as the game starts them: the launch sends the login and the time request
// through the process-wide HTTP client, the splash keeps running while they are out, and a
// return to the foreground asks for the time again.
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/ApplicationLogin.h"
#include "game/services/Heart.h"
#include "game/services/Services.h"
#include "tests/game/services/ServicesTestSupport.h"

using namespace servicestest;

namespace {

class Startup : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        tg::FileUtils::getInstance().setResourceRoot(dir.path());
        tg::HttpClient::getInstance().setMainThreadQueue(tg::Director::getInstance()->getMainThreadQueue());
    }
    void TearDown() override {
        gate.release();
        app.reset();
        // The process-wide client stays usable for later tests: unhook it, let it drain.
        tg::HttpClient::getInstance().setMainThreadQueue(nullptr);
        EXPECT_TRUE(tg::HttpClient::getInstance().waitUntilIdle(30s));
        ServicesTest::TearDown();
    }
    void settleGame() {
        ASSERT_TRUE(tg::HttpClient::getInstance().waitUntilIdle(30s));
        frame();
    }

    std::unique_ptr<AppDelegate> app = std::make_unique<AppDelegate>();
};

const char kReply[] = R"({"USERID":57,
    "HOUSEAD":{"URL_SCHEME":"house://","LINK_URL":"example.test/h","IMG_URL":"http://127.0.0.1/h.png","FREQUENCY":"30"},
    "ICONAD":{"IMG1_URL":"http://127.0.0.1/i1.png","LINK1_URL":"example.test/i1"},
    "DIALOGAD":{"URL_SCHEME":"dialog://","TEXT":"Try it","LINK_URL":"http://example.test/d","FREQUENCY":30},
    "AD":{"ADMEDIATION":{"KEY":"med-key","RATIO":"3"},"ADMOB":{"PUBLISHERID":"pub-1","RATIO":1}}})";

}  // namespace

TEST_F(Startup, TheLaunchLogsInAndTakesTheServerTimeWithoutWaiting) {
    server.setHandler([this](const Server::Request& r) {
        gate.wait();
        return route(r);
    });
    loginReply = [](const Server::Request&) { return Server::Reply::text(200, kReply); };
    serverNow = kNow - 1000;

    ASSERT_TRUE(app->applicationDidFinishLaunching());
    Services& services = *app->getServices();
    ASSERT_TRUE(gate.holding());
    for (int i = 0; i < 30; ++i) frame();  // the splash runs while the server stalls
    EXPECT_TRUE(services.login->isRequestInFlight());
    EXPECT_EQ(services.heart->manager().getStatus(), HeartManager::kRequesting);

    gate.release();
    settleGame();
    EXPECT_FALSE(services.login->isRequestInFlight());
    EXPECT_EQ(DataManager::loadData(SaveKey::device_id, 0), 57);
    const AdvertisementManager& ads = *services.adManager;
    EXPECT_EQ(ads.houseAd().imageUrl, "http://127.0.0.1/h.png");
    EXPECT_EQ(ads.houseAd().frequencyMinutes, 30);
    EXPECT_EQ(ads.iconAdsCount(), 1);
    EXPECT_TRUE(ads.hasDialogAds());
    EXPECT_EQ(ads.dialogAd().frequencyMinutes, 30);
    EXPECT_EQ(ads.banner(AdvertisementManager::kAdmediationSlot).weight, 3);
    EXPECT_EQ(ads.banner(AdvertisementManager::kAdmobSlot).id, "pub-1");
    EXPECT_EQ(services.heart->manager().clockDifference(), 1000);
    EXPECT_EQ(services.heart->getHeartCount(), 5);
    EXPECT_EQ(requestsTo(kLoginPath).size(), 1u);
    EXPECT_EQ(requestsTo(kTimePath).size(), 1u);

    // Back from the background: a fresh server time, no second login.
    app->applicationDidEnterBackground();
    tg::clock::advance(10800);  // the player moved the clock while away
    app->applicationWillEnterForeground();
    settleGame();
    EXPECT_EQ(requestsTo(kTimePath).size(), 2u);
    EXPECT_EQ(requestsTo(kLoginPath).size(), 1u);
    EXPECT_EQ(services.heart->manager().cheatTime(), 10800);
}
