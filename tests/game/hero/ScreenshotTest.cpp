// Pictures of the special unit as the player sees it: the cut-in over the field, the hero
// fighting with its hit counter, and the final blow. Saved into the writable folder (and
// copied to $TG_HERO_SHOTS when set, to look at them).
#include "tests/game/hero/HeroFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/RenderTexture.h"

namespace herotest {
namespace {

class HeroPictures : public HeroTest {
protected:
    tg::RefPtr<tg::RenderTexture> shoot(const std::string& name) {
        tg::RefPtr<tg::RenderTexture> shot = tg::RenderTexture::captureRunningScene();
        if (!shot) return nullptr;
        EXPECT_TRUE(shot->saveToFile(name, tg::RenderTexture::Format::PNG));
        if (const char* out = std::getenv("TG_HERO_SHOTS")) {
            std::filesystem::create_directories(out);
            std::filesystem::copy_file(tg::FileUtils::getInstance().getWritablePath() + "/" + name,
                                       std::filesystem::path(out) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return shot;
    }

    static int difference(const tg::RenderTexture& a, const tg::RenderTexture& b, tg::Vec2 at) {
        const tg::Color4B p = a.getPixel(int(at.x), int(at.y));
        const tg::Color4B q = b.getPixel(int(at.x), int(at.y));
        return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
};

TEST_F(HeroPictures, CutInHeroWithItsCounterAndTheFinalBlow) {
    camera->moveToTop();
    runSeconds(1);
    const auto field = shoot("hero-00-field.png");
    ASSERT_TRUE(field);
    callHero();
    runSeconds(0.8f);
    const auto cutin = shoot("hero-01-cutin.png");
    runSeconds(1.4f);
    const auto emblem = shoot("hero-02-cutin-emblem.png");
    runSeconds(2.0f);  // 4.2 s: the hero has landed
    const auto entrance = shoot("hero-03-entrance.png");
    ASSERT_TRUE(runUntilState(SuperHero::kWaiting));
    runSeconds(0.3f);
    const auto waiting = shoot("hero-04-waiting.png");
    for (int i = 0; i < 23; ++i) {
        tapMonster();
        runFrames(6);
    }
    runFrames(3);
    const auto fight = shoot("hero-05-fight.png");
    ASSERT_TRUE(runUntilState(SuperHero::kFinalBlow));
    runSeconds(1.3f);
    const auto blow = shoot("hero-06-final-blow.png");
    runSeconds(0.55f);
    const auto blasts = shoot("hero-07-explosions.png");
    ASSERT_TRUE(cutin && emblem && entrance && waiting && fight && blow && blasts);

    // The cut-in covers the field; in the fight the counter stands right of centre.
    const tg::Vec2 centre = Util::POINT_CENTER;
    EXPECT_GT(difference(*field, *cutin, centre), 60);
    const tg::Sprite* counter = hero().getHitCountFrame();
    const tg::Vec2 c = counter->convertToWorldSpace({counter->getContentSize().width / 2, 30});
    EXPECT_GT(difference(*field, *fight, c), 60);
    EXPECT_EQ(hero().getHitCountLabel()->getString(), "24");  // 23 strikes and the blow
    // The shade darkens the field behind the final blow.
    const tg::Vec2 grass{600, 300};
    const tg::Color4B lit = fight->getPixel(int(grass.x), int(grass.y));
    const tg::Color4B shaded = blow->getPixel(int(grass.x), int(grass.y));
    EXPECT_LT(shaded.r + shaded.g + shaded.b, (lit.r + lit.g + lit.b) * 3 / 4)
        << int(lit.r) << "," << int(lit.g) << "," << int(lit.b) << " vs " << int(shaded.r) << "," << int(shaded.g)
        << "," << int(shaded.b);
}

}  // namespace
}  // namespace herotest
