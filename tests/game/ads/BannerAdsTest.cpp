// Banner networks through the ad plug-in framework: set-up by name, the weighted rotation
// with the seeded generator, the switch, and standing aside for the house ad.
#include "tests/game/ads/AdsFixture.h"

#include "engine/base/Random.h"
#include "engine/scene/Label.h"

namespace adstest {
namespace {

using tg::plugin::PlaceholderAdsPlugin;

class BannerAdsTest : public AdsTest {
protected:
    PlaceholderAdsPlugin* plugin(int slot) const {
        return dynamic_cast<PlaceholderAdsPlugin*>(ads->getBannerPlugin(slot));
    }
};

TEST_F(BannerAdsTest, NetworksLoadTheirPlugInsByNameWithTheirMaps) {
    ads->setAdmob("pub-1", 1);
    ads->setAdmediation("med-key", 3);
    ads->setAdstir("media-9", "1", 100);
    ASSERT_TRUE(ads->hasBannerAds());
    for (int slot : {0, 1, 3}) ASSERT_NE(plugin(slot), nullptr) << slot;
    EXPECT_EQ(plugin(0)->getPluginName(), "AdsAdmob");
    EXPECT_EQ(plugin(3)->getPluginName(), "AdsAdstir");
    EXPECT_EQ(ads->getBannerPlugin(2), nullptr);
    EXPECT_TRUE(logs.contains("AdsAdmob (placeholder): configured with AdmobID"));
    EXPECT_TRUE(logs.contains("AdsAdstir (placeholder): configured with AdstirFrameNo, AdstirMediaID"));
    // A slot that holds a plug-in keeps it.
    PlaceholderAdsPlugin* first = plugin(0);
    ads->setAdmob("pub-2", 5);
    EXPECT_EQ(plugin(0), first);
    EXPECT_EQ(ads->banner(0).id, "pub-1");

    // A name no host registered leaves the slot empty and changes nothing else.
    tg::plugin::PluginManager::getInstance().unregisterAll();
    auto bare = newManager();
    bare->setAdmob("pub-1", 1);
    EXPECT_FALSE(bare->hasBannerAds());
    EXPECT_TRUE(logs.contains("no plug-in named AdsAdmob"));
    bare->setCanShowBannerAds(true);
    bare->tick(kFrame, layer.get());
    EXPECT_EQ(bare->getCurrentBanner(), -1);
}

// A desktop player has no ad network: a shown banner is logged and draws nothing, unless
// the strips are asked for (people testing the ads).
TEST_F(BannerAdsTest, AShownStandInDrawsNothingUnlessItsStripIsAskedFor) {
    struct Case {
        bool strips;
        size_t added;  // nodes the show adds to the running scene
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        PlaceholderAdsPlugin::setDrawsStrips(c.strips);
        ads = newManager();
        ads->setAdmob("pub-1", 1);
        const size_t before = scene->getChildrenCount();
        ads->setCanShowBannerAds(true);
        tick();
        ASSERT_EQ(ads->getCurrentBanner(), 0) << c.strips;
        EXPECT_TRUE(plugin(0)->isShowing()) << c.strips;
        EXPECT_EQ(scene->getChildrenCount(), before + c.added) << c.strips;
        EXPECT_EQ(plugin(0)->getStrip() != nullptr, c.strips);
        EXPECT_TRUE(logs.contains("AdsAdmob (placeholder): show at")) << c.strips;
        ads->setCanShowBannerAds(false);
        EXPECT_FALSE(plugin(0)->isShowing()) << c.strips;
        EXPECT_EQ(scene->getChildrenCount(), before) << c.strips;
    }
}

TEST_F(BannerAdsTest, RotationFollowsTheWeightsAndShowsAPlaceholderStrip) {
    PlaceholderAdsPlugin::setDrawsStrips(true);
    ads->setAdmob("pub-1", 1);
    ads->setAdmediation("med-key", 3);
    ads->setCanShowBannerAds(true);
    tick();  // the first choice comes on the next frame
    const int first = ads->getCurrentBanner();
    ASSERT_TRUE(first == 0 || first == 1);
    PlaceholderAdsPlugin* shown = plugin(first);
    ASSERT_TRUE(shown->isShowing());
    tg::Node* strip = shown->getStrip();
    EXPECT_EQ(strip->getParent(), scene.get());
    EXPECT_FLOAT_EQ(strip->getPositionY(), tg::Director::getInstance()->getVisibleOrigin().y);  // bottom centre
    ASSERT_EQ(strip->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<tg::Label*>(strip->getChildren()[0].get())->getString(),
              shown->getPluginName() + " banner (placeholder)");

    // Thirty seconds per choice; mediation about three times in four, one strip at a time.
    tg::random::seed(42);
    int mediation = 0;
    constexpr int kChoices = 400;
    for (int i = 0; i < kChoices; ++i) {
        ads->tick(AdvertisementManager::kBannerPeriod, layer.get());
        mediation += ads->getCurrentBanner() == 1;
        EXPECT_NE(plugin(0)->isShowing(), plugin(1)->isShowing());
    }
    EXPECT_NEAR(double(mediation) / kChoices, 0.75, 0.06);
    EXPECT_TRUE(logs.contains("Banner Ads Show: -1->"));

    // Switched off: hidden, none current; on again: a choice on the next frame.
    ads->setCanShowBannerAds(false);
    EXPECT_EQ(ads->getCurrentBanner(), -1);
    EXPECT_FALSE(plugin(0)->isShowing() || plugin(1)->isShowing());
    ads->setCanShowBannerAds(true);
    tick();
    EXPECT_NE(ads->getCurrentBanner(), -1);
}

TEST_F(BannerAdsTest, WeightsOfZeroOrLessNeverWin) {
    ads->setAdmob("pub-1", 0);
    ads->setAdmediation("med-key", -7);
    ads->setCanShowBannerAds(true);
    for (int i = 0; i < 5; ++i) ads->tick(AdvertisementManager::kBannerPeriod, layer.get());
    EXPECT_EQ(ads->getCurrentBanner(), -1);
    EXPECT_FALSE(plugin(0)->isShowing() || plugin(1)->isShowing());
}

TEST_F(BannerAdsTest, TheSameChoiceShowsAgainAndAHouseAdPutsTheBannerAside) {
    ads->setAdmob("pub-1", 5);
    ads->setCanShowBannerAds(true);
    tick();
    ASSERT_EQ(ads->getCurrentBanner(), 0);
    ads->tick(AdvertisementManager::kBannerPeriod, layer.get());
    EXPECT_EQ(plugin(0)->showCount(), 2);  // hidden and shown again
    EXPECT_TRUE(plugin(0)->isShowing());

    servePng("/ads/house.png", 260, 200, {200, 40, 40, 255});
    ads->setHouseAds(server.url("/ads/house.png"), "example.test/landing", 60);
    settle();
    ads->setCanShowHouseAds(true);
    tick();
    ASSERT_TRUE(ads->isHouseAdsShowing());
    EXPECT_EQ(ads->getCurrentBanner(), -1);
    EXPECT_FALSE(plugin(0)->isShowing());
    for (int i = 0; i < 3; ++i) ads->tick(AdvertisementManager::kBannerPeriod, layer.get());
    EXPECT_EQ(ads->getCurrentBanner(), -1);  // none while the house ad shows
    ads->houseAdsCloseClicked(nullptr);
    tick();
    EXPECT_EQ(ads->getCurrentBanner(), 0);  // the first frame after it closes
}

TEST_F(BannerAdsTest, SmartMadIsDrawnByTheHostAndNeverChosen) {
    ads->setSmartMad("id1", "id2", true, 100);
    ads->setAdmob("pub-1", 1);
    EXPECT_TRUE(ads->hasSmartMad());
    EXPECT_EQ(bridge->count("initSmartMad"), 1);
    ads->setCanShowBannerAds(true);
    bridge->calls.clear();
    for (int i = 0; i < 4; ++i) ads->tick(AdvertisementManager::kBannerPeriod, layer.get());
    EXPECT_EQ(ads->getCurrentBanner(), 0);
    EXPECT_EQ(bridge->count("showSmartMad"), 0);
    EXPECT_GE(bridge->count("hideSmartMad"), 1);
}

}  // namespace
}  // namespace adstest
