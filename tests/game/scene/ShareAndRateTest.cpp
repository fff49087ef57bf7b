// The battle screen's screenshot share with its hourly reward, its rating dialog and the
// advertisement calls it makes (entry switches, the frame's tick, the web-view icon ads).
#include "tests/support/TitleSceneFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/PictureLoader.h"
#include "engine/scene/RenderTexture.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/Services.h"
#include "game/ui/RateDialog.h"
#include "game/ui/RecordDialog.h"
#include "tests/support/LoopbackHttpServer.h"

namespace screentest {
namespace {

class ShareAndRateTest : public TitleSceneTest {
protected:
    void SetUp() override {
        TitleSceneTest::SetUp();
        http.setMainThreadQueue(tg::Director::getInstance()->getMainThreadQueue());
        services().adManager = tg::makeRef<AdvertisementManager>(http);
    }
    void TearDown() override {
        services().adManager.reset();
        http.shutdown();
        TitleSceneTest::TearDown();
    }
    AdvertisementManager& ads() { return *services().adManager; }
    RateDialog& rate() { return *title->getRateDialog(); }

    tg::test::LoopbackHttpServer server;
    tg::HttpClient http;
    // What the share flow was handed last: title, text, link, picture.
    std::vector<std::string> lastShare() const {
        std::vector<std::string> parts;
        std::string s = bridge->shareInfos.empty() ? "" : bridge->shareInfos.back();
        for (size_t at; (at = s.find('|')) != std::string::npos; s.erase(0, at + 1)) parts.push_back(s.substr(0, at));
        parts.push_back(s);
        return parts;
    }
};

TEST_F(ShareAndRateTest, ScreenshotSharesAndTheRewardComesOncePerCountdown) {
    setBases(1, 10);
    game().casualties = 1234;
    start();
    title->captureBtnCallback(nullptr);
    EXPECT_TRUE(modal().isHeld());  // while the capture is under way
    frame();
    EXPECT_FALSE(modal().isHeld());
    const std::string picture = tg::FileUtils::getInstance().getWritablePath() + "captureScene.png";
    EXPECT_TRUE(std::filesystem::exists(picture));
    ASSERT_EQ(lastShare().size(), 4u);
    EXPECT_EQ(lastShare()[0], "Terraguard");
    EXPECT_EQ(lastShare()[1].rfind("1234 soldiers fell", 0), 0u) << lastShare()[1];
    EXPECT_EQ(lastShare()[2], "https://play.google.com/store/apps/details?id=com.quillmoor.terraguard");
    EXPECT_EQ(lastShare()[3], picture);
    EXPECT_EQ(bridge->shareFlows, 1);
    EXPECT_EQ(bridge->rewardBearingShares, 1);  // the cooldown was over
    EXPECT_TRUE(logs.contains("Path : "));

    // The host reports the share done: the reward, once, and the hour starts.
    const int64_t before = game().score;
    bridge->shareDone = true;
    frame();
    const int64_t reward = game().score - before;
    EXPECT_GE(reward, 11 * 10 * 100);
    EXPECT_FLOAT_EQ(title->getShareCountdown(), TitleScene::kShareCooldown);

    // Within the hour: shared, but not reward-bearing, and a reported share pays nothing.
    runSeconds(60);
    title->captureBtnCallback(nullptr);
    frame();
    EXPECT_EQ(bridge->shareFlows, 2);
    EXPECT_EQ(bridge->rewardBearingShares, 1);
    const int64_t later = game().score;
    bridge->shareDone = true;
    frame();
    EXPECT_LT(game().score - later, reward / 10);
    EXPECT_FALSE(title->getScreenshotBonusSign()->isVisible());
}

TEST_F(ShareAndRateTest, ABadNameIsRefusedWithoutCoveringTheBattle) {
    start();
    for (const char* name : {"shot.bmp", "shot", "shot.png.txt"}) {
        title->saveScreenshot(name);
        EXPECT_FALSE(modal().isHeld()) << name;
    }
    frame();
    EXPECT_EQ(bridge->shareFlows, 0);
    EXPECT_EQ(logs.count("only PNG and JPEG", tg::log::Level::Error), 3);
}

// The record dialog's share: the dialog stays open, so the battle stays covered.
TEST_F(ShareAndRateTest, TheRecordDialogsShareKeepsItsModal) {
    start();
    title->recordBtnCallback(nullptr);
    ASSERT_TRUE(title->getRecordDialog()->isVisible());
    title->getRecordDialog()->twitterBtnCallback(nullptr);
    frame();  // the request is taken and the capture made
    frame();  // the capture is written and shared
    EXPECT_EQ(bridge->shareFlows, 1);
    EXPECT_TRUE(title->getRecordDialog()->isVisible());
    EXPECT_TRUE(modal().isHeld());
    title->getRecordDialog()->hide();
    EXPECT_FALSE(modal().isHeld());
}

TEST_F(ShareAndRateTest, RatingDialogCoversTheOtherDialogsAndRewardsOnceEver) {
    start();
    title->recordBtnCallback(nullptr);
    ASSERT_TRUE(title->getRecordDialog()->isVisible());
    const int hiddenBefore = bridge->iconAdsHidden;
    battle().events.rateAsked = true;
    frame();
    EXPECT_FALSE(battle().events.rateAsked);
    EXPECT_FALSE(title->getRecordDialog()->isVisible());
    EXPECT_EQ(modal().holders(), std::vector<std::string>{"rate dialog"});  // the record dialog's went with it
    EXPECT_TRUE(rate().isVisible());
    EXPECT_EQ(rate().getRoot()->getLocalZOrder(), Util::LAYER_PAUSE);
    EXPECT_GT(bridge->iconAdsHidden, hiddenBefore);
    EXPECT_FLOAT_EQ(rate().getPanel()->getScale(), 0);
    runSeconds(0.8f);
    EXPECT_FLOAT_EQ(rate().getPanel()->getScale(), 1);
    EXPECT_FALSE(title->getButtonMenu()->isEnabled());

    const int64_t before = game().score;
    const int shownBefore = bridge->iconAdsShown;
    title->rateItBtnCallback(nullptr);
    EXPECT_EQ(bridge->opened, std::vector<std::string>{"market://details?id=com.example.terraguard,false"});
    EXPECT_TRUE(DataManager::loadData(SaveKey::RATE_IT_FINISH, false));
    runSeconds(0.6f);
    EXPECT_GE(game().score - before, int64_t(200000));  // tenths: 20,000 shown points
    EXPECT_FALSE(rate().isVisible());
    EXPECT_FALSE(modal().isHeld());
    EXPECT_EQ(bridge->iconAdsShown, shownBefore + 1);  // a phone gets its icon ads back

    // The next time it shows, the rate button does nothing; the close button still closes.
    battle().events.rateAsked = true;
    frame();
    runSeconds(0.8f);
    const int64_t again = game().score;
    title->rateItBtnCallback(nullptr);
    runSeconds(0.6f);
    EXPECT_EQ(bridge->opened.size(), 1u);
    EXPECT_TRUE(rate().isVisible());
    EXPECT_LT(game().score - again, int64_t(200000));
    bridge->tablet = true;
    const int shownOnTablet = bridge->iconAdsShown;
    title->cancelRateBtnCallback(nullptr);
    runSeconds(0.6f);
    EXPECT_FALSE(rate().isVisible());
    EXPECT_FALSE(modal().isHeld());
    EXPECT_EQ(bridge->iconAdsShown, shownOnTablet);  // not on a tablet
}

TEST_F(ShareAndRateTest, RatingDialogClosesTheBuildDialog) {
    start();
    battle().events.dialog = DialogRequest{.category = 0};
    frame();
    ASSERT_TRUE(dialog().isOpen());
    battle().events.rateAsked = true;
    frame();
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_TRUE(rate().isVisible());
    EXPECT_TRUE(modal().isHeld());
    runSeconds(1);
    EXPECT_TRUE(modal().isHeld());  // nothing under it reopens the battle
    title->cancelRateBtnCallback(nullptr);
    runSeconds(0.6f);
    EXPECT_FALSE(modal().isHeld());
}

TEST_F(ShareAndRateTest, EnteringTheScreenSetsEveryAdvertisementSwitch) {
    ads().setcanShowIconAds(true);
    ads().setCanShowWebViewIconAds(true);
    start();
    EXPECT_FALSE(ads().canShowIconAds());
    EXPECT_TRUE(ads().canShowHouseAds());
    EXPECT_TRUE(ads().canShowDialogAds());
    EXPECT_TRUE(ads().canShowBannerAds());
    EXPECT_FALSE(ads().canShowWebViewIconAds());
}

// The dialog as the player sees it: the battle blacked out, the panel at the centre with
// the rate button below its middle, the close cross at its top-right corner. Set
// TG_SCREENSHOT_DIR to keep the picture.
TEST_F(ShareAndRateTest, RatingDialogAsDrawn) {
    setBases(1, 10);
    start();
    battle().events.rateAsked = true;
    frame();
    runSeconds(0.8f);
    auto shot = tg::RenderTexture::create(int(Util::POINT_SCREEN.x), int(Util::POINT_SCREEN.y));
    shot->beginWithClear(0, 0, 0, 1);
    shot->render(scene.get());
    shot->end();
    if (const char* out = std::getenv("TG_SCREENSHOT_DIR")) {
        shot->saveToFile("rate-dialog.png", tg::RenderTexture::Format::PNG);
        std::filesystem::create_directories(out);
        std::filesystem::copy_file(tg::FileUtils::getInstance().getWritablePath() + "rate-dialog.png",
                                   std::string(out) + "/rate-dialog.png", std::filesystem::copy_options::overwrite_existing);
    }
    auto brightness = [&](tg::Vec2 p) {
        const tg::Color4B c = shot->getPixel(int(p.x), int(p.y));
        return c.r + c.g + c.b;
    };
    const tg::Vec2 centre = Util::POINT_CENTER;
    // Far from the panel the battle is blacked out; the panel and its buttons are lit.
    EXPECT_LT(brightness({10, 10}), 120);
    EXPECT_LT(brightness({10, Util::POINT_SCREEN.y - 10}), 120);
    EXPECT_GT(brightness(centre + tg::Vec2{0, 100}), 150);
    EXPECT_GT(brightness(centre + tg::Vec2{0, RateDialog::kRateButtonY}), 150);
    const tg::Vec2 close = rate().getCloseButton()->getPosition();
    EXPECT_GT(close.x, 0);
    EXPECT_GT(close.y, 0);
    EXPECT_FLOAT_EQ(rate().getCloseButton()->getRotation(), 45);
}

// The frame ticks the ads with this screen as their layer; the web-view icon ads stand
// aside while the house ad shows and come back when it closes.
TEST_F(ShareAndRateTest, TheHouseAdShowsOnTheBattleScreenAndTheWebViewIconAdsStandAside) {
    auto picture = tg::RenderTexture::create(260, 200);
    picture->beginWithClear(0.8f, 0.2f, 0.2f, 1);
    picture->end();
    ASSERT_TRUE(picture->saveToFile("source.png", tg::RenderTexture::Format::PNG));
    const std::vector<uint8_t> bytes = tg::FileUtils::getInstance().getDataFromFile(
        tg::FileUtils::getInstance().getWritablePath() + "source.png");
    server.setHandler([bytes](const tg::test::LoopbackHttpServer::Request&) {
        return tg::test::LoopbackHttpServer::Reply::bytes(bytes, "image/png");
    });
    ads().setHouseAds(server.url("/house.png"), "example.test/landing", 60);
    ASSERT_TRUE(http.waitUntilIdle(std::chrono::seconds(30)));
    start();  // the reply runs in the first frame and hands the picture to the decoder
    ASSERT_TRUE(tg::PictureLoader::getInstance().waitUntilIdle(std::chrono::seconds(30)));
    frame();  // the decoded picture becomes the ad
    frame();  // and the ad shows
    ASSERT_TRUE(ads().isHouseAdsShowing()) << logs.all();
    EXPECT_EQ(ads().getHouseContainer()->getParent(), title);
    // Touches behind it go nowhere: the screenshot button under the backdrop stays still.
    tap(title->getScreenshotButton());
    frame();
    EXPECT_EQ(bridge->shareFlows, 0);
    EXPECT_TRUE(ads().isHouseAdsShowing());
    const int hidden = bridge->iconAdsHidden;
    frame();
    EXPECT_EQ(bridge->iconAdsHidden, hidden);  // hidden once, not every frame
    const int shown = bridge->iconAdsShown;
    ads().houseAdsCloseClicked(nullptr);
    frame();
    EXPECT_EQ(bridge->iconAdsShown, shown + 1);
}

}  // namespace
}  // namespace screentest
