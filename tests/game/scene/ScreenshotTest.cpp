// The battle screen drawn and read back: where the top bar and the score label stand the
// picture shows them, not the bare battlefield under them.
#include "tests/support/TitleSceneFixture.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/battle/GameNode.h"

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

// The warning bars run over the head-up display: where a bar crosses the top bar's opaque
// pixels the picture changes when the warning comes on. Only the field, the bars and the top
// bar are drawn, so nothing else of the display changes with the warning.
TEST_F(ScreenshotTest, TheWarningBarsAreDrawnOverTheTopBar) {
    start();
    runSeconds(0.5f);
    tg::Node* field = camera().getRoot();
    tg::Node* bars = camera().getOverlay();
    tg::Node* topBarMenu = title->getTopBar()->getParent();
    // The frame shows the display's warning glows again: hide the rest before each picture.
    const auto onlyFieldBarsAndTopBar = [&] {
        for (const auto& child : title->getChildren())
            child->setVisible(child.get() == field || child.get() == bars || child.get() == topBarMenu);
    };
    onlyFieldBarsAndTopBar();
    field->setVisible(false);
    auto topBarOnly = capture();  // cleared transparent: its alpha is the top bar's cover
    onlyFieldBarsAndTopBar();
    auto calm = capture();
    battle().warningActive = true;
    frame();
    ASSERT_TRUE(camera().isWarningOn());
    onlyFieldBarsAndTopBar();
    auto warned = capture();
    ASSERT_TRUE(topBarOnly && calm && warned);

    const tg::Rect column = camera().getUpBars().front()->getBoundingBox();
    const tg::Rect top = title->getTopBar()->getBoundingBox();
    int covered = 0, changed = 0;
    for (int y = int(top.minY()); y < int(top.maxY()); ++y)
        for (int x = std::max(0, int(column.minX())); x < std::min(int(column.maxX()), int(Util::POINT_SCREEN.x)); ++x) {
            if (topBarOnly->getPixel(x, y).a < 255) continue;
            ++covered;
            changed += difference(calm->getPixel(x, y), warned->getPixel(x, y)) > 30;
        }
    ASSERT_GT(covered, 1000);
    EXPECT_GT(changed, covered / 2) << changed << " of " << covered;
}

}  // namespace
}  // namespace screentest
