// Menus driven through the real event dispatcher: what activates, what is ignored, and
// what reaches the listeners below.
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace tg::test {
namespace {

// Sends touches straight to the event dispatcher and checks which callbacks logged a letter, which
// item is selected and whether a listener behind the menu saw the press. The fixture runs a scene
// with one menu of two items, and the tests share its log, its counter and its touch helpers. A
// gesture is a press, optional moves and a release, in that order, because the menu keeps state
// between them. Tests that loop over cases reuse one menu, so each case has to leave it idle for
// the next.
class MenuTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The pictures must exist before the items are created, since an item whose normal picture
        // is missing comes back null. At 40 units a side, an item reaches 20 units either way from
        // its position.
        writeSolid("btn.png", 40, 40, {200, 200, 200, 255});
        writeSolid("btn_on.png", 40, 40, {255, 255, 0, 255});
        writeSolid("btn_off.png", 40, 40, {80, 80, 80, 255});
        scene = Scene::create();
        a = MenuItemImage::create("btn.png", "btn_on.png", "btn_off.png", [this](Ref* s) {
            log.push_back("A");
            sender = s;
        });
        // Made without a disabled picture, unlike the first item, so the fallback to the normal
        // picture can be tested on it.
        b = MenuItemImage::create("btn.png", "btn_on.png", [this](Ref*) { log.push_back("B"); });
        ASSERT_TRUE(a && b);
        a->setPosition(100, 100);  // covers 80..120
        b->setPosition(300, 100);  // covers 280..320
        menu = Menu::create(a, b, nullptr);
        menu->setAnchorPoint({0.5f, 0.5f});  // ignored, as for any layer
        // With the menu at the origin, item positions and touch positions share the same
        // coordinates.
        menu->setPosition(0, 0);
        scene->addChild(menu);
        // Below every node listener: sees what the menu does not swallow.
        below = EventListenerTouchOneByOne::create();
        // Returning false means this listener counts the press without claiming it, so one press
        // that gets through adds exactly one.
        below->onTouchBegan = [this](Touch*, Event*) {
            ++belowBegan;
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(below, 1);
        Director::getInstance()->runWithScene(scene);
        // A step of zero length lets the director take up the scene before the first touch,
        // without advancing time.
        Director::getInstance()->step(0);
    }

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    // All three helpers use touch id 0, so successive calls are one finger's gesture.
    void press(Vec2 p) { dispatcher()->dispatchTouchBegan(0, p); }
    void move(Vec2 p) { dispatcher()->dispatchTouchMoved(0, p); }
    void release(Vec2 p) { dispatcher()->dispatchTouchEnded(0, p); }

    RefPtr<Scene> scene;
    RefPtr<MenuItemImage> a, b;
    RefPtr<Menu> menu;
    RefPtr<EventListenerTouchOneByOne> below;
    std::vector<std::string> log;
    // Not owned; only its address is compared.
    Ref* sender = nullptr;
    int belowBegan = 0;
};

TEST_F(MenuTest, ReleaseOnTheItemUnderTheFingerActivatesIt) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // press at the first point, move through the middle, release at the last
        std::vector<std::string> fired;
    };
    // Releasing checks the position again: in the third case no move has deselected the item, yet
    // (200, 200) lies outside 80..120 and nothing fires. In the fourth, the move to x = 200 leaves
    // the item and (105, 95) re-enters it, so it fires.
    const Case cases[] = {
        {"tap inside", {{100, 100}, {100, 100}}, {"A"}},
        {"tap on the edge", {{120, 120}, {120, 120}}, {"A"}},
        {"release outside without a move", {{100, 100}, {200, 200}}, {}},
        {"out and back in", {{100, 100}, {200, 100}, {105, 95}, {105, 95}}, {"A"}},
        {"slide onto the other item", {{100, 100}, {300, 100}, {300, 100}}, {"B"}},
        {"slide off everything", {{100, 100}, {200, 100}, {200, 100}}, {}},
        {"press on empty space", {{200, 300}, {100, 100}}, {}},
    };
    for (const Case& c : cases) {
        log.clear();
        press(c.path.front());
        // Sends only the middle points: a two-point path gives none, a four-point path sends
        // points 1 and 2.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i]);
        release(c.path.back());
        EXPECT_EQ(log, c.fired) << c.what;
        // Checked even when nothing fired, because a leftover selection or state would spoil the
        // next case.
        EXPECT_FALSE(a->isSelected() || b->isSelected()) << c.what;
        EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.what;
    }
    // The other item's callback leaves the sender alone, so this still holds the value from "out
    // and back in", the last case that fired the first item.
    EXPECT_EQ(sender, a.get());
}

TEST_F(MenuTest, PressedItemShowsItsPressedPictureAndDisabledItsOwn) {
    press({100, 100});
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    // Leaving the item deselects it at once, while the finger is still down.
    move({200, 200});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    release({200, 200});

    a->setEnabled(false);
    EXPECT_TRUE(a->getDisabledImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    // No disabled picture: the normal one stands in.
    b->setEnabled(false);
    EXPECT_TRUE(b->getNormalImage()->isVisible());
}

TEST_F(MenuTest, DisabledOrHiddenMenusAndItemsLetTouchesThrough) {
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    };
    // The last case hides only the scene: the menu and item keep their own visible flags, so
    // ancestors must be checked too.
    const Case cases[] = {
        {"item disabled", [&] { a->setEnabled(false); }, [&] { a->setEnabled(true); }},
        {"item hidden", [&] { a->setVisible(false); }, [&] { a->setVisible(true); }},
        {"menu disabled", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
        {"menu hidden", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
        {"scene hidden", [&] { scene->setVisible(false); }, [&] { scene->setVisible(true); }},
    };
    for (const Case& c : cases) {
        log.clear();
        belowBegan = 0;
        c.apply();
        press({100, 100});
        release({100, 100});
        EXPECT_TRUE(log.empty()) << c.what;
        EXPECT_EQ(belowBegan, 1) << c.what << ": the touch goes on to the listener below";
        // Each case has to be undone, or the next would pass because of the previous one's change.
        c.undo();
    }
    // Back to normal: claimed and swallowed.
    belowBegan = 0;
    log.clear();
    press({100, 100});
    release({100, 100});
    // Also shows that the undo steps worked, so the empty logs above did not come from a menu left
    // dead by an earlier case.
    EXPECT_EQ(log, std::vector<std::string>{"A"});
    EXPECT_EQ(belowBegan, 0);
}

TEST_F(MenuTest, SwallowingCanBeTurnedOffForMenusOverAScrollingSurface) {
    // One press now reaches both: the item still fires, and the listener below counts 1 where it
    // counted 0 with swallowing on.
    menu->setSwallowsTouches(false);
    press({100, 100});
    release({100, 100});
    EXPECT_EQ(log, std::vector<std::string>{"A"});
    EXPECT_EQ(belowBegan, 1);
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    // A raw pointer, because a RefPtr in the callback would close a cycle (menu, item, callback,
    // menu) and keep the menu alive through the removal under test.
    Menu* raw = menu.get();
    a->setCallback([this, raw](Ref*) {
        log.push_back("A");
        raw->removeFromParent();
    });
    menu.reset();  // only the scene holds it now
    a.reset();
    b.reset();
    press({100, 100});
    // The callback runs inside this call and drops the scene's hold on the menu while the menu is
    // still handling the release.
    release({100, 100});
    EXPECT_EQ(log, std::vector<std::string>{"A"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MenuTest, AnItemRemovedWhileHeldDownIsNeitherTouchedNorActivatedAfterwards) {
    // A screen may rebuild its buttons while the finger is still on one.
    struct Case {
        const char* what;
        bool moveBeforeRelease;
    };
    for (const Case c : {Case{"release", false}, Case{"move then release", true}}) {
        log.clear();
        auto item = MenuItemImage::create("btn.png", "btn_on.png", [this](Ref*) { log.push_back("C"); });
        ASSERT_TRUE(item);
        item->setPosition(100, 300);
        menu->addChild(item);
        // Good for comparing and for the removal itself; it must not be dereferenced afterwards,
        // as the item may be gone.
        MenuItem* raw = item.get();
        item.reset();  // only the menu holds it
        press({100, 300});
        // Stops the test if the press did not take hold, since the checks below would then pass
        // without testing anything.
        ASSERT_EQ(menu->getSelectedItem(), raw) << c.what;
        menu->removeChild(raw);
        // x = 102 is still within the removed item's old area of 80..120, so an item wrongly
        // remembered would be hit and fire.
        if (c.moveBeforeRelease) move({102, 300});
        release({102, 300});
        EXPECT_TRUE(log.empty()) << c.what;
        EXPECT_EQ(menu->getSelectedItem(), nullptr) << c.what;
        EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.what;
    }
}

TEST_F(MenuTest, TouchHandlingCanBeOverriddenBySubclasses) {
    // A menu that cancels a press once the finger travels 10 units, as a scroll-tolerant
    // menu does.
    class DragCancelMenu : public Menu {
    public:
        static RefPtr<DragCancelMenu> make(RefPtr<MenuItem> item) {
            auto m = RefPtr<DragCancelMenu>::adopt(new DragCancelMenu());
            m->initWithArray({item});
            m->setSwallowsTouches(false);
            return m;
        }
        void onTouchMoved(Touch* t, Event* e) override {
            // The flag latches: coming back to the start point does not clear it, so the press
            // stays cancelled.
            if (t->getLocation().distance(t->getStartLocation()) >= 10) moved = true;
            Menu::onTouchMoved(t, e);
        }
        // A dragged press ends through the cancel path, which clears the menu's state without
        // activating. The flag is reset last so the next gesture starts fresh.
        void onTouchEnded(Touch* t, Event* e) override {
            if (moved) onTouchCancelled(t, e);
            else Menu::onTouchEnded(t, e);
            moved = false;
        }
        bool moved = false;
    };
    // The fixture's item sits at the same point and would log its own letter for the same press.
    menu->removeFromParent();
    auto item = MenuItemImage::create("btn.png", "", [this](Ref*) { log.push_back("C"); });
    item->setPosition(100, 100);
    auto custom = DragCancelMenu::make(item);
    custom->setPosition(0, 0);
    scene->addChild(custom);

    struct Case {
        Vec2 movedTo;
        bool fires;
    };
    // The first drag travels 9.9 units and still fires. The second travels 6 across and 8 down,
    // exactly 10, and is cancelled because the comparison includes 10.
    for (const Case& c : {Case{{109.9f, 100}, true}, Case{{106, 92}, false}}) {
        log.clear();
        press({100, 100});
        move(c.movedTo);
        move({100, 100});
        release({100, 100});
        EXPECT_EQ(log.size(), c.fires ? 1u : 0u) << c.movedTo.x << "," << c.movedTo.y;
    }
}

TEST_F(MenuTest, MissingPicturesMakeNoItem) {
    // Must exist before the items are created in order to catch their errors.
    LogCapture capture;
    EXPECT_FALSE(MenuItemImage::create("nope.png", "btn_on.png", {}));
    auto partial = MenuItemImage::create("btn.png", "nope_on.png", {});
    ASSERT_TRUE(partial) << "a missing pressed picture falls back to the normal one";
    partial->selected();
    EXPECT_TRUE(partial->getNormalImage()->isVisible());
    // Two pictures are missing, one in each call, so at least two errors are expected.
    EXPECT_GE(capture.errors(), 2);
}

}  // namespace
}  // namespace tg::test
