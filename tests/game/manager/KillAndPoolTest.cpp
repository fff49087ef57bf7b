// Ending a monster, resuming after the next one, the soldier pool's reuse, depth order by
// height and the points particles of a cannon hit, on a real field.
#include <algorithm>
#include <vector>

#include "engine/scene/Sprite.h"
#include "tests/game/manager/BattleFixture.h"

namespace {

using battletest::BattleTest;

class KillAndPool : public BattleTest {
protected:
    // Hit points to 0 and the cannon's shot landing: the kill sequence runs to its end.
    void killWithCannon() {
        boss().setBossHp(0);
        manager->state().cannonHitPending = true;
        for (int f = 0; f < 60 * 30 && !boss().checkBossDead(); ++f) frame();
        ASSERT_TRUE(boss().checkBossDead());
    }
    int particles() const {
        int n = 0;
        for (auto& child : layer->getChildren()) n += child->getTag() == LayerManager::kParticleTag;
        return n;
    }
};

TEST_F(KillAndPool, AKillIsCountedOnceWhileTheMonsterStaysDead) {
    setTutorialStatus(TutorialStatus::AboutBases);
    setBases(1, 20);
    game().openedCategories = 3;
    game().bossLevel = 3;
    build();
    runSeconds(12);  // soldiers on the field in every state
    ASSERT_GT(activeSoldiers(), 0);

    killWithCannon();
    EXPECT_TRUE(manager->bossKilled);
    // The camera has not reacted yet: more frames report the dead monster again.
    runFrames(70);
    EXPECT_EQ(game().openedCategories, 4);
    EXPECT_EQ(game().bossLevel, 4);
    EXPECT_EQ(DataManager::loadData(SaveKey::DATA_SAVE_USER_ENABLED_LATER, 0), 4);
    EXPECT_EQ(DataManager::loadData(SaveKey::DATA_SAVE_USER_AddBossLv, 0), 4);
    EXPECT_EQ(logs.count("addBossLv = 4"), 1);
    // Soldiers at the monster were blown away and are back in the pool; the others wait.
    for (auto& s : manager->getSoldiers()) {
        EXPECT_NE(s->state, CharAI::kLoitering);
        EXPECT_NE(s->state, CharAI::kRunningIn);
    }
}

TEST_F(KillAndPool, TheLastBandStaysOpenAtTenWhileTheLevelRises) {
    setTutorialStatus(TutorialStatus::AboutBases);
    game().openedCategories = 10;
    game().bossLevel = 12;
    build();
    runSeconds(1);
    killWithCannon();
    runFrames(5);
    EXPECT_EQ(game().openedCategories, 10);
    EXPECT_EQ(game().bossLevel, 13);
}

TEST_F(KillAndPool, MarchingSoldiersWaitForTheNextMonsterAndMarchToTheNewFront) {
    setTutorialStatus(TutorialStatus::AboutBases);
    game().openedCategories = 2;
    game().bossLevel = 2;
    build();
    runSeconds(6);
    killWithCannon();
    runFrames(1);
    std::vector<std::pair<CharAI*, float>> marching;
    for (auto& s : manager->getSoldiers())
        if (s->state == CharAI::kMarching) marching.emplace_back(s.get(), s->GetSprite()->getPositionY());
    ASSERT_FALSE(marching.empty());
    runSeconds(2);
    for (auto [s, y] : marching) EXPECT_EQ(s->GetSprite()->getPositionY(), y) << "paused while the monster is dead";

    // What the camera does on the frame after the kill, and one second later.
    manager->EnableCatByLv();
    manager->bossKilled = false;
    manager->AddBossByLv(game().bossLevel);
    runSeconds(1);
    manager->resumeAllCharAI();
    // Each of them goes on to the new front line, one band higher, before it decides.
    const float newFront = float(game().openedCategories * 250 + 450);
    std::vector<float> decidedAt(marching.size(), -1);
    for (int f = 0; f < 60 * 10; ++f) {
        frame();
        for (size_t i = 0; i < marching.size(); ++i)
            if (decidedAt[i] < 0 && marching[i].first->state != CharAI::kMarching)
                decidedAt[i] = marching[i].first->GetSprite()->getPositionY();
    }
    for (float y : decidedAt) EXPECT_NEAR(y, newFront, 5);
}

TEST_F(KillAndPool, ThePoolIsReusedWithoutNewSprites) {
    setTutorialStatus(TutorialStatus::FirstAttack);  // soldiers run straight in, so they come back to the pool quickly
    for (int c = 1; c <= 9; ++c) setBases(c, 30);
    game().openedCategories = 10;
    game().bossLevel = 10;
    const int64_t spritesBeforeBuild = CharAI::spritesCreated();
    build();
    const int64_t spritesBeforePlay = CharAI::spritesCreated();
    EXPECT_EQ(spritesBeforePlay - spritesBeforeBuild, LayerManager::kSoldierCount + LayerManager::kStandingTroopCount);
    ASSERT_EQ(manager->getSoldiers().size(), size_t(LayerManager::kSoldierCount));
    ASSERT_EQ(manager->getStandingTroops().size(), size_t(LayerManager::kStandingTroopCount));

    std::vector<int> previous(LayerManager::kSoldierCount, CharAI::kFree);
    int spawns = 0;
    int peak = 0;
    for (int f = 0; f < 60 * 90; ++f) {
        frame();
        const auto& pool = manager->getSoldiers();
        for (size_t i = 0; i < pool.size(); ++i) {
            spawns += previous[i] == CharAI::kFree && pool[i]->state != CharAI::kFree;
            previous[i] = pool[i]->state;
        }
        peak = std::max(peak, activeSoldiers());
    }
    EXPECT_GT(spawns, 2 * LayerManager::kSoldierCount) << "slots were taken again after they were freed";
    EXPECT_EQ(CharAI::spritesCreated(), spritesBeforePlay) << "no soldier sprite is made during play";
    EXPECT_LE(peak, LayerManager::kSoldierCount);
    EXPECT_EQ(manager->getSoldiers().size(), size_t(LayerManager::kSoldierCount));

    // Higher on the field is further back. Undrawn frames leave the depths for the next
    // picture; asking brings them to where the last frame left them.
    manager->changeCharPosZ();
    std::vector<tg::Sprite*> active;
    for (auto& s : manager->getSoldiers())
        if (s->state != CharAI::kFree) active.push_back(s->GetSprite());
    ASSERT_GT(active.size(), 10u);
    std::sort(active.begin(), active.end(), [](auto* a, auto* b) { return a->getPositionY() < b->getPositionY(); });
    for (size_t i = 1; i < active.size(); ++i) EXPECT_GE(active[i - 1]->getLocalZOrder(), active[i]->getLocalZOrder());
}

TEST_F(KillAndPool, ACannonHitSendsTwentyPointsParticlesThatClearThemselves) {
    setTutorialStatus(TutorialStatus::AboutBases);
    game().bossLevel = 3;
    build();
    runSeconds(3);
    manager->state().cannonHitPending = true;
    frame();
    EXPECT_FALSE(manager->state().cannonHitPending);
    EXPECT_EQ(particles(), 20);
    runSeconds(10);
    EXPECT_EQ(particles(), 0);
}

}  // namespace
