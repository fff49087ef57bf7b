// Icon ads downloaded into their slots take turns every 31 seconds.
#include "tests/game/ads/AdsFixture.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

namespace adstest {
namespace {

class IconAdsTest : public AdsTest {
protected:
    void loadIcons(int n) {
        for (int i = 0; i < n; ++i) {
            servePng("/icons/" + std::to_string(i) + ".png", 50, 50, {uint8_t(60 * i), 120, 200, 255});
            ads->setIconAds(i, server.url("/icons/" + std::to_string(i) + ".png"), "example.test/i" + std::to_string(i));
        }
        ads->setIconAdsCount(n);
        settle();
    }
    // The slot on screen, -1 for none (and never two at once).
    int visibleIcon() const {
        int shown = -1;
        for (int i = 0; i < AdvertisementManager::kIconSlots; ++i) {
            tg::MenuItem* item = ads->getIconItem(i);
            if (!item || !item->isVisible()) continue;
            EXPECT_EQ(shown, -1) << "two icons at once";
            shown = i;
        }
        return shown;
    }
    // Frames of 1/60 s for `seconds`.
    void play(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) tick();
    }
};

TEST_F(IconAdsTest, ThreeIconsTakeTurnsEvery31Seconds) {
    loadIcons(3);
    ASSERT_TRUE(ads->hasIconAds()) << logs.all();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(ads->getIconItem(i), nullptr);
        EXPECT_FLOAT_EQ(ads->getIconItem(i)->getScale(), 2.0f);  // shown 100 wide
        EXPECT_TRUE(savedFile("iconads" + std::to_string(i) + ".png"));
    }
    ads->setIconPos({100, 600});
    ads->setcanShowIconAds(true);
    tick();
    EXPECT_EQ(visibleIcon(), 0);
    EXPECT_EQ(ads->getIconContainer()->getParent(), layer.get());
    EXPECT_EQ(ads->getIconContainer()->getLocalZOrder(), AdvertisementManager::kIconZOrder);
    EXPECT_EQ(ads->getIconItem(0)->getPosition(), tg::Vec2(100, 600));
    // Each change, with the frame it came in: 31 s apart, through all three and round again.
    std::vector<std::pair<int, int>> changes;  // frame, slot
    int shown = 0;
    for (int frame = 1; frame <= 6 * 31 * 60 + 30; ++frame) {
        tick();
        if (visibleIcon() != shown) changes.emplace_back(frame, shown = visibleIcon());
    }
    const int expected[] = {1, 2, 0, 1, 2, 0};
    ASSERT_EQ(changes.size(), std::size(expected));
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].second, expected[i]);
        EXPECT_NEAR(changes[i].first, int(i + 1) * 31 * 60, 1) << "change " << i;
    }
}

TEST_F(IconAdsTest, SwitchedOffTheyLeaveTheScreenAndComeBackOneSecondAfterSwitchingOn) {
    loadIcons(2);
    ads->setcanShowIconAds(true);
    tick();
    ASSERT_EQ(visibleIcon(), 0);
    ads->setcanShowIconAds(false);
    EXPECT_EQ(visibleIcon(), -1);
    EXPECT_EQ(ads->getIconContainer()->getParent(), nullptr);
    play(60);
    EXPECT_EQ(ads->getIconContainer()->getParent(), nullptr);
    ads->setcanShowIconAds(true);
    EXPECT_EQ(visibleIcon(), 0);  // the current icon shows again at once ...
    play(0.9f);
    EXPECT_EQ(ads->getIconContainer()->getParent(), nullptr);
    play(0.2f);  // ... and the container is back, with the next icon, after a second
    EXPECT_EQ(ads->getIconContainer()->getParent(), layer.get());
    EXPECT_EQ(visibleIcon(), 1);
}

TEST_F(IconAdsTest, AClickOpensThatIconsLinkAndFailedSlotsAreSkipped) {
    // Slot 1's picture is missing on the server: slots 0 and 2 take turns.
    servePng("/icons/0.png", 50, 50, {200, 0, 0, 255});
    servePng("/icons/2.png", 50, 50, {0, 0, 200, 255});
    for (int i = 0; i < 3; ++i)
        ads->setIconAds(i, server.url("/icons/" + std::to_string(i) + ".png"), "example.test/i" + std::to_string(i));
    ads->setIconAds(12, server.url("/icons/0.png"), "x");  // no such slot
    settle();
    EXPECT_EQ(ads->getIconItem(1), nullptr);
    EXPECT_TRUE(logs.contains("response failed"));
    EXPECT_TRUE(logs.contains("icon slot 12 is outside"));
    ads->setcanShowIconAds(true);
    tick();
    EXPECT_EQ(visibleIcon(), 0);
    play(31);
    EXPECT_EQ(visibleIcon(), 2);
    bridge->calls.clear();
    ads->iconAdsClicked(ads->getIconItem(2));
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"OpenURL(http://example.test/i2,false)"});
}

}  // namespace
}  // namespace adstest
