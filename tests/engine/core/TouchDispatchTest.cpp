// Touches and keys through the real dispatcher and scene graph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace tg;

namespace {

class TouchDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetForTests();
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { Director::resetForTests(); }

    // A full-screen node whose listener logs "<name> <phase>" and claims when asked to.
    RefPtr<Node> addButton(Node* parent, std::string name, int z, bool claims, bool swallows) {
        auto n = Node::create();
        n->setContentSize({640, 960});
        parent->addChild(n, z);
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*, Event*) { log.push_back(name + " began"); return claims; };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n.get());
        return n;
    }
    void tap(Vec2 p = {100, 100}) {
        auto* d = director->getEventDispatcher();
        d->dispatchTouchBegan(0, p);
        d->dispatchTouchMoved(0, p + Vec2(3, 4));
        d->dispatchTouchEnded(0, p + Vec2(3, 4));
    }
    using Log = std::vector<std::string>;

    Director* director = Director::getInstance();
    RefPtr<Scene> scene;
    Log log;
};

TEST_F(TouchDispatch, TopmostFirstByZThenInsertionOrder) {
    addButton(scene.get(), "z1-first", 1, false, false);
    addButton(scene.get(), "z1-second", 1, false, false);
    addButton(scene.get(), "z-1", -1, false, false);
    addButton(scene.get(), "z5", 5, false, false);
    auto parent = Node::create();
    scene->addChild(parent, 2);
    addButton(parent.get(), "nested-below-parent", -3, false, false);
    director->getEventDispatcher()->dispatchTouchBegan(0, {10, 10});
    EXPECT_EQ(log, (Log{"z5 began", "nested-below-parent began", "z1-second began", "z1-first began", "z-1 began"}));
}

TEST_F(TouchDispatch, ClaimAndSwallow) {
    struct Case { bool claims, swallows; Log expected; };
    for (const Case& c : {Case{true, true, {"top began", "top moved", "top ended"}},
                          Case{true, false, {"top began", "bottom began", "top moved", "bottom moved", "top ended", "bottom ended"}},
                          Case{false, true, {"top began", "bottom began", "bottom moved", "bottom ended"}}}) {
        scene->removeAllChildren();
        log.clear();
        addButton(scene.get(), "bottom", 0, true, false);
        addButton(scene.get(), "top", 1, c.claims, c.swallows);
        tap();
        EXPECT_EQ(log, c.expected) << "claims " << c.claims << " swallows " << c.swallows;
    }
}

TEST_F(TouchDispatch, InvisiblePausedAndDetachedNodesGetNothing) {
    enum class Off { Hidden, ParentHidden, Paused, Removed, Disabled };
    for (Off off : {Off::Hidden, Off::ParentHidden, Off::Paused, Off::Removed, Off::Disabled}) {
        scene->removeAllChildren();
        log.clear();
        auto holder = Layer::create();
        scene->addChild(holder);
        addButton(scene.get(), "bottom", 0, true, false);
        auto top = addButton(holder.get(), "top", 10, true, true);
        switch (off) {
            case Off::Hidden: top->setVisible(false); break;
            case Off::ParentHidden: holder->setVisible(false); break;
            case Off::Paused: top->pause(); break;
            case Off::Removed: top->removeFromParent(); break;
            case Off::Disabled: {
                // The listener itself switched off (a disabled menu).
                director->getEventDispatcher()->removeEventListenersForTarget(top.get());
                break;
            }
        }
        tap();
        EXPECT_EQ(log, (Log{"bottom began", "bottom moved", "bottom ended"})) << int(off);
    }
}

TEST_F(TouchDispatch, ClaimerThatLeavesTheScreenMidTouchIsCancelled) {
    auto top = addButton(scene.get(), "top", 1, true, true);
    auto* d = director->getEventDispatcher();
    d->dispatchTouchBegan(0, {1, 1});
    top->setVisible(false);
    d->dispatchTouchMoved(0, {2, 2});
    d->dispatchTouchEnded(0, {2, 2});
    EXPECT_EQ(log, (Log{"top began", "top cancelled"}));
}

TEST_F(TouchDispatch, TouchCarriesLocationsAndIgnoresASecondFinger) {
    auto n = Node::create();
    scene->addChild(n);
    Vec2 start, prev, loc, delta;
    int began = 0;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { ++began; return true; };
    l->onTouchEnded = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        prev = t->getPreviousLocation();
        loc = t->getLocation();
        delta = t->getDelta();
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n.get());
    auto* d = director->getEventDispatcher();
    d->dispatchTouchBegan(3, {10, 10});
    d->dispatchTouchBegan(4, {500, 500});
    d->dispatchTouchMoved(3, {12, 15});
    d->dispatchTouchEnded(4, {0, 0});
    d->dispatchTouchEnded(3, {20, 25});
    EXPECT_EQ(began, 1);
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(prev, Vec2(12, 15));
    EXPECT_EQ(loc, Vec2(20, 25));
    EXPECT_EQ(delta, Vec2(8, 10));
}

TEST_F(TouchDispatch, ListenerRemovingItselfOrDeletingItsNodeDuringDispatch) {
    auto holder = Node::create();
    scene->addChild(holder, 1);
    addButton(scene.get(), "bottom", 0, true, false);
    auto top = Node::create();
    holder->addChild(top, 5);
    auto l = EventListenerTouchOneByOne::create();
    Node* raw = top.get();
    l->onTouchBegan = [&, raw](Touch*, Event*) {
        log.push_back("top began");
        raw->removeFromParent();
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { log.push_back("top ended"); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, top.get());
    top.reset();  // the parent was the last owner: the node dies inside its own callback
    tap();
    EXPECT_EQ(log, (Log{"top began", "bottom began", "bottom moved", "bottom ended"}));
    EXPECT_EQ(director->getEventDispatcher()->listenerCount(), 1u);
}

TEST_F(TouchDispatch, FixedPrioritiesAroundTheSceneGraph) {
    addButton(scene.get(), "node", 0, false, false);
    auto fixed = [this](std::string name) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) { log.push_back(name); return false; };
        return l;
    };
    auto* d = director->getEventDispatcher();
    d->addEventListenerWithFixedPriority(fixed("plus2"), 2);
    d->addEventListenerWithFixedPriority(fixed("minus1"), -1);
    d->addEventListenerWithFixedPriority(fixed("minus5"), -5);
    d->dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(log, (Log{"minus5", "minus1", "node began", "plus2"}));
}

TEST_F(TouchDispatch, KeysReachActiveListenersOnly) {
    std::vector<KeyCode> released;
    auto add = [&](Node* n) {
        auto l = EventListenerKeyboard::create();
        l->onKeyReleased = [&](KeyCode k, Event*) { released.push_back(k); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    };
    auto on = Node::create();
    auto hidden = Node::create();
    hidden->setVisible(false);
    scene->addChild(on);
    scene->addChild(hidden);
    add(on.get());
    add(hidden.get());
    auto* d = director->getEventDispatcher();
    d->dispatchKey(KeyCode::Back, true);
    d->dispatchKey(KeyCode::Back, false);
    d->dispatchKey(KeyCode::F11, false);
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::Back, KeyCode::F11}));
}

TEST_F(TouchDispatch, PushedSceneTakesTouchesAndPopGivesThemBack) {
    addButton(scene.get(), "below", 0, true, true);
    auto top = Scene::create();
    addButton(top.get(), "above", 0, true, true);
    director->pushScene(top);
    director->step(0);
    tap();
    director->popScene();
    director->step(0);
    tap();
    EXPECT_EQ(log, (Log{"above began", "above moved", "above ended", "below began", "below moved", "below ended"}));
}

}  // namespace
