// One whole fight in fast forward on the running battle screen: the bases wear the monster
// down, twenty taps on the mother base charge the mega cannon, the shot kills it, and the
// camera opens the next band and places the next monster; the result screen comes over
// the battle and, once closed, the fight goes on.
#include "tests/support/TitleSceneFixture.h"

#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/scenes/KillBossScene.h"

namespace screentest {
namespace {

class WholeFightTest : public TitleSceneTest {
protected:
    // Steps until `done` or `seconds` of game time have passed; true when done.
    template <class F>
    bool runUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
};

TEST_F(WholeFightTest, CannonKillOpensTheNextBandAndPlacesTheNextMonster) {
    setBases(1, 10);
    setScore(0);
    setOpenedCategories(1);
    setBossLevel(1);
    setTutorialStatus(TutorialStatus::Finished);
    start();
    ASSERT_EQ(boss().getLevel(), 1);
    ASSERT_GT(boss().NowBossHp(), 0);
    EXPECT_FLOAT_EQ(camera().getScrollView()->getContentSize().height, 1405);

    // Income damage alone brings the hit points to 0; the monster waits for the cannon.
    ASSERT_TRUE(runUntil([&] { return boss().NowBossHp() == 0; }, 60));
    EXPECT_FALSE(boss().checkBossDead());
    EXPECT_GT(game().score, 0);

    // Twenty taps at the mother base's place on the screen, through the touch dispatcher.
    MainLayer* base = manager().getMotherBase();
    tg::MenuItem* cannon = base->getCannonButton();
    ASSERT_NE(cannon, nullptr);
    for (int i = 0; i < 20; ++i) tap(cannon);
    EXPECT_EQ(logs.count("CannonbtnCallback click"), 20);
    EXPECT_FALSE(cannon->isEnabled());  // full: the cannon fires and takes no more taps
    EXPECT_TRUE(logs.contains("cannon cut-in"));  // the screen played the cut-in, then the cannon went on

    ASSERT_TRUE(runUntil([&] { return game().openedCategories == 2; }, 30));
    EXPECT_EQ(game().bossLevel, 2);
    EXPECT_EQ(DataManager::loadData(SaveKey::DATA_SAVE_USER_ENABLED_LATER, 0), 2);
    EXPECT_EQ(DataManager::loadData(SaveKey::DATA_SAVE_USER_AddBossLv, 0), 2);

    // The camera places the next monster on its next frame and grows the field.
    frame();
    EXPECT_FALSE(manager().bossKilled);
    EXPECT_EQ(boss().getLevel(), 2);
    EXPECT_FALSE(boss().checkBossDead());
    EXPECT_GT(boss().NowBossHp(), 0);
    EXPECT_EQ(boss().NowBossHp(), boss().NowBossMaxHp());
    ASSERT_NE(boss().getBossSprite(), nullptr);
    EXPECT_EQ(boss().getBossSprite()->getParent(), camera().getContentLayer());
    EXPECT_FLOAT_EQ(camera().getScrollView()->getContentSize().height, 1655);
    EXPECT_TRUE(manager().getForwardBase(2)->getBandNode()->isVisible());
    EXPECT_FALSE(battle().warningActive);

    // A second later: the screenshot, the camera on its way up, the soldiers moving again.
    runSeconds(1.1f);
    EXPECT_EQ(camera().getCaptureCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(camera().getLastCapturePath()));
    EXPECT_FALSE(modal().isHeld());
    // The result screen covers the battle, which waits under it until the player closes it.
    tg::Scene* shown = tg::Director::getInstance()->getRunningScene();
    ASSERT_NE(shown, scene.get());
    ASSERT_EQ(shown->getChildrenCount(), 1u);
    auto* result = dynamic_cast<KillBossScene*>(shown->getChildren()[0].get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getRecord().values[0], "Twin Tail");
    runSeconds(2.0f);
    tap(result->getCloseButton());
    EXPECT_EQ(tg::Director::getInstance()->getRunningScene(), scene.get());
    // The camera's move to the top, started with the capture, goes on from where it waited.
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(camera().GetOffsetY(), camera().GetMinOffsetY());
    // The next monster takes damage again.
    const int64_t hp = boss().NowBossHp();
    runSeconds(8);
    EXPECT_LT(boss().NowBossHp(), hp);
    EXPECT_EQ(logs.errors(), 0);
}

}  // namespace
}  // namespace screentest
