// Timing of actions driven through the real Director: leftover carry, exact ends, counts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace tg;

namespace {

// Holds one node in the running scene, so its actions are live at once. A test that loops over
// cases reuses this node, and therefore has to leave no action running on it between cases.
class ActionTiming : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetForTests();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { Director::resetForTests(); }
    void run(float dt, int steps) {
        for (int i = 0; i < steps; ++i) Director::getInstance()->step(dt);
    }

    RefPtr<Scene> scene;
    RefPtr<Node> node;
};

// One delay and one call, with no repetition: the caller wraps it in whichever repeating action is
// under test. The counter is held by reference.
RefPtr<ActionInterval> tick(float period, int& counter) {
    return Sequence::create(DelayTime::create(period), CallFunc::create([&counter] { ++counter; }));
}

struct Cadence {
    float dt;
    int steps;     // total time chosen off the 0.1 s grid, so the count is unambiguous
    int expected;  // floor(steps * dt / 0.1)
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Cadence. Without
// it a failing case would be shown as raw bytes.
void PrintTo(const Cadence& c, std::ostream* os) { *os << "dt=" << c.dt << " steps=" << c.steps; }

class PeriodicChain : public ActionTiming, public ::testing::WithParamInterface<Cadence> {};

TEST_P(PeriodicChain, DelayCallRepeatForeverKeepsItsPeriodAtAnyFrameRate) {
    const Cadence c = GetParam();
    int fired = 0;
    node->runAction(RepeatForever::create(tick(0.1f, fired)));
    // Summed in double, so the test's own clock adds next to no rounding error to the comparison.
    double t = 0;
    for (int i = 0; i < c.steps; ++i) {
        Director::getInstance()->step(c.dt);
        t += c.dt;
        // Never drifts by a whole period (exact boundaries may land on either side).
        EXPECT_GE(fired, int(std::floor(t / 0.1 - 1e-3))) << "at t=" << t;
        // The two bounds differ only near a boundary. At t = 0.2 they are floor(1.999) = 1 and
        // floor(2.001) = 2, so either count passes; at t = 0.25 both are 2.
        EXPECT_LE(fired, int(std::floor(t / 0.1 + 1e-3))) << "at t=" << t;
    }
    EXPECT_EQ(fired, c.expected);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PeriodicChain,
                         ::testing::Values(Cadence{1.0f / 60, 603, 100}, Cadence{1.0f / 30, 301, 100},
                                           Cadence{1.0f / 7, 71, 101}, Cadence{0.35f, 29, 101},
                                           Cadence{0.05f, 201, 100}, Cadence{2.5f, 5, 125}));

// Five rounds of 0.1 s need 0.5 s, and every case runs longer: 1 s in small steps, 1 s at once, or
// 0.75 s. The single big step must fire all five rounds without a sixth, and the second that
// follows must add none.
TEST_F(ActionTiming, RepeatFiresItsCountThenFinishesEvenInOneBigStep) {
    struct Case { float dt; int steps; };
    for (Case c : {Case{1.0f / 60, 60}, Case{1.0f, 1}, Case{0.25f, 3}}) {
        int fired = 0;
        node->runAction(Repeat::create(tick(0.1f, fired), 5));
        run(c.dt, c.steps);
        EXPECT_EQ(fired, 5) << "dt=" << c.dt;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        run(0.5f, 2);
        EXPECT_EQ(fired, 5);
    }
}

// Rerun stands for a chain whose last callback runs the chain again: the same frames, the
// same count, with fast paths on and off, at frame times that leave leftovers and not.
TEST_F(ActionTiming, RerunFiresOnTheFramesOfACallbackRunningItsChainAgain) {
    for (bool fast : {false, true})
        for (float dt : {1.0f / 60, 1.0f / 45, 0.07f, 0.5f}) {
            Director::getInstance()->setFastPaths(fast);
            auto chained = Node::create();
            scene->addChild(chained);
            std::vector<int> byChain, byRerun;
            int frame = 0;
            // Each callback starts the next link with one fewer left, so again(6) fires six times.
            // A new link starts from zero and loses the time left over in its step: at dt 0.5 it
            // fires once per step although 0.25 s remains. Rerun has to lose it too, where Repeat
            // would carry it on.
            std::function<void(int)> again = [&](int left) {
                if (left == 0) return;
                chained->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&, left] {
                    byChain.push_back(frame);
                    again(left - 1);
                })));
            };
            again(6);
            node->runAction(Rerun::create(
                Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { byRerun.push_back(frame); })), 6));
            // The counter goes up after the step, so a callback records the index of the step it
            // fired in. Four seconds leave room for six rounds of 0.25 s even when each is rounded
            // up to whole frames: at dt 0.07 a round takes 4 frames, 24 of the 57.
            for (; frame < int(4 / dt); ++frame) Director::getInstance()->step(dt);
            EXPECT_EQ(byRerun, byChain) << "dt=" << dt << " fast=" << fast;
            EXPECT_EQ(byRerun.size(), 6u);
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
            chained->removeFromParent();
        }
}

// At 0.6 s the first move has used 0.5 s, and the remaining 0.1 s takes the second a fifth of its
// way, to y = 20. The last step passes the end at 1.0 s and must stop at 100.
TEST_F(ActionTiming, SequenceHandsLeftoverTimeToTheNextStep) {
    node->runAction(Sequence::create({MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})}));
    struct Expect { float x, y; };
    for (Expect e : {Expect{60, 0}, Expect{100, 20}, Expect{100, 80}, Expect{100, 100}}) {
        Director::getInstance()->step(0.3f);
        EXPECT_NEAR(node->getPositionX(), e.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), e.y, 1e-3);
    }
}

TEST_F(ActionTiming, InstantActionsTakeNoTime) {
    std::vector<int> order;
    auto mark = [&order](int n) { return CallFunc::create([&order, n] { order.push_back(n); }); };
    node->runAction(Sequence::create({mark(1), Place::create({5, 6}), mark(2), DelayTime::create(0.1f), mark(3), Hide::create(), mark(4)}));
    // A step of zero time still runs the instant actions up to the first delay. The next step ends
    // that delay exactly, and everything behind it runs in the same step.
    Director::getInstance()->step(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(node->isVisible());
}

// Every action and every ease lands exactly on its end value whatever the frame times.
TEST_F(ActionTiming, EasesAndToActionsEndOnExactValues) {
    using Wrap = std::function<RefPtr<ActionInterval>(RefPtr<ActionInterval>)>;
    const std::vector<std::pair<const char*, Wrap>> eases = {
        {"none", [](RefPtr<ActionInterval> a) { return a; }},
        {"EaseIn", [](RefPtr<ActionInterval> a) -> RefPtr<ActionInterval> { return EaseIn::create(a, 2.5f); }},
        {"EaseOut", [](RefPtr<ActionInterval> a) -> RefPtr<ActionInterval> { return EaseOut::create(a, 3); }},
        {"EaseInOut", [](RefPtr<ActionInterval> a) -> RefPtr<ActionInterval> { return EaseInOut::create(a, 2); }},
        {"ExpIn", [](RefPtr<ActionInterval> a) -> RefPtr<ActionInterval> { return EaseExponentialIn::create(a); }},
        {"ExpOut", [](RefPtr<ActionInterval> a) -> RefPtr<ActionInterval> { return EaseExponentialOut::create(a); }},
        {"ExpInOut", [](RefPtr<ActionInterval> a) -> RefPtr<ActionInterval> { return EaseExponentialInOut::create(a); }},
    };
    const Vec2 end{123.4f, -56.7f};
    for (auto& [name, wrap] : eases) {
        for (float dt : {1.0f / 60, 1.0f / 7, 0.45f}) {
            // The start values are reset for every case, so each action has a real distance to
            // cover and cannot pass on the end values left by the previous case.
            node->setPosition(0.3f, 7.1f);
            node->setScale(0.7f);
            node->setRotation(33);
            node->setOpacity(10);
            node->setColor({10, 20, 30});
            // The five actions run together but each drives a different property, so none disturbs
            // another's result.
            node->runAction(wrap(MoveTo::create(1.3f, end)));
            node->runAction(wrap(ScaleTo::create(1.3f, 1.9f, -2.1f)));
            node->runAction(wrap(RotateTo::create(1.3f, 270)));
            node->runAction(wrap(FadeTo::create(1.3f, 201)));
            node->runAction(wrap(TintTo::create(1.3f, 250, 3, 128)));
            // One step more than the duration needs, in case the summed frame times fall just
            // short of 1.3 s. At dt 0.45 that is 3 + 1 steps.
            run(dt, int(std::ceil(1.3f / dt)) + 1);
            SCOPED_TRACE(std::string(name) + " dt=" + std::to_string(dt));
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
            // These are exact comparisons on purpose: a last update computed as start plus
            // difference could miss the end by a rounding error. The rotation must also read 270,
            // not an equivalent angle such as -90.
            EXPECT_EQ(node->getPosition(), end);
            EXPECT_EQ(node->getScaleX(), 1.9f);
            EXPECT_EQ(node->getScaleY(), -2.1f);
            EXPECT_EQ(node->getRotation(), 270.0f);
            EXPECT_EQ(node->getOpacity(), 201);
            EXPECT_EQ(node->getColor(), Color3B(250, 3, 128));
        }
    }
}

TEST_F(ActionTiming, EaseShapesTheMiddleNotTheEnds) {
    node->runAction(EaseIn::create(MoveTo::create(1, {100, 0}), 2));
    Director::getInstance()->step(0.5f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);  // 0.5^2
    // The first move is only half done and would go on pulling the node, so it is stopped before
    // the position is reset for the second.
    node->stopAllActions();
    node->setPosition(0, 0);
    node->runAction(EaseOut::create(MoveTo::create(1, {100, 0}), 2));
    Director::getInstance()->step(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);  // sqrt(0.25)
}

TEST_F(ActionTiming, ByActionsAddUpAndReverseBack) {
    node->setPosition(10, 10);
    auto move = MoveBy::create(1, {30, -20});
    node->runAction(Sequence::create(move, move->reverse()));
    // Two hops in 2 s, moving 5 to the right overall. At 1 s the jump has added 2.5 to x and
    // nothing to y, on top of the finished move: 10 + 30 + 2.5. By 2 s the reversed move has
    // cancelled the first, leaving 10 + 5.
    node->runAction(JumpBy::create(2, {5, 0}, 40, 2));  // concurrent: the deltas add
    Director::getInstance()->step(1);
    EXPECT_NEAR(node->getPositionX(), 10 + 30 + 2.5f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10 - 20, 1e-3);  // a hop lands at half time
    Director::getInstance()->step(1);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);

    node->setScale(2);
    // The scale goes from 2 to 6 and back to 2, since the reverse of scaling by 3 divides by 3.
    node->runAction(Sequence::create(ScaleBy::create(0.5f, 3), ScaleBy::create(0.5f, 3)->reverse()));
    run(0.25f, 4);
    EXPECT_NEAR(node->getScale(), 2, 1e-5);
}

TEST_F(ActionTiming, ClonesRunIndependently) {
    auto other = Node::create();
    scene->addChild(other);
    // The prototype itself is never run. The second clone starts half a second later, so it must
    // be at 5 when the first reaches 10; shared elapsed time or start position would break that.
    auto proto = MoveBy::create(1, {10, 0});
    node->runAction(proto->clone());
    Director::getInstance()->step(0.5f);
    other->runAction(proto->clone());
    Director::getInstance()->step(0.5f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(other->getPositionX(), 5, 1e-4);
}

TEST_F(ActionTiming, LongDelaysDoNotDriftAtSmallFrameTimes) {
    int fired = 0;
    node->runAction(Sequence::create(DelayTime::create(3600), CallFunc::create([&fired] { ++fired; })));
    int steps = 0;
    // An hour at 60 steps a second is 216000 steps. Near 3600 a float can only hold multiples of
    // about 0.00024, so adding 1/60 to a float total would round at each step and the errors could
    // pile up. The cap ends the loop if the callback never fires.
    while (fired == 0 && steps < 300000) {
        Director::getInstance()->step(1.0f / 60);
        ++steps;
    }
    EXPECT_NEAR(steps, 216000, 1);
}

// The group lasts as long as its longest member, 0.4 s. At 0.3 s the move is finished but the
// rotation is not, so the callback waits; the step to 0.6 s ends the rotation and runs the
// callback as well.
TEST_F(ActionTiming, SpawnRunsTogetherAndPassesLeftover) {
    int after = 0;
    node->runAction(Sequence::create(Spawn::create(MoveBy::create(0.2f, {10, 0}), RotateBy::create(0.4f, 90)),
                                     CallFunc::create([&after] { ++after; })));
    Director::getInstance()->step(0.3f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_EQ(after, 0);
    Director::getInstance()->step(0.3f);
    EXPECT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(after, 1);
}

}  // namespace
