// The event pump: pointer and finger events mapped into design units through the
// resolution policy, the back key, and lifecycle signals reaching the host's sink.
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace tg::test {
namespace {

// Counts calls instead of setting flags, so a signal delivered twice is told apart from one
// delivered once.
struct Sink : sdl::EventSink {
    void onQuit() override { ++quits; }
    void onBackground() override { ++backgrounds; }
    void onForeground() override { ++foregrounds; }
    int quits = 0, backgrounds = 0, foregrounds = 0;
};

class PlatformInputTest : public RenderTest {
protected:
    // The base SetUp comes first because it resets the Director, and the policy is applied again
    // only after the new design size is set, so that events are mapped with 320 × 480.
    void SetUp() override {
        RenderTest::SetUp();
        // 640 × 960 pixels showing a 320 × 480 design: two pixels per unit.
        Director::getInstance()->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
        headlessPlatform().applyResolutionPolicy();
        touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) {
            seen.push_back({'b', t->getId(), t->getLocation()});
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Event*) { seen.push_back({'m', t->getId(), t->getLocation()}); };
        touches->onTouchEnded = [this](Touch* t, Event*) { seen.push_back({'e', t->getId(), t->getLocation()}); };
        keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, Event*) { pressed.push_back(k); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    }
    struct Seen {
        char phase;
        int id;
        Vec2 at;
    };
    // One platform serves the whole program, while the lists and the sink below are new for each
    // test; a test should therefore poll what it pushes.
    sdl::Platform& platform() { return headlessPlatform(); }

    RefPtr<EventListenerTouchOneByOne> touches;
    RefPtr<EventListenerKeyboard> keys;
    std::vector<Seen> seen;
    std::vector<KeyCode> pressed;
    Sink sink;
};

TEST_F(PlatformInputTest, MouseAndFingersArriveInDesignUnits) {
    using P = sdl::Platform::Pointer;
    // Mouse positions are window pixels: (100, 100) halves to (50, 50), and counting y from the
    // bottom gives 480 - 50 = 430.
    platform().pushMouse(P::Down, 100, 100);
    platform().pushMouse(P::Move, 300, 500);
    platform().pushMouse(P::Up, 640, 960);
    // Finger positions are fractions of the window: (0.25, 0.75) is (80, 360) from the top, so y
    // becomes 120. The device's id 77 is not passed on; the touch arrives as id 1, as 0 is the
    // mouse.
    platform().pushFinger(P::Down, 77, 0.5f, 0.5f);
    platform().pushFinger(P::Up, 77, 0.25f, 0.75f);
    // Pushing only queues. This one poll delivers everything, in the order pushed, before it
    // returns.
    EXPECT_TRUE(platform().pollEvents(sink));

    struct Expected {
        char phase;
        int id;
        Vec2 at;
    };
    const Expected expected[] = {
        {'b', 0, {50, 430}}, {'m', 0, {150, 230}}, {'e', 0, {320, 0}},  // window y runs down
        {'b', 1, {160, 240}}, {'e', 1, {80, 120}},                       // fingers are ids from 1
    };
    // Must stop on a mismatch, since the loop below uses the length of `seen` to index `expected`.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phase, expected[i].phase) << i;
        EXPECT_EQ(seen[i].id, expected[i].id) << i;
        EXPECT_NEAR(seen[i].at.x, expected[i].at.x, 0.01) << i;
        EXPECT_NEAR(seen[i].at.y, expected[i].at.y, 0.01) << i;
    }
}

TEST_F(PlatformInputTest, EscapeIsTheBackKeyAndLifecycleSignalsReachTheSink) {
    using S = sdl::Platform::Signal;
    platform().pushSignal(S::BackDown);
    platform().pushSignal(S::BackUp);
    platform().pushSignal(S::Fullscreen);  // headless: ignored, no crash
    platform().pushSignal(S::Minimised);
    platform().pushSignal(S::Minimised);   // still one trip to the background
    platform().pushSignal(S::Restored);
    EXPECT_TRUE(platform().pollEvents(sink));
    // Exactly one entry: the release that follows must not count as another press.
    EXPECT_EQ(pressed, std::vector<KeyCode>{KeyCode::Back});
    EXPECT_EQ(sink.backgrounds, 1);
    EXPECT_EQ(sink.foregrounds, 1);
    EXPECT_EQ(sink.quits, 0);

    // Closing sends both a window close and a quit: the host hears it once.
    platform().pushSignal(S::WindowClosed);
    platform().pushSignal(S::Quit);
    // False tells the host to stop, and it comes from the same poll that calls onQuit.
    EXPECT_FALSE(platform().pollEvents(sink));
    EXPECT_EQ(sink.quits, 1);
    EXPECT_TRUE(platform().pollEvents(sink)) << "a new poll starts afresh";
}

// Both passes expect began, cancelled, began, ended: leaving the game closes the open press, so
// the later one starts as a touch of its own.
TEST_F(PlatformInputTest, APressCutShortByLeavingTheGameIsCancelledAndTheNextOneWorks) {
    // The button or finger may come up while the game is away; its release never arrives.
    touches->onTouchCancelled = [this](Touch* t, Event*) { seen.push_back({'c', t->getId(), t->getLocation()}); };
    using P = sdl::Platform::Pointer;
    using S = sdl::Platform::Signal;
    for (bool finger : {false, true}) {
        // Both passes share one fixture, so what the mouse pass recorded has to go before the
        // finger pass.
        seen.clear();
        if (finger) platform().pushFinger(P::Down, 5, 0.5f, 0.5f);
        else platform().pushMouse(P::Down, 320, 480);
        platform().pushSignal(S::Minimised);
        platform().pushSignal(S::Restored);
        // The second press is by mouse in both passes, so the finger pass also shows that a lost
        // finger does not block the mouse.
        platform().pushMouse(P::Down, 100, 100);
        platform().pushMouse(P::Up, 100, 100);
        EXPECT_TRUE(platform().pollEvents(sink));
        const std::vector<char> phases{'b', 'c', 'b', 'e'};
        std::vector<char> got;
        for (const Seen& s : seen) got.push_back(s.phase);
        EXPECT_EQ(got, phases) << (finger ? "finger" : "mouse");
    }
}

TEST_F(PlatformInputTest, EveryKeyTheEngineNamesArrivesFromTheKeyboard) {
    // Screens bind arrows and letters (the battle view: Up, Down, F); F11 stays the window's.
    const KeyCode keysPressed[] = {KeyCode::Up,    KeyCode::Down, KeyCode::Left, KeyCode::Right, KeyCode::Enter,
                                   KeyCode::Space, KeyCode::Tab,  KeyCode::Backspace, KeyCode::Menu, KeyCode::F,
                                   KeyCode::A,     KeyCode::Z,    KeyCode::Num0, KeyCode::Num9, KeyCode::F1,
                                   KeyCode::F12,   KeyCode::Back};
    std::vector<KeyCode> released;
    // Holds `released` by reference, so events may be polled only while this test's body runs.
    keys->onKeyReleased = [&](KeyCode k, Event*) { released.push_back(k); };
    for (KeyCode k : keysPressed) {
        platform().pushKey(k, true);
        platform().pushKey(k, false);
    }
    // If this press got through, `pressed` would hold 18 keys instead of the 17 expected.
    platform().pushKey(KeyCode::F11, true);  // headless: no window to switch, and not the game's
    EXPECT_TRUE(platform().pollEvents(sink));
    const std::vector<KeyCode> expected(std::begin(keysPressed), std::end(keysPressed));
    // Whole lists are compared, so a key that is missing, doubled, out of order or mapped to
    // another code fails the test.
    EXPECT_EQ(pressed, expected);
    EXPECT_EQ(released, expected);
}

}  // namespace
}  // namespace tg::test
