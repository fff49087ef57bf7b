// The mega cannon through real taps: the 20-tap charge, the decay, the open / fire / close
// cycle with its times per level, the held-open refire and the taps that are ignored.
#include "tests/game/cannon/CannonTestSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/ui/ScrollMenu.h"

namespace cannontest {
namespace {

constexpr float kTolerance = 0.015f;  // one frame and a little

TEST_F(CannonTest, TwentyTapsFireOnceAndTheCannonOpensFiresAndCloses) {
    MainLayer& m = build();
    taps(19);
    EXPECT_EQ(m.getCharge(), 95);
    EXPECT_FLOAT_EQ(m.getChargeBar()->getPercentage(), 95);
    EXPECT_TRUE(m.getChargeFrame()->isVisible());
    EXPECT_EQ(fireRequests, 0);

    // The cut-in is still playing: the cannon waits for it.
    holdFireRequest = true;
    tap();
    EXPECT_TRUE(battle.cannonFireRequested);
    EXPECT_TRUE(battle.cannonBusy);
    EXPECT_FALSE(m.getCannonButton()->isEnabled());
    EXPECT_FALSE(m.getToggleMenu()->isEnabled());
    EXPECT_TRUE(m.getFullBarSprite()->isVisible());
    EXPECT_FLOAT_EQ(battle.cannonFireDelay, 0.7f);
    run(0.5f);
    EXPECT_EQ(m.getCannonState(), MainLayer::kIdle);

    holdFireRequest = false;
    step();
    EXPECT_EQ(fireRequests, 1);
    EXPECT_EQ(m.getCannonState(), MainLayer::kOpening);
    EXPECT_EQ(m.getCharge(), 0);
    EXPECT_FALSE(m.getLightSprite()->isVisible());
    EXPECT_FALSE(m.getChargeFrame()->isVisible());
    EXPECT_EQ(game().cannonShots, 1);
    EXPECT_EQ(tg::Store::getInstance().getStringForKey(SaveKey::TOTAL_CANNON_ATTACK_IN_THIS_BATTLE), "1");

    // Level 1 opens in 7 frames of 0.1 s, then fires 0.5 s later.
    EXPECT_NEAR(untilStateChanges(), 1.2f, kTolerance);
    EXPECT_EQ(m.getCannonState(), MainLayer::kFired);
    EXPECT_TRUE(battle.cannonHitPending);  // a shell counts as landed at once
    battle.cannonHitPending = false;

    // With ten bands open the shell flies 0.95 s; its explosion frees the tap area.
    float enabledAfter = 0;
    while (!m.getCannonButton()->isEnabled() && enabledAfter < 3) {
        step();
        enabledAfter += kFrame;
    }
    EXPECT_NEAR(enabledAfter, 0.95f, kTolerance);
    EXPECT_NEAR(untilStateChanges() + enabledAfter, 2.05f, kTolerance);
    EXPECT_EQ(m.getCannonState(), MainLayer::kClosing);
    EXPECT_NEAR(untilStateChanges(), 0.7f, kTolerance);
    EXPECT_EQ(m.getCannonState(), MainLayer::kIdle);

    EXPECT_FALSE(battle.cannonBusy);
    EXPECT_TRUE(m.getToggleMenu()->isEnabled());
    EXPECT_TRUE(m.getLightSprite()->isVisible());
    EXPECT_EQ(m.getShotsThisCycle(), 0);
    EXPECT_EQ(m.getEffectsNode()->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(m.getBaseSprite()->getPositionY(), m.getBaseSprite()->getContentSize().height / 2 + 120);
    EXPECT_EQ(fireRequests, 1);
    EXPECT_FALSE(battle.cannonHitPending);
}

TEST_F(CannonTest, EachLevelOpensFiresAndLandsOnItsOwnTimes) {
    struct Case {
        int level;
        float openToFire;   // opening frames / 10 + 0.5
        float hitPending;   // after firing
        float tapAreaBack;  // the explosion, after firing
    };
    const Case cases[] = {
        {1, 1.2f, 0.0f, 0.95f},
        {2, 1.6f, 0.0f, 0.95f},
        {3, 1.7f, 1.0f, 1.25f},
        {4, 2.0f, 1.0f, 1.25f},
    };
    MainLayer& m = build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        m.ChangeCannon(c.level);
        taps(20);
        ASSERT_EQ(m.getCannonState(), MainLayer::kOpening);
        EXPECT_NEAR(untilStateChanges(), c.openToFire, kTolerance);
        ASSERT_EQ(m.getCannonState(), MainLayer::kFired);
        if (c.level >= 3) {
            // The beam's pieces reach from the muzzle to within one middle piece of the target.
            float top = 0;
            int pieces = 0;
            for (const auto& child : m.getEffectsNode()->getChildren()) {
                if (std::abs(child->getScaleX()) > 0.01f) continue;  // the beam starts at x-scale 0
                top = std::max(top, child->getPositionY() + child->getContentSize().height / 2);
                ++pieces;
            }
            const float target = 250.0f * 10 + 655;
            EXPECT_GE(top, target - 175);
            EXPECT_LE(top, target + 175);
            EXPECT_GT(pieces, 10);
        }
        float hitAt = -1, backAt = -1;
        for (float t = 0; t < 2.0f && (hitAt < 0 || backAt < 0); t += kFrame) {
            if (hitAt < 0 && battle.cannonHitPending) hitAt = t;
            if (backAt < 0 && m.getCannonButton()->isEnabled()) backAt = t;
            step();
        }
        EXPECT_NEAR(hitAt, c.hitPending, kTolerance);
        EXPECT_NEAR(backAt, c.tapAreaBack, kTolerance);
        battle.cannonHitPending = false;
        run(3);
        EXPECT_EQ(m.getCannonState(), MainLayer::kIdle);
    }
    EXPECT_EQ(fireRequests, 4);
    EXPECT_EQ(game().cannonShots, 4);
}

TEST_F(CannonTest, NineteenTapsDecayByOneEveryHalfSecondFromThreeSecondsAfterTheLastTap) {
    MainLayer& m = build();
    taps(19);  // the last tap's frame has run: 0.01 s since it
    ASSERT_EQ(m.getCharge(), 95);
    run(2.98f);
    EXPECT_EQ(m.getCharge(), 95);
    step(2);
    EXPECT_EQ(m.getCharge(), 94);
    // The k-th further step lands 3 + 0.5·k s after the tap: look 0.01 s either side.
    for (int k = 1; k <= 4; ++k) {
        run(0.48f);
        EXPECT_EQ(m.getCharge(), 95 - k) << k;
        run(0.02f);
        EXPECT_EQ(m.getCharge(), 94 - k) << k;
    }
    EXPECT_FLOAT_EQ(m.getChargeBar()->getPercentage(), 90);

    // A tap restarts the 3 s wait.
    tap();
    EXPECT_EQ(m.getCharge(), 95);
    run(2.9f);
    EXPECT_EQ(m.getCharge(), 95);

    // Left alone it reaches 0 and the bar goes; nothing fired.
    run(0.2f + 95 * 0.5f);
    EXPECT_EQ(m.getCharge(), 0);
    EXPECT_FALSE(m.getChargeFrame()->isVisible());
    EXPECT_EQ(m.getChargeFrame()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(fireRequests, 0);
    EXPECT_EQ(m.getCannonState(), MainLayer::kIdle);
}

TEST_F(CannonTest, AFullChargeWhileHeldOpenFiresAgainWithAShakeAndNoCutIn) {
    MainLayer& m = build();
    taps(20);
    ASSERT_NEAR(untilStateChanges(), 1.2f, kTolerance);
    run(1.0f);  // past the explosion: the tap area is back
    ASSERT_TRUE(m.getCannonButton()->isEnabled());
    tap();
    EXPECT_EQ(m.getCharge(), 5);
    EXPECT_NEAR(untilStateChanges() + 1.01f, 2.05f, kTolerance);
    ASSERT_EQ(m.getCannonState(), MainLayer::kHeldOpen);  // charging again: it stays open

    battle.screenShakeTime = 0;
    taps(19);
    EXPECT_FALSE(battle.cannonFireRequested);
    EXPECT_EQ(fireRequests, 1);
    EXPECT_EQ(m.getCannonState(), MainLayer::kOpening);
    EXPECT_EQ(game().cannonShots, 2);
    EXPECT_EQ(tg::Store::getInstance().getStringForKey(SaveKey::TOTAL_CANNON_ATTACK_IN_THIS_BATTLE), "2");
    EXPECT_FLOAT_EQ(battle.screenShakeTime, 0);
    EXPECT_NEAR(untilStateChanges(), 0.5f, kTolerance);
    EXPECT_EQ(m.getCannonState(), MainLayer::kFired);
    EXPECT_FLOAT_EQ(battle.screenShakeTime, 0.2f);
    EXPECT_FALSE(m.getChargeFrame()->isVisible());
    EXPECT_EQ(m.getShotsThisCycle(), 2);

    // No charge this time: it closes 2.05 s after the second shot and goes idle.
    EXPECT_NEAR(untilStateChanges(), 2.05f, kTolerance);
    EXPECT_EQ(m.getCannonState(), MainLayer::kClosing);
    EXPECT_NEAR(untilStateChanges(), 0.7f, kTolerance);
    EXPECT_EQ(m.getCannonState(), MainLayer::kIdle);
    EXPECT_EQ(m.getShotsThisCycle(), 0);
    EXPECT_EQ(fireRequests, 1);
}

TEST_F(CannonTest, AFullChargeBeforeThePendingCloseFiresAgainAndClosesOnce) {
    MainLayer& m = build();
    taps(20);
    ASSERT_NEAR(untilStateChanges(), 1.2f, kTolerance);
    run(1.0f);  // tap area back, close still 1.05 s away
    taps(20);
    EXPECT_EQ(m.getCannonState(), MainLayer::kOpening);
    EXPECT_EQ(fireRequests, 1);
    // The first shot's close is replaced by the second's: 0.5 s to fire, then 2.05 s.
    EXPECT_NEAR(untilStateChanges(), 0.5f, kTolerance);
    EXPECT_EQ(m.getCannonState(), MainLayer::kFired);
    EXPECT_NEAR(untilStateChanges(), 2.05f, kTolerance);
    EXPECT_EQ(m.getCannonState(), MainLayer::kClosing);
    EXPECT_NEAR(untilStateChanges(), 0.7f, kTolerance);
    EXPECT_EQ(m.getCannonState(), MainLayer::kIdle);
    EXPECT_LT(untilStateChanges(5), 0);  // and it stays idle
    EXPECT_EQ(game().cannonShots, 2);
}

TEST_F(CannonTest, AHeldOpenCannonClosesOnceItsChargeHasDecayed) {
    MainLayer& m = build();
    taps(20);
    ASSERT_NEAR(untilStateChanges(), 1.2f, kTolerance);
    run(1.0f);
    taps(2);  // charge 10
    ASSERT_GT(untilStateChanges(), 0);
    ASSERT_EQ(m.getCannonState(), MainLayer::kHeldOpen);
    // Now 1.04 s after the last tap. The charge falls from 3 s after it and is 0 at 7.5 s.
    run(6.4f);
    EXPECT_EQ(m.getCannonState(), MainLayer::kHeldOpen);
    EXPECT_EQ(m.getCharge(), 1);
    run(0.6f);
    EXPECT_EQ(m.getCannonState(), MainLayer::kClosing);
    run(0.8f);
    EXPECT_EQ(m.getCannonState(), MainLayer::kIdle);
    EXPECT_FALSE(battle.cannonBusy);
}

TEST_F(CannonTest, TapsAreIgnoredUnderADialogWhileOpeningOrClosingAndWhileThePanelIsOut) {
    MainLayer& m = build();

    ModalHold dialog = modal.hold("a dialog");
    taps(3);
    EXPECT_EQ(m.getCharge(), 0);
    EXPECT_FALSE(m.getChargeFrame()->isVisible());
    dialog.release();

    taps(20);
    ASSERT_EQ(m.getCannonState(), MainLayer::kOpening);
    m.getCannonButton()->setEnabled(true);  // even with the tap area on, opening ignores taps
    m.CannonbtnCallback();
    EXPECT_EQ(m.getCharge(), 0);
    m.getCannonButton()->setEnabled(false);

    run(1.2f + 0.5f);
    ASSERT_EQ(m.getCannonState(), MainLayer::kFired);
    taps(2);  // the shell is still in the air: the tap area is off
    EXPECT_EQ(m.getCharge(), 0);
    run(2.05f - 0.5f - 0.02f + 0.1f);
    ASSERT_EQ(m.getCannonState(), MainLayer::kClosing);
    ASSERT_TRUE(m.getCannonButton()->isEnabled());
    taps(2);
    EXPECT_EQ(m.getCharge(), 0);
    run(1);
    ASSERT_EQ(m.getCannonState(), MainLayer::kIdle);

    // Panel slid out: the tap area's menu is off.
    m.EnableMenubtnCallback();
    run(0.6f);
    ASSERT_TRUE(m.isPanelCollapsed());
    taps(2);
    EXPECT_EQ(m.getCharge(), 0);
    m.EnableMenubtnCallback();
    run(0.6f);
    tap();
    EXPECT_EQ(m.getCharge(), 5);
}

TEST_F(CannonTest, AFullChargeInTheFirstTutorialStepMovesTheTutorialOn) {
    MainLayer& m = build();
    battle.tutorialSubStep = TutorialStep::Pointed;
    battle.tutorialPointerVisible = true;
    taps(19);
    EXPECT_EQ(battle.tutorialSubStep, TutorialStep::Pointed);
    tap();
    EXPECT_EQ(battle.tutorialSubStep, TutorialStep::Done);
    EXPECT_FALSE(battle.tutorialPointerVisible);
    EXPECT_EQ(m.getShotsThisCycle(), 1);
}

}  // namespace
}  // namespace cannontest
