// The scroll-tolerant menu through the real dispatcher: presses, drags and pass-through.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/ui/ScrollMenu.h"

using tg::Vec2;

namespace {

// Puts one button in a menu above a surface that logs touches, so a test can tell from fired and
// surfaceLog what the menu did with a touch and what it let through.
class ScrollMenuTouches : public ::testing::Test {
protected:
    void SetUp() override {
        tg::Director::resetForTests();
        scene = tg::Scene::create();
        director->runWithScene(scene);

        // The surface under the menu: sees every touch.
        auto surface = tg::Node::create();
        surface->setContentSize({640, 960});
        scene->addChild(surface, 0);
        auto listener = tg::EventListenerTouchOneByOne::create();
        // The comma expression logs and then returns true, which claims the touch; without the
        // claim no moved or ended would follow.
        listener->onTouchBegan = [this](tg::Touch*, tg::Event*) { return surfaceLog.push_back("began"), true; };
        listener->onTouchMoved = [this](tg::Touch*, tg::Event*) { surfaceLog.push_back("moved"); };
        listener->onTouchEnded = [this](tg::Touch*, tg::Event*) { surfaceLog.push_back("ended"); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, surface.get());

        auto button = tg::MenuItem::create([this](tg::Ref*) { ++fired; });
        button->setContentSize({100, 100});
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(200, 300);  // covers 150..250 × 250..350
        menu = ScrollMenu::create(button, nullptr);
        ASSERT_TRUE(menu);
        // With the menu at the origin, the button's position is also its place on the screen, so
        // tests can aim at 200, 300 directly.
        menu->setPosition(0, 0);
        scene->addChild(menu, 1);
    }
    void TearDown() override { tg::Director::resetForTests(); }

    // Down at `start`, through every point of `path`, up at the last one.
    void drag(Vec2 start, const std::vector<Vec2>& path) {
        auto* d = director->getEventDispatcher();
        d->dispatchTouchBegan(0, start);
        Vec2 last = start;
        // Offsets count from start, not from the previous point, so {0, 0} means back at the
        // start. An empty path sends no move and lifts at start.
        for (Vec2 offset : path) d->dispatchTouchMoved(0, last = start + offset);
        d->dispatchTouchEnded(0, last);
    }

    // Fetched when the fixture is constructed, before SetUp resets the director, so the reset has
    // to keep the same instance.
    tg::Director* director = tg::Director::getInstance();
    tg::RefPtr<tg::Scene> scene;
    tg::RefPtr<ScrollMenu> menu;
    std::vector<std::string> surfaceLog;
    int fired = 0;
};

TEST_F(ScrollMenuTouches, APressFiresUntilTheFingerHasTravelledTenUnits) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        bool fires;
    };
    // About 7.0 on each axis, which makes the diagonal 9.9 long, just under the limit.
    const float d = 9.9f / std::sqrt(2.0f);
    // Distance is measured straight from the start: the small moves add up to about 17.8 yet still
    // fire, while 6 across and 8 down is exactly 10 and cancels. Coming back does not revive a
    // cancelled press.
    const Case cases[] = {
        {"no move", {}, true},
        {"9.9 across", {{9.9f, 0}}, true},
        {"9.9 diagonally, back", {{d, -d}, {0, 0}}, true},
        {"many small moves within 9.9", {{3, 0}, {6, 0}, {9.8f, 0}, {2, 2}}, true},
        {"10 up", {{0, 10}}, false},
        {"6 across, 8 down, back", {{6, -8}, {0, 0}}, false},
        {"far away and back", {{40, 0}, {0, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one menu, so the count restarts here, and the state checks below show
        // that nothing carries over into the next drag.
        fired = 0;
        drag({200, 300}, c.path);
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        EXPECT_EQ(menu->getState(), tg::Menu::State::Waiting);
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
    }
}

TEST_F(ScrollMenuTouches, TouchesPassOnToTheSurfaceBelow) {
    drag({200, 300}, {{0, 50}, {0, 120}});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(surfaceLog, (std::vector<std::string>{"began", "moved", "moved", "ended"}));

    // A touch beside the button reaches the surface too and fires nothing.
    surfaceLog.clear();
    drag({500, 800}, {});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(surfaceLog, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ScrollMenuTouches, AReleaseOffTheButtonDoesNotFire) {
    drag({200, 300}, {{0, 5}, {5, 0}});  // still on it
    EXPECT_EQ(fired, 1);
    // Lifts at x = 253, past the edge at 250, after only 8 units of travel, so the release point
    // alone stops it; fired stays 1 from the first drag.
    drag({245, 300}, {{8, 0}});  // within 10 but off the button's edge
    EXPECT_EQ(fired, 1);
}

TEST(ScrollMenuCreate, CollectsItemsInOrder) {
    tg::Director::resetForTests();
    auto a = tg::MenuItem::create();
    auto b = tg::MenuItem::create();
    auto menu = ScrollMenu::createWithArray({a, b});
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(menu->getChildren()[0].get(), a.get());
    EXPECT_EQ(menu->getChildren()[1].get(), b.get());
    // Each item's z-order is its index in the array.
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 1);
    EXPECT_FALSE(menu->isSwallowsTouches());
    tg::Director::resetForTests();
}

}  // namespace
