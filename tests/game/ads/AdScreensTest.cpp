// The ads as the player sees them, drawn headless and read back: the house ad over a dimmed
// screen with its close button, an icon ad at its place, the banner stand-in strip at the
// bottom. Set TG_SCREENSHOT_DIR to keep the pictures.
#include "tests/game/ads/AdsFixture.h"

#include <cstdlib>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "game/core/Util.h"

namespace adstest {
namespace {

class AdScreensTest : public AdsTest {
protected:
    tg::RefPtr<tg::RenderTexture> draw(const char* name) {
        auto shot = tg::RenderTexture::create(int(Util::POINT_SCREEN.x), int(Util::POINT_SCREEN.y));
        shot->beginWithClear(0, 0, 0, 1);
        shot->render(scene.get());
        shot->end();
        if (const char* out = std::getenv("TG_SCREENSHOT_DIR")) {
            // Saved in the writable folder (the only place it writes), then copied out.
            shot->saveToFile(name, tg::RenderTexture::Format::PNG);
            std::filesystem::create_directories(out);
            std::filesystem::copy_file(tg::FileUtils::getInstance().getWritablePath() + name,
                                       std::string(out) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return shot;
    }
    static bool near(tg::Color4B a, tg::Color4B b, int tolerance = 24) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
};

TEST_F(AdScreensTest, HouseIconAndBannerAsDrawn) {
    tg::plugin::PlaceholderAdsPlugin::setDrawsStrips(true);  // the banner as people testing the ads see it
    // A light backdrop stands for the battle behind the ads.
    layer->addChild(tg::LayerColor::create({180, 200, 160, 255}), -1);
    servePng("/house.png", 260, 320, {210, 60, 40, 255});
    servePng("/icon.png", 50, 50, {40, 90, 220, 255});
    ads->setHouseAds(server.url("/house.png"), "example.test/h", 60);
    ads->setIconAds(0, server.url("/icon.png"), "example.test/i");
    ads->setAdmob("pub-1", 1);
    settle();
    ads->setIconPos({100, 600});
    ads->setcanShowIconAds(true);
    ads->setCanShowBannerAds(true);
    ads->setCanShowHouseAds(true);
    tick();
    ASSERT_TRUE(ads->isHouseAdsShowing());

    auto house = draw("ads-house.png");
    const tg::Vec2 c = Util::POINT_CENTER;
    EXPECT_TRUE(near(house->getPixel(int(c.x), int(c.y)), {210, 60, 40, 255}));
    // Outside the picture the battle is dimmed by the backdrop, not hidden.
    const tg::Color4B outside = house->getPixel(20, 20);
    EXPECT_LT(outside.g, 200);
    EXPECT_GT(outside.g, 20);
    // The close button stands at the picture's top-right corner (520 x 640 shown).
    tg::MenuItem* image = ads->getHouseImageItem();
    const tg::Rect box = image->getBoundingBox();
    EXPECT_NEAR(box.size.width, 520, 0.5);
    EXPECT_FALSE(near(house->getPixel(int(box.maxX() + 5), int(box.maxY() + 5)), outside, 10));

    ads->houseAdsCloseClicked(nullptr);
    tick();
    auto screen = draw("ads-icon-banner.png");
    // The icon ad, 100 wide, at (100, 600).
    EXPECT_TRUE(near(screen->getPixel(100, 600), {40, 90, 220, 255}));
    EXPECT_TRUE(near(screen->getPixel(100, 600 + 45), {40, 90, 220, 255}));
    EXPECT_FALSE(near(screen->getPixel(100, 600 + 56), {40, 90, 220, 255}));
    // The banner stand-in: a dark strip along the bottom edge, the battle above it.
    EXPECT_EQ(ads->getCurrentBanner(), 0);
    const tg::Color4B strip = screen->getPixel(10, 10);
    EXPECT_LT(strip.r + strip.g + strip.b, 200);
    EXPECT_TRUE(near(screen->getPixel(10, 120), {180, 200, 160, 255}));
}

}  // namespace
}  // namespace adstest
