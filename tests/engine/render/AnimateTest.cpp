// Frame animations on sprites with a fixed frame step.
#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace tg::test {
namespace {

using AnimateTest = RenderTest;

TEST_F(AnimateTest, FramesChangeOnTheirDelaysAndTheOriginalComesBack) {
    const char* names[] = {"f0.png", "f1.png", "f2.png"};
    for (int i = 0; i < 3; ++i) writeSolid(names[i], 4 + i, 4, {uint8_t(80 * i), 0, 0, 255});
    writeSolid("idle.png", 10, 10, {0, 0, 255, 255});

    for (bool restore : {true, false}) {
        auto scene = Scene::create();
        auto sprite = Sprite::create("idle.png");
        scene->addChild(sprite);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->step(0);

        auto animation = Animation::createWithFileNames({names[0], names[1], names[2]}, 0.1f);
        ASSERT_TRUE(animation);
        animation->setRestoreOriginalFrame(restore);
        EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
        sprite->runAction(Animate::create(animation));

        // Content width tells the frame: 4, 5, 6 for frames 0, 1, 2.
        struct Step {
            int frames;  // 1/60 s steps to take before looking
            float width;
        };
        const Step steps[] = {{1, 4}, {4, 4}, {2, 5}, {6, 6}, {6, 0}};
        for (const Step& s : steps) {
            for (int k = 0; k < s.frames; ++k) Director::getInstance()->step(1.0f / 60);
            if (&s == &steps[4]) break;
            EXPECT_EQ(sprite->getContentSize().width, s.width) << "after " << Director::getInstance()->getTotalTime();
        }
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(sprite->getContentSize().width, restore ? 10 : 6) << "restore " << restore;
        Director::resetForTests();
    }
}

TEST_F(AnimateTest, OneAnimateRunAgainOnAnotherSpriteChangesOnlyThatOne) {
    writeSolid("a0.png", 4, 4, {255, 0, 0, 255});
    writeSolid("a1.png", 5, 4, {0, 255, 0, 255});
    writeSolid("idle.png", 10, 10, {0, 0, 255, 255});
    auto scene = Scene::create();
    auto first = Sprite::create("idle.png");
    auto second = Sprite::create("idle.png");
    scene->addChild(first);
    scene->addChild(second);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->step(0);
    auto animation = Animation::createWithFileNames({"a0.png", "a1.png"}, 0.1f);
    ASSERT_TRUE(animation);
    auto animate = Animate::create(animation);

    first->runAction(animate);
    for (int k = 0; k < 15; ++k) Director::getInstance()->step(1.0f / 60);  // 0.25 s: done, last frame
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(first->getContentSize().width, 5);

    second->runAction(animate);
    Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(second->getContentSize().width, 4);
    first->setSpriteFrame(SpriteFrame::createWithFile("idle.png").get());
    for (int k = 0; k < 7; ++k) Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(second->getContentSize().width, 5);
    EXPECT_EQ(first->getContentSize().width, 10) << "the first sprite is left alone";
}

TEST_F(AnimateTest, AHugeLoopCountStillCyclesItsFrames) {
    // Frames × loops beyond int: the frame index must not overflow on the way.
    const char* names[] = {"g0.png", "g1.png", "g2.png"};
    for (int i = 0; i < 3; ++i) writeSolid(names[i], 4 + i, 4, {0, uint8_t(80 * i), 0, 255});
    auto scene = Scene::create();
    auto sprite = Sprite::create(names[0]);
    scene->addChild(sprite);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->step(0);
    auto animation = Animation::createWithFileNames({names[0], names[1], names[2]}, 0.1f, 1u << 30);
    ASSERT_TRUE(animation);
    sprite->runAction(Animate::create(animation));
    // Width 4, 5, 6 for frames 0, 1, 2; the fourth step is the second loop's first frame.
    const float dts[] = {0.05f, 0.1f, 0.1f, 0.1f};
    const float widths[] = {4, 5, 6, 4};
    for (int i = 0; i < 4; ++i) {
        Director::getInstance()->step(dts[i]);
        EXPECT_EQ(sprite->getContentSize().width, widths[i]) << "step " << i;
    }
}

TEST_F(AnimateTest, MissingFramesAreRefused) {
    LogCapture log;
    EXPECT_FALSE(Animation::createWithFileNames({"gone.png"}, 0.1f));
    EXPECT_FALSE(Animation::createWithSpriteFrames({}, 0.1f));
    EXPECT_FALSE(Animate::create(nullptr));
    EXPECT_GE(log.errors(), 3);
}

// A sprite that dies with a restoring animation still on it (its parent dropped without a
// cleanup) must not have the original picture put back into its destroyed part: that took a
// reference to the picture which nothing ever gave back.
TEST_F(AnimateTest, ASpriteDyingMidAnimationKeepsNoReferenceToItsPicture) {
    writeSolid("d0.png", 4, 4, {255, 0, 0, 255});
    writeSolid("d1.png", 5, 4, {0, 255, 0, 255});
    writeSolid("idle.png", 10, 10, {0, 0, 255, 255});
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    RefPtr<Texture> idle;
    uint32_t before = 0;
    {
        auto parent = Node::create();
        auto sprite = Sprite::create("idle.png");
        idle = RefPtr<Texture>(sprite->getTexture());
        parent->addChild(sprite);
        scene->addChild(parent);
        auto animation = Animation::createWithFileNames({"d0.png", "d1.png"}, 0.1f);
        ASSERT_TRUE(animation);
        animation->setRestoreOriginalFrame(true);
        sprite->runAction(RepeatForever::create(Animate::create(animation)));
        for (int k = 0; k < 3; ++k) Director::getInstance()->step(1.0f / 60);
        EXPECT_EQ(sprite->getContentSize().width, 4);
        before = idle->referenceCount();  // ours, the cache's, the running animation's
        parent->removeFromParentAndCleanup(false);
    }
    EXPECT_EQ(idle->referenceCount(), before - 1) << "only the animation's reference went";
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace tg::test
