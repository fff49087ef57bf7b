// One Director::step: actions, then per-frame updates, then timers, then posted work;
// timers keep exact periods; scene changes apply at the next step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace tg;

namespace {

// Checks the order and timing of work inside one director step by letting callbacks leave marks
// and comparing them with what was expected. Updater nodes and some lambdas append to the shared
// journal, which the fixture empties before each test; other tests count firings in locals. Time
// moves only when a test calls step, so each expected count follows from the step lengths passed
// in. Scene pushes, pops and replacements are queued, so tests step once more before looking at
// the new running scene.
std::vector<std::string> journal;

class Updater : public Node {
public:
    std::string name;
    void update(float) override { journal.push_back("update " + name); }
};

// The name is set after creation, so it has to be in place before the node is scheduled, as update
// reads it when it runs.
RefPtr<Updater> makeUpdater(std::string name) {
    auto u = createWithInit<Updater>();
    u->name = std::move(name);
    return u;
}

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetForTests();
        journal.clear();
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { Director::resetForTests(); }
    // Fetched when the fixture is constructed, before SetUp resets the director, so the tests rely
    // on the reset keeping this same object.
    Director* director = Director::getInstance();
    RefPtr<Scene> scene;
};

TEST_F(FrameOrder, ActionsThenUpdatesThenTimersThenPostedWork) {
    auto low = makeUpdater("late");
    auto high = makeUpdater("early");
    auto same = makeUpdater("second");
    scene->addChild(low);
    scene->addChild(high);
    scene->addChild(same);
    // Timer and posted work registered first: the frame order must not follow registration.
    director->getMainThreadQueue()->post([] { journal.push_back("posted"); });
    scene->schedule([](float) { journal.push_back("timer"); }, 0, "t");
    // Lower priority numbers run first, and equal ones in the order they were scheduled: -1 gives
    // "early", then the two 5s give "late" before "second", although "late" was added to the scene
    // first.
    low->scheduleUpdateWithPriority(5);
    high->scheduleUpdateWithPriority(-1);
    same->scheduleUpdateWithPriority(5);
    scene->runAction(CallFunc::create([] { journal.push_back("action"); }));
    director->step(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"action", "update early", "update late", "update second", "timer", "posted"}));
}

TEST_F(FrameOrder, TimersCarryLeftoverAndFireSeveralTimesInABigStep) {
    struct Case { float interval; float dt; int steps; int expected; };
    // Expected counts are total time over interval, rounded down: 603 frames of 1/60 s make 10.05
    // s, so 100 firings at 0.1 s; 71 of 1/7 s make about 10.14 s, so 40 at 0.25 s. The totals end
    // between two due times, so float rounding cannot tip a count, except 4 × 1.75 = 7 s, which
    // binary floats hold exactly.
    for (Case c : {Case{0.1f, 1.0f / 60, 603, 100}, Case{0.1f, 0.35f, 29, 101}, Case{0.5f, 1.75f, 4, 14}, Case{0.25f, 1.0f / 7, 71, 40}}) {
        int fired = 0;
        float given = 0;
        scene->schedule([&](float dt) { ++fired; given = dt; }, c.interval, "tick");
        for (int i = 0; i < c.steps; ++i) director->step(c.dt);
        EXPECT_EQ(fired, c.expected) << "interval " << c.interval << " dt " << c.dt;
        // The callback is handed its interval, not the frame's dt, even when one step fires it
        // several times.
        EXPECT_EQ(given, c.interval);
        // Frees the key so that the next case starts with no leftover time.
        scene->unschedule("tick");
    }
}

TEST_F(FrameOrder, RepeatDelayOnceAndReplacingAKey) {
    std::vector<std::string> seen;
    // Times off the 0.1 s frame grid: due at 0.45, 0.65, 0.85 → frames ending 0.5, 0.7, 0.9.
    scene->schedule([&](float) { seen.push_back("r"); }, 0.2f, 2, 0.45f, "rep");
    scene->scheduleOnce([&](float) { seen.push_back("once"); }, 0.25f, "once");
    scene->schedule([&](float) { seen.push_back("old"); }, 0.1f, "k");
    scene->schedule([&](float) { seen.push_back("new"); }, 0.38f, "k");  // replaces "old"
    for (int i = 0; i < 10; ++i) director->step(0.1f);
    // "once" is due at 0.25 and shows in the frame ending 0.3; "new" is due at 0.38 and 0.76, so
    // in the frames ending 0.4 and 0.8, between the firings of "rep".
    EXPECT_EQ(seen, (std::vector<std::string>{"once", "new", "r", "r", "new", "r"}));
    EXPECT_FALSE(scene->isScheduled("rep"));
    EXPECT_FALSE(scene->isScheduled("once"));
    EXPECT_TRUE(scene->isScheduled("k"));
}

TEST_F(FrameOrder, UnschedulingFromInsideCallbacksIsSafe) {
    int a = 0, b = 0;
    scene->schedule([&](float) { ++a; scene->unschedule("a"); scene->unschedule("b"); }, 0.1f, "a");
    scene->schedule([&](float) { ++b; }, 0.1f, "b");
    // The step covers five intervals, yet a stays at 1: unscheduling drops the firings still owed
    // to the running timer, and those of "b" due in the same step.
    director->step(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    auto u = makeUpdater("x");
    scene->addChild(u);
    u->scheduleUpdate();
    u->schedule([&](float) { u->removeFromParent(); }, 0, "bye");
    director->step(0.1f);
    director->step(0.1f);
    // Updates come before timers, so the first step still logs one update before "bye" removes the
    // node; the second step logs nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"update x"}));
}

TEST_F(FrameOrder, PushedScenePausesTheOneBelowAndPopResumesIt) {
    int actionTicks = 0, timerTicks = 0;
    auto u = makeUpdater("below");
    scene->addChild(u);
    u->scheduleUpdate();
    u->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++actionTicks; }))));
    u->schedule([&](float) { ++timerTicks; }, 0.1f, "t");
    director->step(0.1f);
    ASSERT_EQ(actionTicks, 1);
    ASSERT_EQ(timerTicks, 1);

    auto top = Scene::create();
    int topTicks = 0;
    top->schedule([&](float) { ++topTicks; }, 0.1f, "top");
    director->pushScene(top);
    EXPECT_EQ(director->getRunningScene(), scene.get());  // applies at the next step
    // Drops the update logged by the first step, so that an empty journal proves the covered scene
    // did not update.
    journal.clear();
    for (int i = 0; i < 5; ++i) director->step(0.1f);
    EXPECT_EQ(director->getRunningScene(), top.get());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_EQ(actionTicks, 1);
    EXPECT_EQ(timerTicks, 1);
    EXPECT_TRUE(journal.empty());
    // Five ticks in five steps: the push is applied before the timers of the first of them run.
    EXPECT_EQ(topTicks, 5);

    director->popScene();
    for (int i = 0; i < 3; ++i) director->step(0.1f);
    EXPECT_EQ(director->getRunningScene(), scene.get());
    // One tick from before the push plus three after the pop; the covered time is not made up.
    EXPECT_EQ(actionTicks, 4);
    EXPECT_EQ(timerTicks, 4);
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(topTicks, 5);  // popped scene was cleaned up
}

TEST_F(FrameOrder, PausingANodeFreezesItsActionsTimersAndUpdateWithProgressKept) {
    auto u = makeUpdater("n");
    scene->addChild(u);
    u->scheduleUpdate();
    int timer = 0;
    u->schedule([&](float) { ++timer; }, 0.3f, "t");
    u->runAction(MoveBy::create(1, {100, 0}));
    director->step(0.5f);
    u->pause();
    for (int i = 0; i < 4; ++i) director->step(0.5f);
    // Half of the one-second move was done before the pause, and the 2 s stepped while paused add
    // nothing.
    EXPECT_NEAR(u->getPositionX(), 50, 1e-3);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(journal.size(), 1u);
    u->resume();
    director->step(0.5f);
    EXPECT_EQ(u->getPositionX(), 100);
    EXPECT_EQ(timer, 3);  // 0.2 carried from before the pause + 0.5 → due at 0.3 and 0.6
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(FrameOrder, ReplacingFromInsideACallbackKeepsTheSceneAliveUntilTheNextStep) {
    auto next = Scene::create();
    Scene* old = scene.get();
    bool ranAfterReplace = false;
    scene->runAction(Sequence::create(CallFunc::create([&] { director->replaceScene(next); }),
                                      CallFunc::create([&] { ranAfterReplace = true; })));
    // From here old stays valid only through the director's hold on the scene, which must last
    // while the scene's own action is still running.
    scene.reset();  // the director is the only owner now
    director->step(0.1f);
    EXPECT_TRUE(ranAfterReplace);
    EXPECT_EQ(director->getRunningScene(), old);
    director->step(0.1f);
    EXPECT_EQ(director->getRunningScene(), next.get());
    // Replacing swaps the top of the stack rather than adding to it.
    EXPECT_EQ(director->sceneStackDepth(), 1u);
}

TEST_F(FrameOrder, StoppedAnimationRunsNoLogicAndCountersCount) {
    int fired = 0;
    scene->schedule([&](float) { ++fired; }, 0, "f");
    director->stopAnimation();
    director->step(0.1f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    director->startAnimation();
    director->step(0.25f);
    director->step(0.25f);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(director->getTotalFrames(), 2u);
    // The 0.1 s step made while stopped is not counted, and 0.25 + 0.25 is exact in binary.
    EXPECT_DOUBLE_EQ(director->getTotalTime(), 0.5);
}

TEST_F(FrameOrder, PoppingTheLastSceneLeavesNoneRunning) {
    director->popScene();
    director->step(0.1f);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    director->runWithScene(Scene::create());
    // With nothing running, runWithScene takes effect at once, without a step; SetUp counts on
    // this too.
    EXPECT_NE(director->getRunningScene(), nullptr);
}

}  // namespace
