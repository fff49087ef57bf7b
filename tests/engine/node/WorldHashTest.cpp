// The same seed and the same fixed steps give bit-identical worlds.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace tg;

namespace {

// Each step depends on the hash so far, so the same values in another order give another result.
// Unsigned overflow wraps, which is well defined.
uint64_t mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull; }

// A small busy world: random moves, jumps, fades, timers that spawn and remove nodes.
uint64_t runWorld(int64_t seed, int steps) {
    Director::resetForTests();
    // Seeding has to come before the first draw, since the set-up below already uses the
    // generator.
    random::seed(seed);
    auto scene = Scene::create();
    Director* d = Director::getInstance();
    d->runWithScene(scene);
    auto rnd = [] { return float(random::drand48()); };
    for (int i = 0; i < 40; ++i) {
        auto n = Node::create();
        // The compiler may evaluate these two draws in either order, so a hash is comparable
        // between runs of one build and should not be stored as a fixed expected value.
        n->setPosition(rnd() * 640, rnd() * 960);
        scene->addChild(n, int(random::lrand48() % 5) - 2);
        auto move = MoveBy::create(0.2f + rnd(), {rnd() * 100 - 50, rnd() * 100 - 50});
        n->runAction(RepeatForever::create(Sequence::create(
            {EaseInOut::create(move, 2), move->reverse(), JumpBy::create(0.3f + rnd(), {rnd() * 10, 0}, 20, 2),
             DelayTime::create(rnd() * 0.3f), FadeTo::create(0.1f, uint8_t(random::lrand48() % 256))})));
    }
    // A plain pointer, because a RefPtr inside the scene's own timer would count as an owner of
    // the scene.
    Node* root = scene.get();
    scene->schedule([root](float) {
        auto& kids = root->getChildren();
        // With no children the test stops before drawing a number, which also avoids a modulo by
        // zero. Otherwise about one call in three removes a random child.
        if (!kids.empty() && random::lrand48() % 3 == 0) kids[size_t(random::lrand48()) % kids.size()]->removeFromParent();
        auto n = Node::create();
        n->setPosition(float(random::drand48()) * 640, 0);
        n->runAction(Sequence::create(MoveBy::create(1, {0, 300}), RemoveSelf::create()));
        root->addChild(n);
    }, 0.25f, "spawn");
    for (int i = 0; i < steps; ++i) d->step(1.0f / 60);

    uint64_t h = 0xcbf29ce484222325ull;
    for (auto& c : scene->getChildren()) {
        // Hashing the bits rather than a rounded number makes a difference in the last place
        // visible.
        h = mix(h, std::bit_cast<uint32_t>(c->getPositionX()));
        h = mix(h, std::bit_cast<uint32_t>(c->getPositionY()));
        h = mix(h, c->getOpacity());
        // The offset keeps the value positive: z -2 goes in as 98.
        h = mix(h, uint64_t(c->getLocalZOrder() + 100));
    }
    h = mix(h, scene->getChildrenCount());
    // Catches a run that drew more or fewer random numbers but ended with the same nodes.
    h = mix(h, random::state());
    Director::resetForTests();
    return h;
}

TEST(WorldHash, IdenticalRunsGiveIdenticalWorlds) {
    uint64_t first = runWorld(1234, 1200);
    EXPECT_EQ(runWorld(1234, 1200), first);
    EXPECT_NE(runWorld(1235, 1200), first);
    // A single step less must change the hash, which shows that it reacts to small differences and
    // the equality above means something.
    EXPECT_NE(runWorld(1234, 1199), first);
}

}  // namespace
