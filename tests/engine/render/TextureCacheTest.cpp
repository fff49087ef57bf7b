// The picture cache across scene changes: what only a scene that left was showing is
// dropped, what anything still holds stays the same texture, and a dropped picture loads
// again when asked for.
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace tg::test {
namespace {

class TextureCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        for (const char* name : {"splash.png", "battle.png", "kept.png", "pushed.png"}) writeSolid(name, 8, 8, {200, 10, 10, 255});
    }
    static RefPtr<Texture> cached(const std::string& name) {
        return TextureCache::getInstance().getTextureForKey(FileUtils::getInstance().fullPathForFilename(name));
    }
    static RefPtr<Scene> sceneShowing(const char* name) {
        auto scene = Scene::create();
        scene->addChild(Sprite::create(name));
        return scene;
    }
};

TEST_F(TextureCacheTest, APictureOnlyTheLeavingSceneShowedIsDroppedTheRestStay) {
    Director* director = Director::getInstance();
    director->runWithScene(sceneShowing("splash.png"));
    director->step(0);
    RefPtr<Sprite> held = Sprite::create("kept.png");  // outside any scene, still held
    const uint32_t keptId = held->getTexture()->id();
    ASSERT_TRUE(cached("splash.png"));

    director->replaceScene(sceneShowing("battle.png"));
    director->step(0);
    EXPECT_FALSE(cached("splash.png"));
    ASSERT_TRUE(cached("battle.png"));
    ASSERT_TRUE(cached("kept.png"));
    EXPECT_EQ(cached("kept.png")->id(), keptId);

    // A scene pushed over the battle and popped again: its picture goes, the battle's stays.
    const uint32_t battleId = cached("battle.png")->id();
    director->pushScene(sceneShowing("pushed.png"));
    director->step(0);
    ASSERT_TRUE(cached("pushed.png"));
    director->popScene();
    director->step(0);
    EXPECT_FALSE(cached("pushed.png"));
    ASSERT_TRUE(cached("battle.png"));
    EXPECT_EQ(cached("battle.png")->id(), battleId);

    // Asked for again, the dropped picture loads again and draws.
    auto again = Sprite::create("splash.png");
    ASSERT_TRUE(again && again->getTexture());
    EXPECT_EQ(again->getTexture()->size(), Size(8, 8));
    again->setPosition(4, 4);
    auto rt = drawIntoTexture(again.get(), 8, 8);
    ASSERT_TRUE(rt);
    EXPECT_TRUE(near(rt->getPixel(4, 4), {200, 10, 10, 255}));
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesCountsWhatItDropped) {
    RefPtr<Sprite> held = Sprite::create("kept.png");
    ASSERT_TRUE(Sprite::create("splash.png"));  // gone at once: only the cache holds it
    ASSERT_TRUE(Sprite::create("battle.png"));
    EXPECT_EQ(TextureCache::getInstance().removeUnusedTextures(), 2);
    EXPECT_EQ(TextureCache::getInstance().removeUnusedTextures(), 0);
    EXPECT_TRUE(cached("kept.png"));
}

}  // namespace
}  // namespace tg::test
