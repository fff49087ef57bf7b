// The monster's attacks by tutorial status, the tutorial's hooks, the battle's events the
// manager answers each frame (dialog request) and the routing of taps, on a real field.
#include <algorithm>

#include "engine/core/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/ui/PopUpDialogForLayer.h"
#include "tests/game/manager/BattleFixture.h"

namespace {

using battletest::BattleTest;

class SignalsAndTutorial : public BattleTest {
protected:
    static int64_t attacks() { return DataManager::loadInt64(SaveKey::TOTAL_BOSS_ATTACK_COURT); }

    // Seconds (in whole frames) until the next fireball is thrown; -1 if none in `limit`.
    float secondsToNextAttack(float limit) {
        const int64_t before = attacks();
        for (int f = 1; f <= int(limit * 60); ++f) {
            frame();
            if (attacks() != before) return float(f) / 60.0f;
        }
        return -1;
    }

    void buildWithOneBase(TutorialStatus status) {
        setTutorialStatus(status);
        setBases(1, 3);
        setBases(2, 3);
        game().openedCategories = 2;
        game().bossLevel = 5;
        build();
    }
};

TEST_F(SignalsAndTutorial, AfterTheTutorialTheMonsterAttacksEverySixtyToOneHundredNineteenSeconds) {
    buildWithOneBase(TutorialStatus::Finished);
    // Two built bands: a fireball that lands disables its band, the next one takes the other.
    for (int i = 0; i < 2; ++i) {
        const float wait = secondsToNextAttack(125);
        EXPECT_GE(wait, 60.0f) << "attack " << i;
        EXPECT_LT(wait, 120.0f) << "attack " << i;
    }
}

TEST_F(SignalsAndTutorial, NoCategoryToHitMeansNoFireballButTheClockGoesOn) {
    setTutorialStatus(TutorialStatus::Finished);
    game().bossLevel = 5;
    build();  // no forward base at all
    EXPECT_EQ(secondsToNextAttack(125), -1.0f);
    EXPECT_EQ(attacks(), 0);
}

TEST_F(SignalsAndTutorial, TutorialStatusesAskForTheirAttacks) {
    // Status 11: one fireball 3 s later, and no chain after it.
    buildWithOneBase(TutorialStatus::AwaitAttack);
    const float wait = secondsToNextAttack(10);
    EXPECT_NEAR(wait, 3.0f, 1.0f / 60);
    EXPECT_EQ(secondsToNextAttack(125), -1.0f);

    // Status 19 starts the clock of the finished game and stores 20. The tutorial's page let
    // go of its own hold; what still covers the battle (here the loading overlay of a game
    // resumed at 19) keeps covering it.
    ModalHold loading = modal.hold("loading");
    setTutorialStatus(TutorialStatus::StartAttacks);
    frame();
    EXPECT_EQ(tutorialStatus(), TutorialStatus::Finished);
    EXPECT_EQ(modal.holders(), std::vector<std::string>{"loading"});
    const float next = secondsToNextAttack(125);
    EXPECT_GE(next, 60.0f - 1.0f / 60);
    EXPECT_LT(next, 120.0f);
}

TEST_F(SignalsAndTutorial, StatusTwoMovesOnOnceTheMonsterIsDown) {
    buildWithOneBase(TutorialStatus::FirstAttack);
    runSeconds(1);
    EXPECT_EQ(tutorialStatus(), TutorialStatus::FirstAttack);
    boss().setBossHp(0);
    frame();
    EXPECT_EQ(tutorialStatus(), TutorialStatus::CannonIntro);
}

TEST_F(SignalsAndTutorial, ADialogRequestOpensTheDialogOnTheNextFrame) {
    buildWithOneBase(TutorialStatus::Finished);
    frame();
    ASSERT_FALSE(manager->getDialog()->isOpen());
    manager->state().events.dialog = DialogRequest{.category = 2};
    frame();
    EXPECT_FALSE(manager->state().events.dialog);
    EXPECT_TRUE(manager->getDialog()->isOpen());
}

// A dialog left open on a band that a fireball then knocks out would sell a repair while
// still showing a base; it closes instead. A dialog on another band stays.
TEST_F(SignalsAndTutorial, AFireballOnTheBandWhoseDialogIsOpenClosesIt) {
    buildWithOneBase(TutorialStatus::Finished);
    frame();
    manager->state().events.dialog = DialogRequest{.category = 1};
    frame();
    ASSERT_TRUE(manager->getDialog()->isOpen());
    for (int hit : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "fireball on band " << hit);
        boss().AttackEnemy(hit);
        for (int f = 0; f < 6 * 60 && !game().categoryDisabled[size_t(hit)]; ++f) frame();
        ASSERT_TRUE(game().categoryDisabled[size_t(hit)]);
        frame();
        EXPECT_EQ(manager->getDialog()->isOpen(), hit != 1);
    }
}

// A repair window stays open when a fireball knocks out another band: only a hit on the
// band the window sells for closes it.
TEST_F(SignalsAndTutorial, AFireballOnAnotherBandLeavesAnOpenRepairWindowOpen) {
    game().categoryDisabled[1] = true;
    DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 1), true);
    buildWithOneBase(TutorialStatus::Finished);
    frame();
    manager->state().events.dialog = DialogRequest{.category = 1};
    frame();
    ASSERT_TRUE(manager->getDialog()->isOpen());
    ASSERT_EQ(manager->getDialog()->offer().kind, catalogue::OfferKind::Repair);
    boss().AttackEnemy(2);
    for (int f = 0; f < 6 * 60 && !game().categoryDisabled[2]; ++f) frame();
    ASSERT_TRUE(game().categoryDisabled[2]);
    frame();
    EXPECT_TRUE(manager->getDialog()->isOpen());
}

TEST_F(SignalsAndTutorial, ATapOnADamagedBandReachesItsBannerAndOpensTheRepair) {
    setTutorialStatus(TutorialStatus::Finished);
    setBases(1, 3);
    game().categoryDisabled[1] = true;
    DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 1), true);
    game().bossLevel = 3;
    build();
    runFrames(2);
    tg::Sprite* banner = manager->getForwardBase(1)->getDamageBanner();
    ASSERT_NE(banner, nullptr);
    tg::Touch tap;
    tap.begin(1, banner->getPosition());  // the field is not scrolled
    manager->setTouchEnable(true);
    EXPECT_TRUE(manager->onTouchBegan(&tap, nullptr, 0));
    manager->onTouchEnded(&tap, nullptr, 0);
    ASSERT_TRUE(manager->state().events.dialog);
    EXPECT_EQ(manager->state().events.dialog->category, 1);
    frame();
    EXPECT_TRUE(manager->getDialog()->isOpen());
    EXPECT_FALSE(manager->state().events.dialog);
}

TEST_F(SignalsAndTutorial, ATapOnAFireballIsTheMonstersAndItsShotDownPaysInParticles) {
    setTutorialStatus(TutorialStatus::Finished);
    setBases(1, 3);
    game().bossLevel = 3;
    build();
    runSeconds(3);
    boss().AttackEnemy(1);
    runFrames(10);
    ASSERT_TRUE(boss().isFireActive(0));
    tg::Touch tap;
    tap.begin(1, boss().getFireSprite(0)->getPosition());
    EXPECT_TRUE(manager->onTouchBegan(&tap, nullptr, 0));
    manager->onTouchEnded(&tap, nullptr, 0);
    EXPECT_TRUE(boss().isFireLocked(0)) << "a rocket is on its way";
    int most = 0;
    for (int f = 0; f < 60 * 5; ++f) {
        frame();
        int n = 0;
        for (auto& child : layer->getChildren()) n += child->getTag() == LayerManager::kParticleTag;
        most = std::max(most, n);
    }
    EXPECT_EQ(most, 6);
    EXPECT_FALSE(game().categoryDisabled[1]);
}

}  // namespace
