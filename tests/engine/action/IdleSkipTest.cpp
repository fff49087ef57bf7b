// Letting idle steps off changes nothing: each recipe runs through the real Director once
// stepping every frame and once with idle steps skipped, over the same frames (a change of
// dt while idling, a pause in the middle), and both leave the same trace: when each callback
// fired, where the node stood, and the exact clock its action reports when asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace tg;

namespace {

constexpr int kTag = 5;

struct Recipe {
    const char* name;
    bool idles;  // whether some of its steps only count time
    // Builds the action; `fire` records a callback by its name.
    std::function<RefPtr<Action>(const std::function<void(const char*)>& fire)> make;
};

RefPtr<FiniteTimeAction> call(const std::function<void(const char*)>& fire, const char* what) {
    return CallFunc::create([fire, what] { fire(what); });
}

const Recipe kRecipes[] = {
    {"TickerForever", true, [](auto& fire) {
         return RepeatForever::create(Sequence::create(DelayTime::create(0.35f), call(fire, "tick")));
     }},
    {"LongWaitThenMove", true, [](auto& fire) {
         return Sequence::create({DelayTime::create(1.7f), call(fire, "go"), MoveTo::create(0.5f, {40, 10}),
                                  DelayTime::create(0.9f), call(fire, "end")});
     }},
    {"SpawnOfWaits", true, [](auto& fire) {
         return Sequence::create(Spawn::create(DelayTime::create(0.5f), DelayTime::create(1.3f)), call(fire, "both"));
     }},
    {"RepeatedWaits", true, [](auto& fire) {
         return Repeat::create(Sequence::create(DelayTime::create(0.2f), call(fire, "beat")), 9);
     }},
    {"Reruns", true, [](auto& fire) {
         return Rerun::create(Sequence::create(DelayTime::create(0.3f), call(fire, "run")), 7);
     }},
    {"RerunMoves", true, [](auto& fire) {
         return Rerun::create(Sequence::create(MoveTo::create(0.4f, {25, 5}), call(fire, "there")), 4);
     }},
    {"WaitInsideMove", false, [](auto& fire) {  // the move steps every frame
         return Spawn::create(MoveBy::create(2.0f, {30, 0}),
                              Sequence::create(DelayTime::create(0.75f), call(fire, "half")));
     }},
};

class IdleSkip : public ::testing::TestWithParam<Recipe> {
protected:
    void TearDown() override { Director::resetForTests(); }

    std::vector<std::string> play(bool skip) {
        Director::resetForTests();
        Director* d = Director::getInstance();
        d->setFastPaths(skip);
        const uint64_t skippedBefore = d->getActionManager()->getIdleStepsSkipped();
        auto scene = Scene::create();
        d->runWithScene(scene);
        auto node = Node::create();
        scene->addChild(node);
        std::vector<std::string> trace;
        int frame = 0;
        auto fire = [&trace, &frame](const char* what) { trace.push_back(std::to_string(frame) + " " + what); };
        node->runAction(GetParam().make(fire))->setTag(kTag);
        // 1/60 s, then 1/30 s while idling, a pause, 1/60 s again; the clock is asked now and then.
        struct Leg { float dt; int frames; bool paused; };
        for (Leg leg : {Leg{1 / 60.0f, 50, false}, Leg{1 / 30.0f, 7, false}, Leg{1 / 60.0f, 20, true},
                        Leg{1 / 60.0f, 200, false}}) {
            if (leg.paused) node->pause();
            for (int i = 0; i < leg.frames; ++i, ++frame) {
                d->step(leg.dt);
                if ((frame == 40 || frame == 61 || frame == 130) && node->getActionByTag(kTag)) {
                    auto* interval = dynamic_cast<ActionInterval*>(node->getActionByTag(kTag));
                    char line[64];
                    std::snprintf(line, sizeof line, "elapsed %.17g", interval ? double(interval->getElapsed()) : -1.0);
                    trace.push_back(line);
                }
            }
            if (leg.paused) node->resume();
            char line[96];
            std::snprintf(line, sizeof line, "%d at %.9g %.9g running %zu", frame, double(node->getPositionX()),
                          double(node->getPositionY()), d->getActionManager()->getNumberOfRunningActions());
            trace.push_back(line);
        }
        skipped = d->getActionManager()->getIdleStepsSkipped() - skippedBefore;
        return trace;
    }
    uint64_t skipped = 0;
};

TEST_P(IdleSkip, SameTraceAsSteppingEveryFrame) {
    const auto everyFrame = play(false);
    EXPECT_EQ(skipped, 0u);
    const auto skipping = play(true);
    if (GetParam().idles) EXPECT_GT(skipped, 20u) << "the recipe idled";
    else EXPECT_EQ(skipped, 0u);
    EXPECT_EQ(skipping, everyFrame);
    EXPECT_GT(everyFrame.size(), 4u);  // something fired besides the four leg ends
}

INSTANTIATE_TEST_SUITE_P(Recipes, IdleSkip, ::testing::ValuesIn(kRecipes),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
