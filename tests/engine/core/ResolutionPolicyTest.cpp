// Design 640 × 960 mapped onto phone and tablet windows by each policy.
#include <gtest/gtest.h>

#include "engine/core/Director.h"

using namespace tg;

namespace {

struct PolicyCase {
    const char* name;
    ResolutionPolicy policy;
    Size frame;
    Size visible;
    Vec2 origin;
};

class Resolution : public ::testing::TestWithParam<PolicyCase> {
protected:
    void SetUp() override { Director::resetForTests(); }
    void TearDown() override { Director::resetForTests(); }
};

TEST_P(Resolution, VisibleRectStartsAtTheOriginAndWindowMapsBack) {
    const PolicyCase c = GetParam();
    Director* d = Director::getInstance();
    d->setFrameSize(c.frame.width, c.frame.height);
    d->setDesignResolutionSize(640, 960, c.policy);
    EXPECT_EQ(d->getWinSize(), Size(640, 960));
    EXPECT_NEAR(d->getVisibleSize().width, c.visible.width, 0.01);
    EXPECT_NEAR(d->getVisibleSize().height, c.visible.height, 0.01);
    EXPECT_NEAR(d->getVisibleOrigin().x, c.origin.x, 0.01);
    EXPECT_NEAR(d->getVisibleOrigin().y, c.origin.y, 0.01);

    // Window corners (y down) land on the visible rectangle's corners (y up) for the
    // cropping policies, and the window centre on the visible centre; letterboxed, the
    // design centre sits in the window centre.
    Vec2 centre = d->convertToDesign({c.frame.width / 2, c.frame.height / 2});
    const bool letterboxed = c.policy == ResolutionPolicy::ShowAll;
    EXPECT_NEAR(centre.x, letterboxed ? 320 : c.visible.width / 2, 0.01);
    EXPECT_NEAR(centre.y, letterboxed ? 480 : c.visible.height / 2, 0.01);
    if (!letterboxed) {
        Vec2 bottomLeft = d->convertToDesign({0, c.frame.height});
        Vec2 topRight = d->convertToDesign({c.frame.width, 0});
        EXPECT_NEAR(bottomLeft.x, c.origin.x, 0.01);
        EXPECT_NEAR(bottomLeft.y, c.origin.y, 0.01);
        EXPECT_NEAR(topRight.x, c.origin.x + c.visible.width, 0.01);
        EXPECT_NEAR(topRight.y, c.origin.y + c.visible.height, 0.01);
    }
    // designToWindowTransform is the inverse of convertToDesign.
    for (Vec2 px : {Vec2(0, 0), Vec2(17, 1203), Vec2(c.frame.width, c.frame.height)}) {
        Vec2 back = d->designToWindowTransform().apply(d->convertToDesign(px));
        EXPECT_NEAR(back.x, px.x, 0.01);
        EXPECT_NEAR(back.y, px.y, 0.01);
    }
}

// FixedWidth: scale = W/640, visible height = H/scale. FixedHeight: scale = H/960.
INSTANTIATE_TEST_SUITE_P(
    PhoneAndTablet, Resolution,
    ::testing::Values(
        PolicyCase{"phoneFixedWidth", ResolutionPolicy::FixedWidth, {720, 1600}, {640, 1422.222f}, {0, 0}},
        PolicyCase{"tabletFixedWidth", ResolutionPolicy::FixedWidth, {1536, 2048}, {640, 853.333f}, {0, 0}},
        PolicyCase{"phoneFixedHeight", ResolutionPolicy::FixedHeight, {720, 1600}, {432, 960}, {0, 0}},
        PolicyCase{"tabletFixedHeight", ResolutionPolicy::FixedHeight, {1536, 2048}, {720, 960}, {0, 0}},
        PolicyCase{"sameAspect", ResolutionPolicy::FixedWidth, {320, 480}, {640, 960}, {0, 0}},
        PolicyCase{"tabletShowAll", ResolutionPolicy::ShowAll, {1536, 2048}, {640, 960}, {0, 0}},
        PolicyCase{"phoneExactFit", ResolutionPolicy::ExactFit, {720, 1600}, {640, 960}, {0, 0}}),
    [](const ::testing::TestParamInfo<PolicyCase>& p) { return std::string(p.param.name); });

TEST(ResolutionResize, PolicyIsReappliedWhenTheWindowChanges) {
    Director::resetForTests();
    Director* d = Director::getInstance();
    d->setDesignResolutionSize(640, 960, ResolutionPolicy::FixedHeight);
    d->setFrameSize(720, 1600);
    EXPECT_NEAR(d->getVisibleSize().width, 432, 0.01);
    d->setFrameSize(1536, 2048);
    EXPECT_NEAR(d->getVisibleSize().width, 720, 0.01);
    d->setFrameSize(0, 100);  // rejected with a logged error, mapping unchanged
    EXPECT_NEAR(d->getVisibleSize().width, 720, 0.01);
    Director::resetForTests();
}

}  // namespace

// A kept visible area stays the same whatever the window becomes: scaled to fit, centred
// between bars, its corners where the window shows them.
TEST(ResolutionResize, KeptVisibleAreaIsShownWholeInAnyWindow) {
    struct Case {
        const char* name;
        Size frame;
        float scale;
        Vec2 visibleBottomLeftPx;  // where the kept area's bottom-left corner is drawn (y down)
    };
    const Case cases[] = {
        {"same window", {540, 960}, 540.0f / 640, {0, 960}},
        {"landscape fullscreen", {1280, 1024}, 1024.0f / 1137.7778f, {(1280 - 640 * 1024.0f / 1137.7778f) / 2, 1024}},
        {"taller window", {540, 1200}, 540.0f / 640, {0, (1200 + 1137.7778f * 540.0f / 640) / 2}},
        {"twice as big", {1080, 1920}, 1080.0f / 640, {0, 1920}},
    };
    for (const Case& c : cases) {
        Director::resetForTests();
        Director* d = Director::getInstance();
        d->setFrameSize(540, 960);
        d->setDesignResolutionSize(640, 960, ResolutionPolicy::FixedWidth);
        d->keepVisibleArea();
        d->setFrameSize(c.frame.width, c.frame.height);
        EXPECT_NEAR(d->getVisibleSize().width, 640, 0.01) << c.name;
        EXPECT_NEAR(d->getVisibleSize().height, 1137.78, 0.01) << c.name;
        EXPECT_EQ(d->getFrameSize(), c.frame) << c.name;
        const Vec2 corner = d->designToWindowTransform().apply({0, 0});
        EXPECT_NEAR(corner.x, c.visibleBottomLeftPx.x, 0.05) << c.name;
        EXPECT_NEAR(corner.y, c.visibleBottomLeftPx.y, 0.05) << c.name;
        const Vec2 top = d->designToWindowTransform().apply({640, 1137.7778f});
        EXPECT_NEAR(top.x - corner.x, 640 * c.scale, 0.05) << c.name;
        EXPECT_NEAR(corner.y - top.y, 1137.7778f * c.scale, 0.05) << c.name;
        const Vec2 back = d->convertToDesign(corner);
        EXPECT_NEAR(back.x, 0, 0.01) << c.name;
        EXPECT_NEAR(back.y, 0, 0.01) << c.name;
    }
    // A new design resolution lifts it: the policy follows the window again.
    Director* d = Director::getInstance();
    d->setDesignResolutionSize(640, 960, ResolutionPolicy::FixedWidth);
    d->setFrameSize(1280, 1024);
    EXPECT_NEAR(d->getVisibleSize().height, 512, 0.01);
    Director::resetForTests();
}
