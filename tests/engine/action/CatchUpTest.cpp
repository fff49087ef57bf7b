// Actions that set their node from the clock alone (moves, fades, scales, turns) are let off
// their steps with the fast paths on and the node catches up when it is looked at. Each case
// runs through the real Director once stepping every frame and once with the fast paths, with
// the same interventions mid-move (game code reading or setting the node, stopping its
// actions, removing it, pausing it, a callback reading another node); both runs must leave the
// same trace of the node's state, bit for bit, read only at a few frames (reading every frame
// would catch it up every frame).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace tg;

namespace {

struct World {
    RefPtr<Scene> scene;
    RefPtr<Node> node, other;
    std::vector<std::string>* trace = nullptr;
    int frame = 0;
    void note(const char* what, const Node* n) {
        char line[160];
        const Vec2 p = n->getPosition();
        std::snprintf(line, sizeof line, "%d %s at %.9g %.9g op %d scale %.9g %.9g rot %.9g col %d running %zu", frame,
                      what, double(p.x), double(p.y), int(n->getOpacity()), double(n->getScaleX()),
                      double(n->getScaleY()), double(n->getRotation()), int(n->getColor().g),
                      n->getNumberOfRunningActions());
        trace->push_back(line);
    }
};

struct Case {
    const char* name;
    std::function<void(World&)> start;       // runs the actions
    std::function<void(World&)> everyFrame;  // interventions by frame (w.frame)
};

RefPtr<FiniteTimeAction> mark(World& w, const char* what) {
    return CallFunc::create([&w, what] { w.note(what, w.node.get()); });
}

const Case kCases[] = {
    {"ReadMidMoveAndAtTheEnd",
     [](World& w) { w.node->runAction(Sequence::create(MoveTo::create(2.0f, {300, -40}), mark(w, "end"))); },
     [](World& w) { if (w.frame == 37 || w.frame == 38 || w.frame == 90) w.note("read", w.node.get()); }},
    {"SetMidMoveThenTheMoveGoesOn",
     [](World& w) { w.node->runAction(MoveTo::create(2.0f, {300, -40})); },
     [](World& w) {
         if (w.frame == 50) {
             w.node->setPositionX(5);
             w.note("set", w.node.get());
         }
         if (w.frame == 51 || w.frame == 80) w.note("read", w.node.get());
     }},
    {"StopAllMidMove",
     [](World& w) { w.node->runAction(Spawn::create(MoveTo::create(2.0f, {300, -40}), FadeTo::create(1.5f, 20))); },
     [](World& w) {
         if (w.frame == 45) w.node->stopAllActions();
         if (w.frame == 45 || w.frame == 100) w.note("read", w.node.get());
     }},
    {"RemovedMidMove",
     [](World& w) { w.node->runAction(Sequence::create(ScaleTo::create(1.0f, 3, 0.5f), MoveTo::create(1.0f, {9, 9}))); },
     [](World& w) {
         if (w.frame == 75) w.node->removeFromParent();
         if (w.frame == 75 || w.frame == 120) w.note("read", w.node.get());
     }},
    {"PausedMidMove",
     [](World& w) { w.node->runAction(Sequence::create(RotateTo::create(1.5f, 170), mark(w, "turned"))); },
     [](World& w) {
         if (w.frame == 30) w.node->pause();
         if (w.frame == 60) w.node->resume();
         if (w.frame == 40 || w.frame == 70) w.note("read", w.node.get());
     }},
    {"TwoMovesOnOneNodeTheLaterWins",
     [](World& w) {
         w.node->runAction(MoveTo::create(1.0f, {100, 0}));
         w.node->runAction(Sequence::create(DelayTime::create(0.2f), MoveTo::create(1.5f, {-50, 70})));
         w.node->runAction(TintTo::create(2.0f, 10, 20, 30));
     },
     [](World& w) { if (w.frame == 20 || w.frame == 70 || w.frame == 110) w.note("read", w.node.get()); }},
    {"ARelativeMoveOverAnAbsoluteOne",
     [](World& w) {
         w.node->runAction(MoveTo::create(1.0f, {100, 0}));
         w.node->runAction(MoveBy::create(0.5f, {0, 30}));
     },
     [](World& w) { if (w.frame == 20 || w.frame == 70) w.note("read", w.node.get()); }},
    {"ACallbackReadsAnotherNodeMidMove",
     [](World& w) {
         w.other->runAction(MoveTo::create(3.0f, {-200, 400}));
         w.node->runAction(RepeatForever::create(Sequence::create(
             DelayTime::create(0.35f), CallFunc::create([&w] { w.note("other", w.other.get()); }))));
     },
     [](World&) {}},
    {"AReadOfOneThingCatchesUpWhatSharesIt",  // the later fade wins; the place read first
     [](World& w) {
         w.node->runAction(FadeTo::create(2.0f, 30));
         w.node->runAction(Spawn::create(MoveTo::create(1.5f, {80, 80}), FadeTo::create(1.5f, 200)));
         w.node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.3f), CallFunc::create([] {}))));
     },
     [](World& w) {
         if (w.frame == 40) {
             char line[64];
             std::snprintf(line, sizeof line, "%d place %.9g", w.frame, double(w.node->getPositionX()));
             w.trace->push_back(line);
         }
         if (w.frame == 41 || w.frame == 130) w.note("read", w.node.get());
     }},
    {"AGlowForever",
     [](World& w) {
         w.node->runAction(RepeatForever::create(Sequence::create(Spawn::create(ScaleTo::create(0.7f, 1.3f), FadeTo::create(0.7f, 90)),
                                                                  Spawn::create(ScaleTo::create(0.7f, 1.0f), FadeTo::create(0.7f, 255)))));
     },
     [](World& w) { if (w.frame % 41 == 0) w.note("read", w.node.get()); }},
};

class CatchUp : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { Director::resetForTests(); }

    std::vector<std::string> play(bool fast) {
        Director::resetForTests();
        Director* d = Director::getInstance();
        d->setFastPaths(fast);
        std::vector<std::string> trace;
        World w;
        w.trace = &trace;
        w.scene = Scene::create();
        d->runWithScene(w.scene);
        w.node = Node::create();
        w.other = Node::create();
        w.node->setPosition({10, 20});
        w.scene->addChild(w.node);
        w.scene->addChild(w.other);
        const uint64_t skippedBefore = d->getActionManager()->getIdleStepsSkipped();
        GetParam().start(w);
        // 1/60 s, then 1/30 s for a while (a change of dt ends the waiting), then 1/60 s.
        for (; w.frame < 200; ++w.frame) {
            d->step(w.frame >= 100 && w.frame < 110 ? 1 / 30.0f : 1 / 60.0f);
            GetParam().everyFrame(w);
        }
        w.note("last", w.node.get());
        skipped = d->getActionManager()->getIdleStepsSkipped() - skippedBefore;
        return trace;
    }
    uint64_t skipped = 0;
};

TEST_P(CatchUp, SameStateAsSteppingEveryFrame) {
    const auto everyFrame = play(false);
    EXPECT_EQ(skipped, 0u);
    const auto fast = play(true);
    EXPECT_GT(skipped, 20u) << "the steps were let off";
    EXPECT_EQ(fast, everyFrame);
    EXPECT_GT(everyFrame.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CatchUp, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
