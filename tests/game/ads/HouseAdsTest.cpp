// The house ad downloaded from the local server and shown by its frequency on a movable
// clock; the dialog ad by its frequency.
#include "tests/game/ads/AdsFixture.h"

#include <climits>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/core/Util.h"

namespace adstest {
namespace {

class HouseAdsTest : public AdsTest {
protected:
    // The house ad loaded from the server (a 260 x 200 picture at /ads/house-hd.png).
    void loadHouseAd(int frequency) {
        servePng("/ads/house-hd.png", 260, 200, {200, 40, 40, 255});
        // The address has no extension, and the manager asks for it with "-hd.png" added. An
        // address that already ends in .png, such as /ads/new.png below, is requested as it
        // stands.
        ads->setHouseAds(server.url("/ads/house"), "example.test/landing", frequency);
        settle();
        // On failure this returns from the helper only; the calling test carries on.
        ASSERT_NE(ads->getHouseImageItem(), nullptr) << logs.all();
    }
    void close() { ads->houseAdsCloseClicked(nullptr); }
};

TEST_F(HouseAdsTest, DownloadedOnceThenBuiltFullScreenAndHidden) {
    servePng("/ads/house-hd.png", 260, 200, {200, 40, 40, 255});
    ads->setHouseAds(server.url("/ads/house"), "example.test/landing", 60);
    // Until the reply, the stored flag says "not downloaded", so a crash means a new download.
    EXPECT_FALSE(DataManager::loadData(SaveKey::HOUSE_ADS_DOWNLOAD_FLAG, true));
    // The defaults here differ from the expected values, so a key that was never stored fails the
    // check.
    EXPECT_EQ(DataManager::loadData(SaveKey::HOUSE_ADS_IMAGE_LINK, ""), server.url("/ads/house"));
    EXPECT_EQ(DataManager::loadData(SaveKey::HOUSE_ADS_LINK, ""), "example.test/landing");
    EXPECT_EQ(DataManager::loadData(SaveKey::HOUSE_ADS_FREQ, 0), 60);
    ads->setHouseAds(server.url("/ads/house"), "example.test/landing", 60);  // outstanding: no second GET
    settle();

    EXPECT_EQ(requestedPaths(), std::vector<std::string>{"GET /ads/house-hd.png"});
    EXPECT_TRUE(DataManager::loadData(SaveKey::HOUSE_ADS_DOWNLOAD_FLAG, false));
    EXPECT_TRUE(savedFile("houseads.png"));
    EXPECT_TRUE(logs.contains("write house ads file success"));
    tg::MenuItem* image = ads->getHouseImageItem();
    ASSERT_NE(image, nullptr);
    // 520 / 260 = 2.
    EXPECT_FLOAT_EQ(image->getScale(), 2.0f);  // shown 520 wide
    EXPECT_EQ(image->getPosition(), Util::POINT_CENTER);
    EXPECT_FALSE(ads->isHouseAdsShowing());

    // The next run names the same picture and link: built from the file, nothing fetched.
    server.clearRequests();
    // The flag, addresses and file outlive the manager, and the new one decides from them whether
    // to fetch.
    ads.reset();
    ads = newManager();
    ads->setHouseAds(server.url("/ads/house"), "example.test/landing", 60);
    settle();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_NE(ads->getHouseImageItem(), nullptr);

    // A new picture is fetched again.
    servePng("/ads/new.png", 100, 100, {0, 200, 0, 255});
    // Only the picture address changes; the same link and frequency do not stop the new download.
    ads->setHouseAds(server.url("/ads/new.png"), "example.test/landing", 60);
    settle();
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{"GET /ads/new.png"});
}

TEST_F(HouseAdsTest, ShownAtMostOncePerFrequencyOnTheClock) {
    struct Case {
        const char* name;
        int frequency;
        // 64 bits wide because the last case waits 2^32 seconds. INT_MAX minutes is
        // 128,849,018,820 seconds, still far longer than that wait; cut to 32 bits the product
        // would be -60 and the ad would look due.
        int64_t wait;  // seconds after closing
        bool shownAgain;
    };
    const Case cases[] = {
        {"59 minutes of 60", 60, 59 * 60, false},
        {"60 minutes of 60", 60, 60 * 60, true},
        {"frequency 0", 0, 0, true},
        {"negative frequency counts as 0", -10, 0, true},
        {"INT_MAX minutes never comes round", INT_MAX, int64_t(1) << 32, false},
    };
    // The clock is never set back between cases, so the 2^32 second wait comes last: any case
    // after it would start from a time too large for an int.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero stands for never shown. Without it, the time stored by the previous case would
        // count against this one.
        DataManager::saveData(SaveKey::HOUSE_ADS_LAST_TIME, 0);
        // Makes each case download afresh instead of building from the previous case's file.
        DataManager::saveData(SaveKey::HOUSE_ADS_DOWNLOAD_FLAG, false);
        ads.reset();
        ads = newManager();
        ads->setCanShowHouseAds(true);
        loadHouseAd(c.frequency);
        tick();
        // Never shown before: due at once, except when the frequency outlasts the epoch.
        const bool firstShown = c.frequency != INT_MAX;
        EXPECT_EQ(ads->isHouseAdsShowing(), firstShown);
        if (firstShown) {
            EXPECT_EQ(ads->getHouseContainer()->getParent(), layer.get());
            EXPECT_EQ(ads->getHouseContainer()->getLocalZOrder(), AdvertisementManager::kHouseAdZOrder);
            EXPECT_EQ(DataManager::loadData(SaveKey::HOUSE_ADS_LAST_TIME, 0), int(tg::clock::now()));
        }
        close();
        // The clock moves only here, so showing and closing happen at the same second and the wait
        // equals the time since the last showing. At 60 minutes, 3540 s is too early and 3600 s is
        // exactly enough: the limit itself counts as due.
        tg::clock::advance(double(c.wait));
        tick();
        EXPECT_EQ(ads->isHouseAdsShowing(), c.shownAgain && firstShown);
    }
}

TEST_F(HouseAdsTest, ClicksOpenTheLinkAndRestoreTheWebViewIcon) {
    ads->setCanShowHouseAds(true);
    ads->setCanShowWebViewIconAds(true);
    loadHouseAd(60);
    bridge->calls.clear();
    tick();
    ASSERT_TRUE(ads->isHouseAdsShowing());
    // Comparing the whole list also proves that showing the ad made no other host call.
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"hideWebViewIcon"});
    bridge->calls.clear();
    ads->houseAdsClicked(nullptr);
    EXPECT_FALSE(ads->isHouseAdsShowing());
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"OpenURL(http://example.test/landing,false)", "showWebViewIcon"}));

    // Switched off, the close keeps it off.
    tg::clock::advance(3600);
    ads->setCanShowWebViewIconAds(false);
    tick();
    ASSERT_TRUE(ads->isHouseAdsShowing());
    bridge->calls.clear();
    ads->houseAdsCloseClicked(nullptr);
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"hideWebViewIcon"});
    EXPECT_TRUE(logs.contains("house ads closed"));
}

TEST_F(HouseAdsTest, NotShownWhileSwitchedOffOrWithoutALayer) {
    // Frequency 0 keeps the ad due on every frame, so the switch and the layer alone decide.
    loadHouseAd(0);
    tick();
    EXPECT_FALSE(ads->isHouseAdsShowing());  // house ads start off
    ads->setCanShowHouseAds(true);
    // A null layer is accepted: nothing is shown, and the ad remains due for the next frame that
    // has one.
    ads->tick(kFrame, nullptr);
    EXPECT_FALSE(ads->isHouseAdsShowing());
    tick();
    EXPECT_TRUE(ads->isHouseAdsShowing());
}

// Zero means the opposite of what it does for the house ad: there it is due on every frame, here
// the dialog never shows.
TEST_F(HouseAdsTest, DialogAdShowsByItsFrequency) {
    struct Case {
        const char* name;
        int frequency;
        bool allowed;
        // One entry fewer than shown, since the first frame has no wait before it. With 30
        // minutes, the first frame shows the dialog, 1740 s later it is too early, and 60 s more
        // makes 1800 s, which is exactly due.
        std::vector<int64_t> waits;  // seconds before each further frame
        std::vector<bool> shown;     // after the first frame, then after each wait
    };
    const Case cases[] = {
        {"30 minutes", 30, true, {29 * 60, 60}, {true, false, true}},
        {"frequency 0: never", 0, true, {3600}, {false, false}},
        {"negative: never", -5, true, {3600}, {false, false}},
        {"switched off", 30, false, {3600}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts as if no dialog had been shown, whatever time the previous one stored.
        DataManager::saveData(SaveKey::DIALOG_ADS_LAST_TIME, 0);
        ads.reset();
        ads = newManager();
        ads->setCanShowDialogAds(c.allowed);
        ads->setDialogAds("example.test/app", "Try our other game", c.frequency);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            if (i > 0) tg::clock::advance(double(c.waits[i - 1]));
            // Each frame is judged by its own calls; an empty expected list therefore means that
            // the host was not called at all.
            bridge->calls.clear();
            tick();
            const std::vector<std::string> want =
                c.shown[i] ? std::vector<std::string>{"showDialogAds(Notice,Try our other game,Cancel,Install,example.test/app)"}
                           : std::vector<std::string>{};
            EXPECT_EQ(bridge->calls, want) << "frame " << i;
        }
    }
}

}  // namespace
}  // namespace adstest
