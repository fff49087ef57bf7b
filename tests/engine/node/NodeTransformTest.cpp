// Node transforms, checked against positions worked out by hand.
#include <gtest/gtest.h>

#include <functional>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Node.h"

using namespace tg;

namespace {

// One row of the table. setup shapes a fresh node, and local and parent are the same point seen
// from inside and outside it, so a row tests both directions. In the "centre anchor" row the
// anchor is (50,25) in the node and is put at (10,20), so (0,0) lands at (10-50, 20-25) =
// (-40,-5).
struct TransformCase {
    const char* name;
    std::function<void(Node&)> setup;  // on a 100 × 50 node
    Vec2 local;                          // point in the node
    Vec2 parent;                         // where it lands in the parent
};

// Rotation and skew go through floating-point trigonometry, so a right answer can still miss the
// hand-worked value by a rounding error.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST(NodeTransform, LocalPointsLandWhereExpected) {
    const TransformCase cases[] = {
        {"plain node: anchor (0,0) at position", [](Node& n) { n.setPosition(10, 20); }, {0, 0}, {10, 20}},
        {"centre anchor", [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); n.setPosition(10, 20); }, {0, 0}, {-40, -5}},
        {"anchor stays put under scale", [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); n.setPosition(10, 20); n.setScale(2); }, {50, 25}, {10, 20}},
        {"scale about the anchor", [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); n.setScale(2, 3); }, {100, 50}, {100, 75}},
        {"negative scale flips x", [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); n.setPosition(200, 0); n.setScaleX(-1); }, {100, 0}, {150, -25}},
        {"negative scale flips y", [](Node& n) { n.setScaleY(-1); }, {10, 50}, {10, -50}},
        {"rotation 90 is clockwise", [](Node& n) { n.setRotation(90); }, {10, 0}, {0, -10}},
        {"rotation -90 is counter-clockwise", [](Node& n) { n.setRotation(-90); }, {10, 0}, {0, 10}},
        {"rotation about the anchor", [](Node& n) { n.setAnchorPoint({1, 0}); n.setPosition(5, 5); n.setRotation(180); }, {0, 0}, {105, 5}},
        {"skewX shears along x", [](Node& n) { n.setSkewX(45); }, {0, 10}, {10, 10}},
        {"skewY shears along y", [](Node& n) { n.setSkewY(45); }, {10, 0}, {10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each row, so no scale or rotation carries over from the row before.
        auto n = Node::create();
        n->setContentSize({100, 50});
        c.setup(*n);
        expectNear(n->nodeToParentTransform().apply(c.local), c.parent);
        expectNear(n->convertToWorldSpace(c.local), c.parent);  // no parent: parent space is world
        // The way back needs an invertible transform: a row with a zero scale would have no single
        // local point to return to.
        expectNear(n->convertToNodeSpace(c.parent), c.local);
    }
}

TEST(NodeTransform, NestedTransformsCompose) {
    auto root = Node::create();
    root->setPosition(100, 100);
    root->setScale(2);
    auto mid = Node::create();
    mid->setPosition(10, 0);
    mid->setRotation(90);
    root->addChild(mid);
    auto leaf = Node::create();
    leaf->setContentSize({20, 20});
    leaf->setAnchorPoint({0.5f, 0.5f});
    leaf->setPosition(5, 0);
    leaf->setScaleX(-1);
    mid->addChild(leaf);
    // leaf (10,10) is its anchor → (5,0) in mid → rotated clockwise (0,-5) → +(10,0) → ×2 +100.
    expectNear(leaf->convertToWorldSpace({10, 10}), {120, 90});
    // leaf (20,10): flipped x → -10 from anchor → mid (-5,0) → rotated (0,5) → (10,5) → (120,110).
    expectNear(leaf->convertToWorldSpace({20, 10}), {120, 110});
    expectNear(leaf->convertToNodeSpace({120, 110}), {20, 10});
    // World (120,110) is leaf (20,10), right on the edge of the 20-wide box, and the edge counts
    // as a hit. World (150,110) works back to leaf (20,25), beyond its height of 20.
    EXPECT_TRUE(leaf->hitTest({120, 110}));
    EXPECT_FALSE(leaf->hitTest({150, 110}));
    // Moving an ancestor moves the world position of every descendant.
    root->setPosition(0, 0);
    // The point is still (10,-5) in root, now only doubled. A world transform kept from the calls
    // above would give (120,90) again.
    expectNear(leaf->convertToWorldSpace({10, 10}), {20, -10});
}

TEST(NodeTransform, BoundingBoxIsInParentSpace) {
    auto n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    EXPECT_EQ(n->getBoundingBox(), Rect(80, 90, 40, 20));
    n->setRotation(90);
    // A quarter turn about the centre swaps the extents: 20 wide and 40 high around (100,100), so
    // the corner moves from (80,90) to (90,80).
    Rect r = n->getBoundingBox();
    EXPECT_NEAR(r.origin.x, 90, 1e-3);
    EXPECT_NEAR(r.origin.y, 80, 1e-3);
    EXPECT_NEAR(r.size.width, 20, 1e-3);
    EXPECT_NEAR(r.size.height, 40, 1e-3);
}

// World transforms are kept between asks; whatever changes on the way to the root shows at
// the next ask, as a chain built fresh in that state gives it.
TEST(NodeTransform, KeptWorldTransformsFollowEveryChangeOnTheWay) {
    struct Chain {
        RefPtr<Node> root = Node::create(), mid = Node::create(), leaf = Node::create();
        RefPtr<Node> above = Node::create();  // placed before anything is kept
        Chain() {
            above->setPosition(0, 300);
            root->setPosition(100, 50);
            mid->setPosition(10, 20);
            mid->setScale(2);
            leaf->setContentSize({20, 10});
            leaf->setAnchorPoint({0.5f, 0.5f});
            leaf->setPosition(3, 4);
            root->addChild(mid);
            mid->addChild(leaf);
        }
    };
    struct Change {
        const char* name;
        std::function<void(Chain&)> apply;
    };
    const Change changes[] = {
        {"root moves", [](Chain& c) { c.root->setPosition(7, 8); }},
        {"mid turns", [](Chain& c) { c.mid->setRotation(30); }},
        {"mid skews", [](Chain& c) { c.mid->setSkewX(10); }},
        {"root scales", [](Chain& c) { c.root->setScaleY(-1); }},
        {"leaf's anchor", [](Chain& c) { c.leaf->setAnchorPoint({0, 1}); }},
        {"leaf's size under its anchor", [](Chain& c) { c.leaf->setContentSize({60, 10}); }},
        {"mid's size, anchored", [](Chain& c) { c.mid->setAnchorPoint({1, 1}); c.mid->setContentSize({5, 5}); }},
        {"mid leaves root", [](Chain& c) { c.root->removeChild(c.mid.get(), false); }},
        {"mid moves to another parent", [](Chain& c) {
             c.root->removeChild(c.mid.get(), false);
             auto other = Node::create();
             other->setPosition(-50, 0);
             other->addChild(c.mid);
             c.root = other;
         }},
        {"root dies", [](Chain& c) { c.root = nullptr; }},
        {"root joins a parent", [](Chain& c) {
             c.above->addChild(c.root);
             c.root = c.above;
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        Chain kept;
        (void)kept.leaf->nodeToWorldTransform();  // kept from here
        change.apply(kept);
        Chain fresh;
        change.apply(fresh);
        const Affine a = kept.leaf->nodeToWorldTransform(), b = fresh.leaf->nodeToWorldTransform();
        EXPECT_EQ(a.a, b.a); EXPECT_EQ(a.b, b.b); EXPECT_EQ(a.c, b.c); EXPECT_EQ(a.d, b.d);
        EXPECT_EQ(a.tx, b.tx); EXPECT_EQ(a.ty, b.ty);
    }
}

// A move an ancestor was let off (the fast paths) shows in a kept world transform too.
TEST(NodeTransform, KeptWorldTransformsCatchUpAncestorsMoves) {
    Director::resetForTests();
    Director* d = Director::getInstance();
    auto scene = Scene::create();
    d->runWithScene(scene);
    auto mover = Node::create();
    auto leaf = Node::create();
    mover->addChild(leaf);
    scene->addChild(mover);
    mover->runAction(MoveTo::create(1.0f, {60, 0}));
    for (int i = 0; i < 3; ++i) d->step(1.0f / 60);
    const float before = leaf->convertToWorldSpace({0, 0}).x;
    for (int i = 0; i < 27; ++i) d->step(1.0f / 60);
    EXPECT_GT(d->getActionManager()->getIdleStepsSkipped(), 0u);
    EXPECT_GT(leaf->convertToWorldSpace({0, 0}).x, before);
    EXPECT_FLOAT_EQ(leaf->convertToWorldSpace({0, 0}).x, mover->getPositionX());
    Director::resetForTests();
}

}  // namespace
