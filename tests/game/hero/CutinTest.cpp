// The super hero's cut-in: its pictures by time, its sounds and the switch to the hero's
// music, the overlay emptying itself, and what is left when its owners go mid-way.
#include "tests/game/hero/HeroFixture.h"

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

namespace herotest {
namespace {

// The cut-in's picture at depth LAYER_BG + k, or null.
tg::Node* layerAt(tg::Node* overlay, int k) {
    for (const auto& child : overlay->getChildren())
        if (child->getLocalZOrder() == Util::LAYER_BG + k) return child.get();
    return nullptr;
}

bool shown(const tg::Node* n) { return n && n->isVisible() && n->getOpacity() > 0; }

// 3.3 s of pictures over the field: the shade, the transformation, the white flash, the
// burst and the emblem; then the overlay is empty. The unit appears at 3.8 s.
TEST_F(HeroTest, CutInPlaysItsPicturesThenEmptiesTheOverlay) {
    tg::Node* overlay = opening->getRoot();
    EXPECT_EQ(opening->getOpeningUseTime(), 0.0f);
    opening->startOpening(0);
    EXPECT_FLOAT_EQ(opening->getOpeningUseTime(), 3.8f);
    ASSERT_EQ(overlay->getChildrenCount(), 5u);
    struct Look {
        float at;
        std::vector<int> visible;  // the k of every picture showing
    };
    const std::vector<Look> looks{
        {0.25f, {0}},           // the shade fading in
        {0.7f, {0, 1}},         // the transformation
        {1.6f, {0, 1, 3}},      // the white flash begins
        {2.0f, {0, 3, 4, 5}},   // cut-in hidden, burst and emblem growing
        {3.0f, {0, 4, 5}},      // the flash is over
    };
    float t = 0;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.at);
        runSeconds(look.at - t);
        t = look.at;
        std::vector<int> visible;
        for (int k : {0, 1, 3, 4, 5})
            if (shown(layerAt(overlay, k))) visible.push_back(k);
        EXPECT_EQ(visible, look.visible);
        for (const auto& child : overlay->getChildren()) {
            EXPECT_FLOAT_EQ(child->getPositionX(), Util::POINT_CENTER.x);
            EXPECT_FLOAT_EQ(child->getPositionY(), Util::POINT_CENTER.y);
        }
    }
    EXPECT_EQ(layerAt(overlay, 0)->getOpacity(), 255);
    runSeconds(3.25f - t);
    EXPECT_EQ(overlay->getChildrenCount(), 5u);
    EXPECT_NEAR(layerAt(overlay, 5)->getScale(), 0.8f, 0.01f);
    runSeconds(0.1f);
    EXPECT_EQ(overlay->getChildrenCount(), 0u);
    EXPECT_EQ(opening->getOpeningUseTime(), 3.8f);
}

struct SoundStep {
    float by;  // seconds after the start
    std::vector<tg::AudioCall> calls;
};

// Every sound stops, the transformation and the entrance sound, then the hero's music
// loops in place of the battle's.
TEST_F(HeroTest, CutInSoundsAndTheSwitchToTheHerosMusic) {
    const tg::AudioCall stopEffects{"stopAllEffects", "", false};
    const tg::AudioCall stopMusic{"stopBackgroundMusic", "", false};
    const std::vector<SoundStep> steps{
        {0.0f, {stopEffects, stopMusic}},
        {0.95f, {{"playEffect", "sounds/SFX/hero_transform.mp3", false}}},
        {1.85f, {stopMusic, {"playEffect", "sounds/SFX/hero_appear.mp3", false}}},
        {3.35f, {stopMusic, {"playBackgroundMusic", "sounds/BGM/super_hero_loop.mp3", true}}},
    };
    tg::Audio& audio = tg::Audio::getInstance();
    float t = 0;
    audio.resetStats();
    opening->startOpening(0);
    for (const SoundStep& step : steps) {
        SCOPED_TRACE(step.by);
        runSeconds(step.by - t);
        t = step.by;
        EXPECT_EQ(audio.calls(), step.calls);
        audio.resetStats();
    }
    runSeconds(1);
    EXPECT_TRUE(audio.calls().empty());
}

TEST_F(HeroTest, CutInWithSoundOffStartsNoMusic) {
    AudioManager::saveSoundSettings(false);
    tg::Audio::getInstance().resetStats();
    opening->startOpening(0);
    runSeconds(4);
    EXPECT_TRUE(tg::Audio::getInstance().calls().empty());
    EXPECT_EQ(opening->getRoot()->getChildrenCount(), 0u);
}

TEST_F(HeroTest, OtherUnitTypesShowNothing) {
    opening->startOpening(1);
    EXPECT_EQ(opening->getRoot()->getChildrenCount(), 0u);
    manager().addSpUnit(1, 3.8f);
    frame();
    EXPECT_EQ(units().getSpUnitAttackScore(), 0);
    tapMonster();
    EXPECT_EQ(units().getSpUnitCombo(), 0);
    EXPECT_EQ(hero().getHeroState(), SuperHero::kIdle);
    EXPECT_TRUE(units().checkUsingSpUnit());  // its time still runs
    runSeconds(14);
    EXPECT_FALSE(units().checkUsingSpUnit());
    EXPECT_EQ(hero().getHeroState(), SuperHero::kIdle);
    EXPECT_EQ(hero().getHeroSprite(), nullptr);
}

// A second press while a cut-in plays starts it over instead of stacking a second one.
TEST_F(HeroTest, CutInStartedAgainReplacesTheOneUnderWay) {
    opening->startOpening(0);
    runSeconds(1);
    opening->startOpening(0);
    EXPECT_EQ(opening->getRoot()->getChildrenCount(), 5u);
    runSeconds(3.35f);
    EXPECT_EQ(opening->getRoot()->getChildrenCount(), 0u);
}

// The owners can go at any time: what they started stops with them and nothing calls
// back into them afterwards (the sanitizer build checks the "nothing").
TEST_F(HeroTest, OwnersGoneMidWayLeaveNothingRunning) {
    callHero();
    runSeconds(2);
    tg::Node* overlay = opening->getRoot();
    ASSERT_EQ(overlay->getParent(), stage.get());
    opening.reset();
    EXPECT_EQ(stage->getChildrenCount(), 1u);  // the camera only
    ASSERT_TRUE(runUntilState(SuperHero::kWaiting));
    tapMonster();
    ASSERT_TRUE(runUntilState(SuperHero::kFinalBlow));
    runSeconds(0.5f);
    // The battlefield, the hero and its chains go while the blow is under way.
    stage->removeAllChildren();
    camera.reset();
    for (int i = 0; i < 300; ++i) tg::Director::getInstance()->step(kFrame);
    EXPECT_EQ(stage->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace herotest
