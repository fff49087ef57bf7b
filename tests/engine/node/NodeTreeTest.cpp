// Child order, visit order, cascaded opacity and colour, tags, and clean-up of subtrees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/node/RecordingRenderer.h"
#include "tests/support/LogCapture.h"

using namespace tg;

namespace {

// Markers reach the current test's log through this pointer. It is set only between SetUp and
// TearDown, and draw() doesn't check it, so a Marker must not be drawn outside a test of this
// fixture.
std::vector<std::string>* drawLog = nullptr;

// Records its name when drawn; draw() is all a drawing node adds to Node.
class Marker : public Node {
public:
    std::string name;
    void draw(Renderer&, const Affine&) override { drawLog->push_back(name); }
};

RefPtr<Marker> marker(std::string name) {
    auto m = createWithInit<Marker>();
    m->name = std::move(name);
    return m;
}

// Director is one instance for the whole process, so it is reset before and after each test;
// otherwise a scene left running would reach into the next one. The drawn list starts empty
// because the test framework builds a new fixture for each test.
class NodeTree : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetForTests();
        drawLog = &drawn;
    }
    void TearDown() override {
        Director::resetForTests();
        drawLog = nullptr;
    }
    std::vector<std::string> drawn;
};

// Children with negative z are drawn before their parent and the rest after it; equal z falls back
// to the order of adding. z only ranks siblings, so "e child" with z 0 still comes straight after
// "e z-1" and before the root.
TEST_F(NodeTree, VisitDrawsByZThenArrivalWithNegativeZBelowTheParent) {
    auto root = marker("root");
    root->addChild(marker("a z0"));
    root->addChild(marker("b z-1"), -1);
    root->addChild(marker("c z2"), 2);
    root->addChild(marker("d z0"));
    auto e = marker("e z-1");
    root->addChild(e, -1);
    auto hidden = marker("hidden");
    hidden->addChild(marker("under hidden"));
    // Hiding a node cuts off its whole subtree: neither "hidden" nor the visible child under it
    // shows up in the log.
    hidden->setVisible(false);
    root->addChild(hidden, 1);
    e->addChild(marker("e child"));
    test::RecordingRenderer renderer;
    root->visit(renderer, Affine::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"b z-1", "e z-1", "e child", "root", "a z0", "d z0", "c z2"}));

    // Reordering counts as a new arrival within the new z.
    drawn.clear();
    // The child list is in drawing order by now, not in order of adding: b, e, a, d, hidden, c.
    // Index 2 is therefore "a z0"; the hidden node keeps its place in the list.
    root->reorderChild(root->getChildren()[2].get(), 0);  // "a z0" goes behind "d z0"
    root->visit(renderer, Affine::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"b z-1", "e z-1", "e child", "root", "d z0", "a z0", "c z2"}));

    // Keeping the arrival: "b" joins z 0 in the place it was added, before both.
    drawn.clear();
    // "b" was added second, before "d". "a" was added even earlier, but the reorder above gave it
    // a new arrival, so "b" now precedes both.
    root->reorderChildKeepingArrival(root->getChildren()[0].get(), 0);
    root->visit(renderer, Affine::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"e z-1", "e child", "root", "b z-1", "d z0", "a z0", "c z2"}));
}

TEST_F(NodeTree, DirectorDrawsTheRunningSceneOnlyWhenDrawingIsOn) {
    auto scene = Scene::create();
    scene->addChild(marker("m"));
    Director* d = Director::getInstance();
    d->runWithScene(scene);
    test::RecordingRenderer renderer;
    d->setRenderer(&renderer);
    d->step(0.1f);
    d->setDrawEnabled(false);
    d->step(0.1f);
    d->drawFrame();  // on demand even while frames skip drawing
    // Two frames from three calls: the first step draws, the second is skipped, and drawFrame()
    // ignores the switch.
    EXPECT_EQ(renderer.framesBegun, 2);
    EXPECT_EQ(renderer.framesEnded, 2);
    EXPECT_EQ(drawn, (std::vector<std::string>{"m", "m"}));
    // The renderer is a local and dies before TearDown resets the Director, which must not be left
    // holding a pointer to it.
    d->setRenderer(nullptr);
}

TEST_F(NodeTree, OpacityAndColourCascadeOnlyWhenTheParentCascades) {
    auto parent = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    parent->setColor({255, 128, 0});
    child->setOpacity(128);
    grandchild->setOpacity(255);
    // Cascading is off by default, so the child shows its own values whatever the parent has.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Displayed opacity is the product over 255: 128 × 128 / 255 = 64. Turning the cascade on also
    // has to refresh children whose values were set earlier.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 0));
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child doesn't cascade
    child->setCascadeOpacityEnabled(true);
    // The grandchild takes the child's displayed 64, not its own setting of 128, so the parent's
    // share comes through as well: 255 × 64 / 255 = 64.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
}

TEST_F(NodeTree, TagsNamesAndRemoval) {
    auto root = Node::create();
    auto a = Node::create();
    a->setName("alpha");
    root->addChild(a, 0, 11);
    root->addChild(Node::create(), 0, 12);
    EXPECT_EQ(root->getChildByTag(11), a.get());
    EXPECT_EQ(root->getChildByName("alpha"), a.get());
    EXPECT_EQ(a->getParent(), root.get());
    root->removeChildByTag(12);
    EXPECT_EQ(root->getChildByTag(12), nullptr);
    // A node with a parent can't be added elsewhere (logged with the node and the remedy, ignored).
    auto other = Node::create();
    {
        tg::test::LogCapture log;
        other->addChild(a);
        EXPECT_TRUE(log.contains("'alpha' (tag 11)")) << log.all();
        EXPECT_TRUE(log.contains("removeFromParent()")) << log.all();
    }
    // The refused add must leave the first parent's link untouched.
    EXPECT_EQ(a->getParent(), root.get());
    a->removeFromParent();
    // The local reference keeps the node alive after its parent lets go, so it can still be asked.
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTree, EnterAndExitFollowTheRunningScene) {
    auto scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Director::getInstance()->getVisibleSize());
    auto child = Node::create();
    auto grandchild = Node::create();
    child->addChild(grandchild);
    scene->addChild(child);
    EXPECT_FALSE(grandchild->isRunning());
    // Entering happens inside this call and reaches down to the grandchild; no step() is needed
    // first.
    Director::getInstance()->runWithScene(scene);
    EXPECT_TRUE(grandchild->isRunning());
    // A subtree added to a running scene enters at once; removing exits it.
    auto late = Node::create();
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());
    // Only the top of the subtree is removed, yet both nodes below it must exit, including the one
    // added while running.
    child->removeFromParent();
    EXPECT_FALSE(grandchild->isRunning());
    EXPECT_FALSE(late->isRunning());
}

TEST_F(NodeTree, CleanupStopsTheWholeSubtree) {
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int fired = 0;
    // One action and one timer, both due every 0.1 s, so the steps below would fire each of them
    // if either survived.
    child->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++fired; }))));
    child->schedule([&](float) { ++fired; }, 0.1f, "t");
    // Called on the parent while the nodes stay in the running scene, so it is the clean-up and
    // not an exit that stops the child's work.
    parent->cleanup();
    for (int i = 0; i < 5; ++i) Director::getInstance()->step(0.1f);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(child->isScheduled("t"));
}

}  // namespace
