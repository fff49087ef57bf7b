// The battlefield camera on the running battle screen: content size by opened bands, the
// 0.5 s busy rule of the top and bottom moves, the accelerating scroll toward a fireball,
// the warning bars, tutorial pinning and the capture.
#include "tests/support/TitleSceneFixture.h"

#include <vector>

#include "engine/scene/RenderTexture.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/scenes/KillBossScene.h"
#include "tests/support/FrameRates.h"

namespace screentest {
namespace {

class CameraTest : public TitleSceneTest {
protected:
    float offset() { return camera().GetOffsetY(); }
};

TEST_F(CameraTest, ContentHeightFollowsTheOpenedBands) {
    struct Case {
        int opened;
        float height;
    };
    for (const Case c : {Case{1, 1405}, Case{5, 2405}, Case{10, 3655}}) {
        SCOPED_TRACE(c.opened);
        TearDown();
        SetUp();
        setOpenedCategories(c.opened);
        start();
        const tg::Size content = camera().getScrollView()->getContentSize();
        EXPECT_FLOAT_EQ(content.height, c.height);
        EXPECT_FLOAT_EQ(content.width, 640);
        // The view stops the top bar's 95 units short of the screen's top.
        EXPECT_FLOAT_EQ(camera().getScrollView()->getViewSize().height, 960 - 95);
        EXPECT_FLOAT_EQ(camera().GetMinOffsetY(), -(c.height - 865));
        EXPECT_FLOAT_EQ(offset(), 0);  // starts at the mother base
    }
}

// A second top or bottom press within 0.5 s of the first does nothing.
TEST_F(CameraTest, TopAndBottomMovesAreRefusedForHalfASecond) {
    start();
    const float top = camera().GetMinOffsetY();
    camera().moveToTop();
    EXPECT_TRUE(camera().isScrollBusy());
    runSeconds(0.2f);
    EXPECT_FLOAT_EQ(offset(), top);
    camera().moveToBottom();
    runSeconds(0.2f);
    EXPECT_FLOAT_EQ(offset(), top);
    runSeconds(0.15f);  // 0.55 s after the first press
    EXPECT_FALSE(camera().isScrollBusy());
    camera().moveToBottom();
    runSeconds(0.2f);
    EXPECT_FLOAT_EQ(offset(), 0);
    // Pressed twice: only one scroll starts and the busy time is not extended.
    camera().getScrollView()->setContentOffset({0, 0});
    runSeconds(0.4f);
    camera().moveToTop();
    EXPECT_FLOAT_EQ(offset(), 0);
    runSeconds(0.15f);
    camera().moveToTop();
    runSeconds(0.2f);
    EXPECT_FLOAT_EQ(offset(), top);
}

// Toward a fireball the camera moves 30, 35, 40, … units a frame and stops once past it.
TEST_F(CameraTest, FocusScrollAcceleratesTowardTheFireball) {
    setOpenedCategories(10);
    setBases(1, 5);
    start();
    boss().AttackEnemy(1);
    ASSERT_TRUE(boss().isFireEnemy());
    camera().movetoEmemy();
    ASSERT_EQ(camera().getEnemyScrollMode(), 1);  // from the mother base up to the monster's fireball
    std::vector<float> steps;
    while (camera().getEnemyScrollMode() != 0 && steps.size() < 1200) {
        const float before = offset();
        frame();
        steps.push_back(offset() - before);
    }
    ASSERT_GE(steps.size(), 3u);
    EXPECT_FLOAT_EQ(steps[0], -30);
    EXPECT_FLOAT_EQ(steps[1], -35);
    EXPECT_FLOAT_EQ(steps[2], -40);
    // The fireball starts above the field's end: the view waits at the top until it is
    // within reach, then the scroll ends there.
    EXPECT_EQ(camera().getEnemyScrollMode(), 0);
    EXPECT_FLOAT_EQ(offset(), camera().GetMinOffsetY());
    EXPECT_LE(offset(), -boss().myEnemyPoint().y);
}

TEST_F(CameraTest, FocusWithoutRoomStopsAtTheEndOfTheField) {
    start();
    // No fireball (or one shot down on the way): the target is the bottom, which a downward
    // scroll can never pass; it ends there instead of holding the view for good.
    camera().getScrollView()->setContentOffset({0, -200});
    camera().movetoEmemy();
    ASSERT_EQ(camera().getEnemyScrollMode(), 2);
    runFrames(5);  // 30 + 35 + 40 + 45 + 50 ≥ 200
    EXPECT_EQ(camera().getEnemyScrollMode(), 0);
    EXPECT_FLOAT_EQ(offset(), 0);
}

// Two columns of bars cover the view; they show and blink with the warning and run along
// the edges in opposite directions, wrapping round.
TEST_F(CameraTest, WarningBarsShowBlinkAndRun) {
    start();
    const auto& up = camera().getUpBars();
    const auto& down = camera().getDownBars();
    ASSERT_EQ(up.size(), 6u);  // (960 − 95) / 195 + 1 = 5.4 → bars 0..5
    ASSERT_EQ(down.size(), 6u);
    for (const tg::Sprite* bar : up) EXPECT_FALSE(bar->isVisible());
    EXPECT_FLOAT_EQ(up[0]->getPositionX(), 320 + 245);
    EXPECT_FLOAT_EQ(down[0]->getPositionX(), 320 - 245);
    EXPECT_FLOAT_EQ(down[0]->getRotation(), 180);

    battle().warningActive = true;
    const float up0 = up[0]->getPositionY();
    const float down1 = down[1]->getPositionY();
    frame();
    EXPECT_TRUE(camera().isWarningOn());
    for (const tg::Sprite* bar : up) EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(up[0]->getPositionY(), up0 + 3);
    EXPECT_FLOAT_EQ(down[1]->getPositionY(), down1 - 3);
    // The lowest down bar has left the view and starts again above the top one.
    EXPECT_FLOAT_EQ(down[0]->getPositionY(), 195 * 0.5f + 5 * 195 - 3);
    runSeconds(1.0f);
    EXPECT_LT(up[0]->getOpacity(), 20);  // faded out over a second
    runSeconds(1.0f);
    EXPECT_GT(up[0]->getOpacity(), 235);  // and back
    // After a long run every bar is still within one bar of the view.
    runSeconds(10);
    const float h = 195;
    for (const tg::Sprite* bar : up) {
        EXPECT_GE(bar->getPositionY(), -h * 0.5f);
        EXPECT_LE(bar->getPositionY() - h * 0.5f, 5 * h);
    }
    for (const tg::Sprite* bar : down) {
        EXPECT_GE(bar->getPositionY() - h * 0.5f, -h);
        EXPECT_LE(bar->getPositionY(), h * 0.5f + 5 * h);
    }
    battle().warningActive = false;
    frame();
    for (const tg::Sprite* bar : down) EXPECT_FALSE(bar->isVisible());
}

// The bars run 180 units a second whatever the frame rate; at 60 Hz exactly 3 a frame.
TEST_F(CameraTest, WarningBarsCoverTheSameGroundInASecondAtAnyFrameRate) {
    for (const tg::test::FrameRate& rate : tg::test::kFrameRates) {
        SCOPED_TRACE(rate.hz);
        TearDown();
        SetUp();
        start();
        const auto& up = camera().getUpBars();
        const auto& down = camera().getDownBars();
        battle().warningActive = true;
        frame();  // the warning starts
        // The lowest up bar and the highest down bar are the farthest from wrapping round.
        const float up0 = up[0]->getPositionY(), downTop = down.back()->getPositionY();
        for (int f = 0; f < int(rate.hz); ++f) tg::Director::getInstance()->step(1 / rate.hz);
        EXPECT_NEAR(up[0]->getPositionY() - up0, 180, rate.tolerance);
        EXPECT_NEAR(downTop - down.back()->getPositionY(), 180, rate.tolerance);
    }
}

// The tutorial holds the camera: at the build step on the mother base, while the monster
// is watched at the top; the player cannot drag it away.
TEST_F(CameraTest, TutorialStatusesPinTheCamera) {
    start();
    struct Case {
        int status;
        bool pinnedTop;
        bool pinnedBottom;
        bool touchOff;
    };
    const Case cases[] = {{8, false, true, true}, {15, true, false, true}, {6, false, false, true},
                          {13, false, false, true}, {20, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        setTutorialStatus(c.status);
        camera().getScrollView()->setContentOffset({0, -300});
        frame();
        if (c.pinnedTop) EXPECT_FLOAT_EQ(offset(), camera().GetMinOffsetY());
        else if (c.pinnedBottom) EXPECT_FLOAT_EQ(offset(), 0);
        else EXPECT_FLOAT_EQ(offset(), -300);
        EXPECT_EQ(camera().getScrollView()->isTouchEnabled(), !c.touchOff);
    }
}

// A dialog over the field takes the scroll view's touches away, and gives them back.
TEST_F(CameraTest, ModalDialogSwitchesScrollTouchesOff) {
    start();
    EXPECT_TRUE(camera().getScrollView()->isTouchEnabled());
    ModalHold dialogHold = modal().hold("a dialog");
    frame();
    EXPECT_FALSE(camera().getScrollView()->isTouchEnabled());
    dialogHold.release();
    frame();
    EXPECT_TRUE(camera().getScrollView()->isTouchEnabled());
}

TEST_F(CameraTest, CaptureWritesTheScreenIntoTheWritableFolder) {
    start();
    camera().captureAndSdImg();
    const tg::RenderTexture* shot = camera().getLastCapture();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->pixelWidth(), 640);
    EXPECT_EQ(shot->pixelHeight(), 960);
    ASSERT_FALSE(camera().getLastCapturePath().empty());
    EXPECT_TRUE(std::filesystem::exists(camera().getLastCapturePath()));
    EXPECT_EQ(std::filesystem::path(camera().getLastCapturePath()).parent_path(),
              std::filesystem::path(dir.file("save")));
    // Something of the field was drawn (the picture is not left transparent).
    EXPECT_GT(shot->getPixel(320, 100).a, 0);
    // The result screen comes over the battle with that picture.
    frame();
    tg::Scene* shown = tg::Director::getInstance()->getRunningScene();
    ASSERT_NE(shown, scene.get());
    ASSERT_EQ(shown->getChildrenCount(), 1u);
    auto* result = dynamic_cast<KillBossScene*>(shown->getChildren()[0].get());
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->getScreenshotSprite(), nullptr);
    EXPECT_EQ(result->getScreenshotSprite()->getTexture(), shot->getTexture());
}

TEST_F(CameraTest, ShowPutsTheCameraBackAtTheBottom) {
    start();
    camera().getScrollView()->setContentOffset({0, -500});
    camera().hide();
    EXPECT_FALSE(camera().getRoot()->isVisible());
    EXPECT_FALSE(camera().getOverlay()->isVisible());  // no bars over a full-screen page
    camera().show();
    EXPECT_TRUE(camera().getRoot()->isVisible());
    EXPECT_TRUE(camera().getOverlay()->isVisible());
    EXPECT_FLOAT_EQ(offset(), 0);
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

// On every screen the visible area starts at (0, 0) and grows with the aspect: the view
// fills it from the bottom-left corner up to the top bar, the field keeps design x and y,
// and the field's own tap tests still find what the player sees.
TEST_F(CameraTest, EveryScreenShapeViewFillsTheVisibleAreaAndTapsStillHit) {
    struct Case {
        float frameW, frameH;
        tg::ResolutionPolicy policy;
        float visibleW, visibleH;
    };
    const Case cases[] = {{640, 960, tg::ResolutionPolicy::FixedWidth, 640, 960},
                          {720, 1280, tg::ResolutionPolicy::FixedWidth, 640, 1137.778f},
                          {720, 1440, tg::ResolutionPolicy::FixedWidth, 640, 1280},
                          {1536, 2048, tg::ResolutionPolicy::FixedHeight, 720, 960}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameW);
        TearDown();
        SetUp();
        tg::Director::getInstance()->setDesignResolutionSize(640, 960, c.policy);
        tg::Director::getInstance()->setFrameSize(c.frameW, c.frameH);
        Util::init();
        setBases(1, 5);
        game().categoryDisabled[1] = true;
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 1), true);
        game().repairPrice[1] = 25;
        start();
        EXPECT_NEAR(Util::POINT_SCREEN.x, c.visibleW, 0.01f);
        EXPECT_NEAR(Util::POINT_SCREEN.y, c.visibleH, 0.01f);
        EXPECT_EQ(camera().getScrollView()->getPosition(), tg::Vec2(0, 0));
        EXPECT_NEAR(camera().getScrollView()->getViewSize().width, c.visibleW, 0.01f);
        EXPECT_NEAR(camera().getScrollView()->getViewSize().height, c.visibleH - 95, 0.01f);
        EXPECT_EQ(camera().getContentLayer()->convertToWorldSpace({320, 10}), tg::Vec2(320, 10));
        runSeconds(0.5f);
        // Towards the banner's right end: its middle lies under the screen's "to monster"
        // button on a 2:3 screen.
        tap(manager().getForwardBase(1)->getDamageBanner(), {0.85f, 0.5f});
        frame();
        EXPECT_TRUE(dialog().isOpen());
        EXPECT_EQ(dialog().getCategory(), 1);
        EXPECT_EQ(dialog().offer().kind, catalogue::OfferKind::Repair);
        // Its close button, over the screen's display, takes the tap too.
        runSeconds(0.6f);
        tap(dialog().getCloseButton());
        runSeconds(0.6f);
        EXPECT_FALSE(dialog().isOpen());
    }
}

}  // namespace
}  // namespace screentest
