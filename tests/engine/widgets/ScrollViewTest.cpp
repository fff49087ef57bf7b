// Scroll view offsets, limits, animation and glide with a fixed frame step.
#include <cmath>

#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ScrollView.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace tg::test {
namespace {

// Runs a 200 x 300 vertical scroll view over 1000-high content and checks its offsets after direct
// sets, animated moves and simulated drags. Time advances only through fixed steps of 1/60 second,
// so animation and glide can be counted in frames and repeated exactly. The fixture's drag helper
// feeds touches to the dispatcher, its settle helper then steps until motion ends, and the
// delegate counts the scroll notifications. Offsets run from 0 down to -700, and a more negative
// value means the content has moved further down.
class CountingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++calls; }
    int calls = 0;
};

class ScrollViewTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        scene = Scene::create();
        view = ScrollView::create({200, 300});
        view->setDirection(ScrollView::Direction::Vertical);
        // With bouncing off, offsets are held to the limits; the one test that needs overshoot
        // turns it back on.
        view->setBounceable(false);
        view->setContentSize({200, 1000});
        view->setDelegate(&delegate);
        scene->addChild(view);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->step(0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->step(1.0f / 60);
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    // A drag from `from` in `steps` equal moves of `delta`, then a release.
    void drag(Vec2 from, Vec2 delta, int steps) {
        dispatcher()->dispatchTouchBegan(0, from);
        Vec2 p = from;
        for (int i = 0; i < steps; ++i) {
            p += delta;
            dispatcher()->dispatchTouchMoved(0, p);
            // A frame after each move puts time between the moves, so the drag has a speed for the
            // glide to continue.
            frames(1);
        }
        dispatcher()->dispatchTouchEnded(0, p);
    }
    // Frames until the glide stops (bounded).
    int settle() {
        // Gives 0 when nothing is moving. A result of 2000, about 33 seconds of frames, means the
        // motion never stopped, so a caller that cares must check for it.
        int n = 0;
        while ((view->isDecelerating() || view->isAnimating()) && n < 2000) frames(1), ++n;
        return n;
    }

    RefPtr<Scene> scene;
    RefPtr<ScrollView> view;
    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, OffsetsAreClampedToTheContainerLimits) {
    // The lower limit is view height minus content height: 300 - 1000 = -700.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -700));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    struct Case {
        Vec2 asked, expected;
    };
    // In the last case the sideways 50 becomes 0, because content and view are both 200 wide and
    // leave no horizontal range.
    const Case cases[] = {
        {{0, -350}, {0, -350}}, {{0, 100}, {0, 0}}, {{0, -800}, {0, -700}}, {{0, -700}, {0, -700}}, {{50, -10}, {0, -10}},
    };
    for (const Case& c : cases) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.expected) << c.asked.y;
    }
    // One notification for each set, including the fourth case, which asks for the -700 already in
    // place.
    EXPECT_EQ(delegate.calls, 5);

    // Content shorter than the view rests at its top.
    view->setContentSize({200, 100});
    // The same subtraction turns positive here: 300 - 100 = 200, and asking for -50 gives 200 as
    // well.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, 200));
    view->setContentOffset({0, -50});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 200));

    // With bouncing allowed the offset is taken as given.
    view->setContentSize({200, 1000});
    view->setBounceable(true);
    view->setContentOffset({0, 40});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 40));
}

TEST_F(ScrollViewTest, AnimatedOffsetsLandExactlyOnTheTarget) {
    struct Case {
        Vec2 target;
        float seconds;
        int framesToEnd;
    };
    // The frame counts are the seconds times 60: 0.5 gives 30, 0.15 gives 9, and 1/60 gives a
    // single frame with no halfway point to check.
    for (const Case& c : {Case{{0, -123.4f}, 0.5f, 30}, Case{{0, -700}, 0.15f, 9}, Case{{0, -10}, 1.0f / 60, 1}}) {
        view->setContentOffset({0, 0});
        // Cleared after the reset to zero, because that set notifies the delegate too.
        delegate.calls = 0;
        view->setContentOffsetInDuration(c.target, c.seconds);
        EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "nothing moves before the next frame";
        // Stops one frame short of the end, where the move must still be under way.
        frames(c.framesToEnd - 1);
        if (c.framesToEnd > 1) {
            EXPECT_NE(view->getContentOffset(), c.target);
            EXPECT_TRUE(view->isAnimating());
        }
        frames(2);  // leftover float rounding may need one more frame
        EXPECT_EQ(view->getContentOffset(), c.target);
        EXPECT_FALSE(view->isAnimating());
        EXPECT_GE(delegate.calls, c.framesToEnd);
    }
    // The animated form of setContentOffset.
    view->setContentOffset({0, -300}, true);
    // A third of a second, which has to cover the built-in duration of the animated form.
    frames(20);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
}

// A scene pushed over the view (a result screen) pauses an animated move; it lands once
// the view's scene shows again.
TEST_F(ScrollViewTest, AnAnimatedMoveWaitsUnderAPushedSceneAndLandsAfterThePop) {
    view->setContentOffset({0, -600}, true);
    frames(1);
    const float started = view->getContentOffset().y;
    EXPECT_LT(started, 0);
    Director::getInstance()->pushScene(Scene::create());
    // Three times the 20 frames in which an animated set lands in the test above, so a move that
    // was not paused would have finished by now.
    frames(60);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, started);
    Director::getInstance()->popScene();
    frames(1);
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
}

TEST_F(ScrollViewTest, DragGlidesOnThenStopsInsideTheLimitsTheSameWayEveryRun) {
    float finals[2];
    for (float& final : finals) {
        view->setContentOffset({0, 0});
        drag({100, 250}, {0, -8}, 10);  // finger down 80 units: content follows
        // Ten moves of -8 give -80. The release adds nothing until the next frame, so this must be
        // checked before settling.
        EXPECT_FLOAT_EQ(view->getContentOffset().y, -80);
        EXPECT_TRUE(view->isDecelerating());
        int n = settle();
        EXPECT_LT(n, 2000);
        final = view->getContentOffset().y;
        EXPECT_LT(final, -80) << "the release keeps it moving";
        EXPECT_GE(final, -700);
    }
    // Exact equality on purpose: the glide may depend only on the steps and touches, not on real
    // time.
    EXPECT_EQ(finals[0], finals[1]);

    // A hard fling stops at the limit, no further.
    view->setContentOffset({0, -600});
    // Two moves of -40 bring the offset to -680, so the glide has only 20 units left before the
    // limit.
    drag({100, 250}, {0, -40}, 2);
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -700));
    // Three moves of 60 go from -700 to -520; the glide has to cover the other 520 and stop at 0.
    drag({100, 50}, {0, 60}, 3);
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ListenersBelowStillSeeTheTouch) {
    int began = 0;
    auto below = EventListenerTouchOneByOne::create();
    // Returning true claims the touch, yet the view must still scroll by 3 x -8 = -24, so neither
    // listener shuts the other out.
    below->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(below, 1);
    drag({100, 250}, {0, -8}, 3);
    EXPECT_EQ(began, 1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -24);
}

TEST_F(ScrollViewTest, DragsOutsideTheViewOrWhileDisabledDoNothing) {
    view->setContentOffset({0, -100});
    // If this counted as a scroll, settling would leave an offset other than -100.
    drag({100, 250}, {12, 0}, 5);  // sideways on a vertical view
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));

    // Five moves of -8 end at y = 310, so the finger never enters the view.
    drag({100, 350}, {0, -8}, 5);  // starts above the 300-high view
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));

    view->setTouchEnabled(false);
    // The same kind of drag that scrolls in the tests above; if accepted it would take the offset
    // to -140 before any glide.
    drag({100, 250}, {0, -8}, 5);
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));
}

TEST_F(ScrollViewTest, ChildrenDrawOnlyInsideTheViewRectangle) {
    view->getContainer()->addChild(LayerColor::create({255, 0, 0, 255}, 200, 1000));
    view->setAnchorPoint({0.5f, 0});  // ignored: the position is the view's corner
    view->setPosition(50, 50);         // view covers 50..250 × 50..350
    // The red layer now spans y -250 to 750 on screen, well past the view at both ends. The probes
    // at y = 360 and y = 40 are therefore black only if drawing is clipped.
    view->setContentOffset({0, -300});
    auto rt = drawIntoTexture(scene.get(), 400, 400);
    struct Probe {
        int x, y;
        bool red;
    };
    for (const Probe& p : {Probe{100, 100, true}, Probe{240, 340, true}, Probe{100, 360, false},
                           Probe{260, 100, false}, Probe{100, 40, false}})
        EXPECT_TRUE(near(rt->getPixel(p.x, p.y), p.red ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 0, 255}))
            << p.x << "," << p.y;
}

}  // namespace
}  // namespace tg::test
