// The opening on the first launch and the ending after the tenth monster: their timing,
// their lines and leaving them once only.
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/platform/Audio.h"
#include "game/core/AppDelegate.h"
#include "game/core/SoundFiles.h"
#include "game/scenes/TitleScene.h"
#include "game/scenes/EndingScene.h"
#include "game/scenes/OpeningScene.h"
#include "game/scenes/SplashNext.h"
#include "tests/game/flow/FlowFixture.h"

namespace flowtest {
namespace {

// Counts how often the opening leaves.
class CountingOpening : public OpeningScene {
public:
    // Counts calls, so leaving twice shows up even when the title scene ends up running either
    // way.
    int leaves = 0;
    void gotoMain() override {
        ++leaves;
        OpeningScene::gotoMain();
    }
};

// The fixture plays the two story scenes in different settings. The opening runs as the only scene
// and is replaced by the title, while the ending is pushed over the battle and returns to it.
// Tests move time forward in steps and look just before and just after each expected change.
class StoryTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        SaveRecord& g = game();
        g.openedCategories = 1;
        g.bossLevel = 1;
    }
    void TearDown() override {
        // Releases the kept opening before the base fixture shuts down.
        opening.reset();
        FlowTest::TearDown();
    }

    // Builds the scene by hand, because the layer has to be the counting subclass.
    CountingOpening* startOpening() {
        auto scene = tg::Scene::create();
        auto layer = tg::createWithInit<CountingOpening>();
        EXPECT_TRUE(layer);
        CountingOpening* raw = layer.get();
        opening = layer;  // kept past its scene, to press skip once it has left
        scene->addChild(layer);
        tg::Director::getInstance()->runWithScene(scene);
        frame();
        return raw;
    }

    // Pushes on top of the running scene, so call runBase() first.
    EndingScene* pushEnding() {
        tg::Director::getInstance()->pushScene(EndingScene::scene(&battleEvents));
        frame();
        return running<EndingScene>();
    }

    tg::RefPtr<CountingOpening> opening;
};

TEST_F(StoryTest, TheOpeningPlaysOnlyOnTheFirstLaunch) {
    // This only builds the scene that would come next; nothing runs it.
    tg::RefPtr<tg::Scene> first = sceneAfterSplash();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<OpeningScene*>(first->getChildren()[0].get()), nullptr);
    first.reset();

    CountingOpening* story = startOpening();
    story->SkipBtnCallback(nullptr);  // skipped on its first page
    frame();
    // Skipping counts as having played, even from the first page.
    EXPECT_TRUE(DataManager::loadData(SaveKey::OPENING_PLAYED, false));
    EXPECT_NE(running<TitleScene>(), nullptr);

    tg::RefPtr<tg::Scene> next = sceneAfterSplash();
    ASSERT_EQ(next->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<TitleScene*>(next->getChildren()[0].get()), nullptr);
}

TEST_F(StoryTest, SkipPressedTwiceLeavesOnce) {
    CountingOpening* story = startOpening();
    runSeconds(1.0f);
    tap(story->getSkipButton());
    // Pressed again on a layer that is already leaving; the fixture's reference keeps it alive.
    story->SkipBtnCallback(nullptr);
    runFrames(3);
    EXPECT_EQ(story->leaves, 1);
    EXPECT_NE(running<TitleScene>(), nullptr);
    // Depth 1 shows the title replaced the opening and was not stacked on it.
    EXPECT_EQ(depth(), 1u);
}

TEST_F(StoryTest, SkipPressedAsTheLastPageEndsLeavesOnce) {
    CountingOpening* story = startOpening();
    runSeconds(45.0f);  // the last line fades out and the opening leaves by itself ...
    story->SkipBtnCallback(nullptr);  // ... just as the player presses skip
    runFrames(3);
    EXPECT_EQ(story->leaves, 1);
    EXPECT_TRUE(DataManager::loadData(SaveKey::OPENING_PLAYED, false));
}

TEST_F(StoryTest, TheOpeningTurnsItsPagesOnTimeAndEndsAfter45Seconds) {
    CountingOpening* story = startOpening();
    EXPECT_EQ(story->getUpperLabel()->getString(), "In Year 20xx.");
    EXPECT_EQ(story->getLowerLabel()->getString(), "A girl made contact with an unknown creature: Vidoda.");
    EXPECT_EQ(story->getFontSize(), 32);
    // page, time it starts
    const std::pair<int, float> pages[] = {{1, 9.3f}, {2, 18.6f}, {3, 27.9f}, {4, 37.2f}};
    float t = 0;
    for (const auto& [page, start] : pages) {
        // Stops 0.1 s before each page turn, then steps 0.2 s across it. For page 2, 18.6 - 0.1 -
        // 9.4 = 9.1 s brings the time to 18.5 s, and then to 18.7 s.
        runSeconds(start - 0.1f - t);
        EXPECT_EQ(story->getPage(), page - 1) << start;
        runSeconds(0.2f);
        EXPECT_EQ(story->getPage(), page) << start;
        t = start + 0.1f;
    }
    EXPECT_EQ(story->getUpperLabel()->getString(), "One man is powerless, but one trillion will make different!");
    // Long lines are narrowed to the picture's width.
    const float lineWidth = story->getUpperLabel()->getContentSize().width * story->getUpperLabel()->getScaleX();
    EXPECT_LE(lineWidth, story->getStoryImage(0)->getContentSize().width + 0.5f);
    // The fifth picture is showing while the last page plays.
    runSeconds(38.5f - t);
    EXPECT_GT(story->getStoryImage(4)->getOpacity(), 0);
    // Reaches 44.9 s, just short of the end; the next 0.2 s passes 45 s.
    runSeconds(44.9f - 38.5f);
    EXPECT_EQ(story->leaves, 0);
    runSeconds(0.2f);
    frame();
    EXPECT_EQ(story->leaves, 1);
    EXPECT_NE(running<TitleScene>(), nullptr);
}

TEST_F(StoryTest, TheOpeningSpeaksJapaneseInTheSystemFont) {
    // The language is set before the scene is built, since the opening's lines and font size are
    // checked right after it starts.
    useJapanese();
    CountingOpening* story = startOpening();
    EXPECT_EQ(story->getFontSize(), 22);
    EXPECT_EQ(story->getUpperLabel()->getString(), "20XX年。");
    const std::string& lastLine = story->getLines().lower[4];
    EXPECT_NE(lastLine.find("テラガード隊"), std::string::npos);  // it names the force
}

TEST_F(StoryTest, TheEndingTellsTheWarsLengthInBothLanguages) {
    runBase();
    // 360,307 seconds. Hours run past 24 without turning into days, while minutes and seconds are
    // padded to two digits.
    game().firstStartTime = kNow - (100 * 3600 + 5 * 60 + 7);
    EndingScene* ending = pushEnding();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->getUpperLabel()->getString(), "After the war of 100 hours 05 minutes 07 seconds...");
    // The first ending has to leave before the second is pushed, so that both start from the base.
    ending->SkipBtnCallback(nullptr);
    frame();
    useJapanese();
    ending = pushEnding();
    EXPECT_EQ(ending->getUpperLabel()->getString(), "100時間05分07秒の戦いの後…");
}

TEST_F(StoryTest, TheEndingCutsTheMusicAt28SecondsAndReturnsToTheBattleAfter46AndAHalf) {
    runBase();
    tg::Audio& audio = tg::Audio::getInstance();
    EndingScene* ending = pushEnding();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(audio.stats().currentMusic, SoundFile::BGM_ENDING);
    // Checks at 28.1 s and 28.3 s bracket the cut. The picture at index 3 goes from hidden to
    // fully opaque between them, together with the change of music.
    runSeconds(28.1f);
    EXPECT_EQ(ending->getStoryImage(3)->getOpacity(), 0);
    EXPECT_EQ(audio.stats().currentMusic, SoundFile::BGM_ENDING);
    runSeconds(0.2f);
    EXPECT_EQ(ending->getStoryImage(3)->getOpacity(), 255);
    EXPECT_EQ(audio.stats().currentMusic, SoundFile::BGM_DISC_SCRATCH);
    // Stops at 46.4 s, before the end at 46.5 s. The battle's music flag must still be down,
    // because it is raised only on leaving.
    runSeconds(46.4f - 28.3f);
    EXPECT_FALSE(baseIsRunning());
    EXPECT_FALSE(battleEvents.musicRestart);
    runSeconds(0.2f);
    // One more frame lets the return to the battle take effect.
    frame();
    EXPECT_TRUE(baseIsRunning());
    EXPECT_TRUE(battleEvents.musicRestart);
    EXPECT_EQ(bridge->calls.back(), "showWebViewIconAds");  // phones get their icon ads back
}

}  // namespace
}  // namespace flowtest
