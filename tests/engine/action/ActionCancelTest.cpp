// Stopping and removal: nothing a node ran keeps running or firing after it is cancelled.
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace tg;

namespace {

// Counts live instances so tests see when a node is really gone.
class Probe : public Node {
public:
    // Shared by all Probe objects, so each test that checks it needs it back at 0 by its end.
    static inline int alive = 0;
    static RefPtr<Probe> create() { return createWithInit<Probe>(); }
    Probe() { ++alive; }
    ~Probe() override { --alive; }
};

// Each test gets a fresh Director running an empty scene. Nothing advances by itself: time moves
// only when run steps the Director, so firing counts follow from dt times steps.
class ActionCancel : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetForTests();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::resetForTests(); }
    void run(float dt, int steps) {
        for (int i = 0; i < steps; ++i) Director::getInstance()->step(dt);
    }
    RefPtr<Scene> scene;
};

// Fires every 0.1 s until cancelled. The counter is captured by reference, so it must outlive the
// last step in which the action can still run.
RefPtr<ActionInterval> ticker(int& counter) {
    return RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&counter] { ++counter; })));
}

// Five steps of 0.05 s make 0.25 s, so the ticker has fired at 0.1 and 0.2. The later 20 steps add
// a full second, in which a survivor would fire about ten more times.
TEST_F(ActionCancel, StopAllActionsAndCleanupRemovalCancelEverything) {
    enum class How { StopAll, StopByTag, StopAction, RemoveWithCleanup, ParentRemovedWithCleanup };
    for (How how : {How::StopAll, How::StopByTag, How::StopAction, How::RemoveWithCleanup, How::ParentRemovedWithCleanup}) {
        auto parent = Node::create();
        auto child = Node::create();
        parent->addChild(child);
        scene->addChild(parent);
        int fired = 0, timerFired = 0;
        Action* a = child->runAction(ticker(fired));
        a->setTag(7);
        child->schedule([&timerFired](float) { ++timerFired; }, 0.1f, "t");
        run(0.05f, 5);
        ASSERT_EQ(fired, 2);
        switch (how) {
            // Stopping actions does not cover scheduled callbacks, so the three stop cases
            // unschedule the timer themselves. The two removal cases leave both to the cleanup.
            case How::StopAll: child->stopAllActions(); child->unscheduleAllCallbacks(); break;
            case How::StopByTag: child->stopActionByTag(7); child->unschedule("t"); break;
            case How::StopAction: child->stopAction(a); child->unschedule("t"); break;
            case How::RemoveWithCleanup: child->removeFromParent(); break;
            // The child stays attached to its parent here, so the cleanup has to reach down the
            // tree to stop what the child runs.
            case How::ParentRemovedWithCleanup: parent->removeFromParentAndCleanup(true); break;
        }
        int timerBefore = timerFired;
        run(0.05f, 20);
        EXPECT_EQ(fired, 2) << int(how);
        EXPECT_EQ(timerFired, timerBefore) << int(how);
        EXPECT_EQ(child->getNumberOfRunningActions(), 0u) << int(how);
        parent->removeFromParent();
    }
}

// The local reference keeps the node alive while it is out of the scene. Three steps fire three
// times, five steps outside add nothing, and two steps after re-adding bring the count to 5.
TEST_F(ActionCancel, RemovalWithoutCleanupPausesAndReAddingResumes) {
    auto node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->runAction(ticker(fired));
    run(0.1f, 3);
    EXPECT_EQ(fired, 3);
    node->removeFromParentAndCleanup(false);
    run(0.1f, 5);
    EXPECT_EQ(fired, 3);
    scene->addChild(node);
    run(0.1f, 2);
    EXPECT_EQ(fired, 5);
}

// Once the inner scope ends, the test holds no reference, so removing the node from inside its own
// callback may drop the last owner while its action is still being ticked. Both the rest of the
// sequence and the second action count into the same variable, which must stay 0.
TEST_F(ActionCancel, CallbackRemovingItsOwnNodeEndsTheChainSafely) {
    int after = 0;
    {
        auto node = Probe::create();
        scene->addChild(node);
        // A raw pointer adds no reference of its own, so the callback cannot be what keeps the
        // node alive.
        Node* raw = node.get();
        node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([raw] { raw->removeFromParent(); }),
                                          CallFunc::create([&after] { ++after; })}));
        node->runAction(ticker(after));  // a second action of the same node, ticked after the first
    }
    ASSERT_EQ(Probe::alive, 1);
    run(0.25f, 4);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Probe::alive, 0);
}

// The action on a is started first and so ticks first. At 0.1 s it removes b, then RemoveSelf
// takes a out in the same step, while the actions of both nodes are being walked.
TEST_F(ActionCancel, RemoveSelfAndRemovingASiblingMidTick) {
    auto a = Probe::create();
    auto b = Probe::create();
    scene->addChild(a);
    scene->addChild(b);
    int bTicks = 0;
    Node* rawB = b.get();
    a->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([rawB] { rawB->removeFromParent(); }), RemoveSelf::create()}));
    b->runAction(ticker(bTicks));
    a.reset();
    b.reset();
    ASSERT_EQ(Probe::alive, 2);
    run(0.1f, 3);
    EXPECT_EQ(bTicks, 0);  // b was removed before its own action ticked in that frame
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The callback still uses its captures after stopping the action that holds them, so that action
// must survive until the callback returns. The new ticker gets no time from the step it was
// started in: three more steps give exactly 3, not 4.
TEST_F(ActionCancel, StoppingAllActionsFromInsideACallbackAndStartingNewOnes) {
    auto node = Node::create();
    scene->addChild(node);
    int first = 0, second = 0;
    Node* raw = node.get();
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&, raw] {
        ++first;
        raw->stopAllActions();
        raw->runAction(ticker(second));
    }))));
    run(0.1f, 1);
    EXPECT_EQ(first, 1);
    run(0.1f, 3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
}

TEST_F(ActionCancel, NodeDroppedWhileRunningActionsLeavesNothingBehind) {
    int fired = 0;
    {
        auto node = Node::create();
        node->runAction(ticker(fired));  // not in a scene: queued paused
        scene->addChild(node);
        run(0.1f, 1);
        node->removeFromParentAndCleanup(false);  // actions kept, node dies at scope end
    }
    run(0.1f, 3);
    EXPECT_EQ(fired, 1);
    // The node is gone, so the count is asked of the manager, which must not keep an entry for a
    // dead target.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

}  // namespace

// Each action left running fires once in the single 0.1 s step, so the tagged count equals the
// number of tagged survivors. The action tagged 4 must be untouched, hence the one added to the
// expected number of running actions.
TEST_F(ActionCancel, StoppingByTagStopsTheFirstOrEveryTaggedAction) {
    struct Case {
        const char* what;
        void (*stop)(Node*);
        int taggedLeft;
    };
    const Case cases[] = {
        {"stopActionByTag", [](Node* n) { n->stopActionByTag(3); }, 1},
        {"stopAllActionsByTag", [](Node* n) { n->stopAllActionsByTag(3); }, 0},
    };
    for (const Case& c : cases) {
        auto node = Node::create();
        scene->addChild(node);
        int tagged = 0, other = 0;
        for (int i = 0; i < 2; ++i) node->runAction(ticker(tagged))->setTag(3);
        node->runAction(ticker(other))->setTag(4);
        c.stop(node.get());
        run(0.1f, 1);
        EXPECT_EQ(tagged, c.taggedLeft) << c.what;
        EXPECT_EQ(other, 1) << c.what;
        EXPECT_EQ(node->getNumberOfRunningActions(), size_t(c.taggedLeft + 1)) << c.what;
        node->removeFromParent();
    }
}
