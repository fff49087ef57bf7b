// Depths that follow height: a node whose z is worked out from its y only when the order
// is needed draws in the order re-sorting every frame by hand gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/node/RecordingRenderer.h"

using namespace tg;

namespace {

std::vector<std::string>* drawLog = nullptr;

class Marker : public Node {
public:
    std::string name;
    void draw(Renderer&, const Affine&) override {
        if (drawLog) drawLog->push_back(name);
    }
};

RefPtr<Marker> marker(std::string name) {
    auto m = createWithInit<Marker>();
    m->name = std::move(name);
    return m;
}

// The field's rule: higher is further back; the height truncated as the distance is not.
int depthOf(float y) { return int(1000.0f - (y - 100.0f)); }

class DepthFromY : public ::testing::Test {
protected:
    void SetUp() override { Director::resetForTests(); }
    void TearDown() override {
        drawLog = nullptr;
        Director::resetForTests();
    }

    std::vector<std::string> drawOrder(Node& root) {
        std::vector<std::string> out;
        drawLog = &out;
        test::RecordingRenderer renderer;
        root.visit(renderer, Affine::identity());
        drawLog = nullptr;
        return out;
    }
};

// Two fields with the same walkers, moved by the same actions and jumps: one keeps its
// depths by hand every frame (reorderChildKeepingArrival), the other by the rule. With the
// fast paths on, the rule's field is let off its moves between looks.
TEST_F(DepthFromY, DrawsAsReSortingEveryFrameWould) {
    Director* d = Director::getInstance();
    auto scene = Scene::create();
    d->runWithScene(scene);
    auto byHand = Node::create();
    auto byRule = Node::create();
    scene->addChild(byHand);
    scene->addChild(byRule);
    random::seed(7);
    std::vector<RefPtr<Marker>> hand, rule;
    auto fixed = marker("fixed z 900");  // a plain z among them
    byRule->addChild(fixed, 900);
    byHand->addChild(marker("fixed z 900"), 900);
    for (int i = 0; i < 40; ++i) {
        const std::string name = "w" + std::to_string(i);
        const float y = float(100 + random::lrand48() % 200) + (i % 3) * 0.25f;
        for (auto* side : {&hand, &rule}) {
            auto m = marker(name);
            m->setPosition(float(i), y);
            side->push_back(m);
        }
        byHand->addChild(hand.back(), depthOf(y));
        rule.back()->setDepthFromY(depthOf);
        byRule->addChild(rule.back(), 0);  // the rule's depth wins
    }
    auto orderPlan = [&](int frame, size_t i) {
        // Walkers start moving at different frames, some up, some down, some sit still.
        if ((frame + int(i)) % 37 != 0 || i % 5 == 4) return;
        const float dy = float(int(random::lrand48() % 120) - 60) + 0.5f;
        const float t = 0.5f + float(random::lrand48() % 20) / 10.0f;
        const Vec2 to(float(i), hand[i]->getPositionY() + dy);
        for (auto* side : {&hand, &rule}) (*side)[i]->runAction(MoveTo::create(t, to));
    };
    for (int frame = 0; frame < 600; ++frame) {
        for (size_t i = 0; i < hand.size(); ++i) orderPlan(frame, i);
        if (frame % 97 == 50)  // a jump, as a soldier put back at its post
            for (auto* side : {&hand, &rule}) (*side)[size_t(frame) % 40]->setPosition(3, 260.5f);
        d->step(1.0f / 60);
        for (auto& m : hand) byHand->reorderChildKeepingArrival(m.get(), depthOf(m->getPositionY()));
        if (frame % 29 == 0 || frame > 590) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            ASSERT_EQ(drawOrder(*byRule), drawOrder(*byHand));
            for (size_t i = 0; i < hand.size(); ++i) ASSERT_EQ(rule[i]->getLocalZOrder(), hand[i]->getLocalZOrder());
        }
    }
    EXPECT_GT(d->getActionManager()->getIdleStepsSkipped(), 0u);

    // Removal finds each child where the sorts left it; the rest keep their order.
    for (size_t i = 0; i < hand.size(); i += 3) {
        byHand->removeChild(hand[i].get());
        byRule->removeChild(rule[i].get());
        EXPECT_EQ(rule[i]->getParent(), nullptr);
    }
    EXPECT_EQ(byRule->getChildrenCount(), byHand->getChildrenCount());
    EXPECT_EQ(drawOrder(*byRule), drawOrder(*byHand));
}

TEST_F(DepthFromY, RuleChangesAndEndsAsAskedAndRenewsArrivalWhenAsked) {
    auto root = Node::create();
    auto a = marker("a"), b = marker("b"), c = marker("c");
    int lift = 0;
    for (auto& m : {a, b, c}) {
        m->setPosition(0, 10);
        m->setDepthFromY([&lift](float y) { return lift - int(y); });
        root->addChild(m);
    }
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"a", "b", "c"}));  // equal depths: by arrival
    a->setPosition(0, 10);  // the same height owes nothing
    b->setPosition(0, 20);
    EXPECT_EQ(b->getLocalZOrder(), -20);
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"b", "a", "c"}));
    // Renewing the arrival puts a node that reaches an equal depth on top of the others.
    b->setDepthFromY([&lift](float y) { return lift - int(y); }, true);
    b->setPosition(0, 10);
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"a", "c", "b"}));
    // What the rule reads besides y changed: worked out again once asked to.
    lift = 100;
    EXPECT_EQ(a->getLocalZOrder(), -10);
    root->refreshDepthsFromY();
    EXPECT_EQ(a->getLocalZOrder(), 90);
    // Without a rule, a node keeps its last depth and moves no more with y.
    c->setDepthFromY(nullptr);
    c->setPosition(0, 500);
    EXPECT_EQ(c->getLocalZOrder(), 90);
    root->reorderChild(c.get(), -1000);
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"c", "a", "b"}));
    // A child with a rule moves to another parent and still follows its y there.
    root->removeChild(a.get(), false);
    auto other = Node::create();
    other->addChild(a, 5);
    a->setPosition(0, 40);
    EXPECT_EQ(a->getLocalZOrder(), 60);
}

}  // namespace
