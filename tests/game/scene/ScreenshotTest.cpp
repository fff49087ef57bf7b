// The battle screen drawn and read back: where the top bar and the score label stand the
// picture shows them, not the bare battlefield under them.
#include "tests/support/TitleSceneFixture.h"

#include <cstdlib>

#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"

namespace screentest {
namespace {

class ScreenshotTest : public TitleSceneTest {
protected:
    tg::RefPtr<tg::RenderTexture> capture() {
        auto shot = tg::RenderTexture::create(int(Util::POINT_SCREEN.x), int(Util::POINT_SCREEN.y));
        if (!shot) return nullptr;
        shot->beginWithClear(0, 0, 0, 0);
        shot->render(scene.get());
        shot->end();
        return shot;
    }
    // Everything of the screen but the battlefield hidden (or shown again).
    void showHud(bool on) {
        for (const auto& child : title->getChildren())
            if (child.get() != camera().getRoot()) child->setVisible(on);
    }
    static int difference(tg::Color4B a, tg::Color4B b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    static bool scoreYellow(tg::Color4B c) { return c.r > 200 && c.g > 160 && c.b < 140; }
    // How many pixels of `box` show the score's yellow.
    static int yellowPixels(const tg::RenderTexture& shot, const tg::Rect& box) {
        int count = 0;
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = int(box.minX()); x < int(box.maxX()); ++x) count += scoreYellow(shot.getPixel(x, y));
        return count;
    }
};

TEST_F(ScreenshotTest, TheTopBarAndTheScoreAreDrawnOverTheField) {
    setBases(1, 10);
    setScore(123'456'780);
    start();
    runSeconds(0.5f);
    auto withHud = capture();
    showHud(false);
    auto bare = capture();
    showHud(true);
    ASSERT_TRUE(withHud && bare);

    // The top bar's left end, beside the score's slot: dark blue over whatever the field had.
    const tg::Vec2 bar = title->getTopBar()->getPosition() + tg::Vec2{-300, 10};
    const tg::Color4B barPixel = withHud->getPixel(int(bar.x), int(bar.y));
    EXPECT_EQ(barPixel.a, 255);
    EXPECT_LT(barPixel.r, 80);
    EXPECT_GT(barPixel.b, barPixel.r);
    EXPECT_GT(difference(barPixel, bare->getPixel(int(bar.x), int(bar.y))), 30);

    // The score's digits are yellow where the label stands, and only with the display.
    ASSERT_EQ(title->getScoreLabel()->getString().substr(0, 7), "12,345,");
    const tg::Rect box = title->getScoreLabel()->getBoundingBox();
    EXPECT_GT(yellowPixels(*withHud, box), 100);
    EXPECT_EQ(yellowPixels(*bare, box), 0);
    // Saved as the player would see it (kept with the test's files for a look).
    EXPECT_TRUE(withHud->saveToFile("battle-screen.png"));
}

}  // namespace
}  // namespace screentest
