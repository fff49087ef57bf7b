// The tutorial as a player walks it on the battle screen: status 2 moves the camera once,
// the finger's moves, a stored status the game never writes, and the whole road from a
// fresh install to normal play by taps alone (statuses in order, read from the log).
#include "tests/game/tutorial/TutorialFixture.h"

#include <algorithm>

#include "game/battle/BossAI.h"
#include "game/battle/MainLayer.h"

namespace tutorialtest {
namespace {

TEST_F(TutorialTest, StatusTwoMovesTheCameraToTheTopOncePerBattleScreen) {
    store(TutorialStatus::FirstAttack);
    start();
    runSeconds(1.5f);
    tg::ScrollView* view = camera().getScrollView();
    EXPECT_FLOAT_EQ(view->getContentOffset().y, camera().GetMinOffsetY()) << "at the monster";
    EXPECT_TRUE(modal().isHeld());
    view->setContentOffset({0, 0});
    runSeconds(3);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0) << "the camera moved only once";
}

TEST_F(TutorialTest, TheFingerPointsAtTheCannonAndGoesWhenItIsCharged) {
    store(TutorialStatus::ChargeCannon);
    start();
    tg::Sprite* finger = title->getTapFinger();
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(battle().tutorialPointerVisible);
    EXPECT_EQ(battle().tutorialSubStep, TutorialStep::Pointed);
    EXPECT_EQ(finger->getOpacity(), 0) << "waits 0.7 s before it fades in";
    runSeconds(0.7f + 0.3f + 0.6f + 0.1f);
    const tg::Size size = finger->getContentSize();
    // The drawn fingertip (30, 12 from the picture's top left) lands on the cannon's tap area,
    // left of the mother-base console that covers the base's right part.
    MainLayer* base = manager().getMotherBase();
    const tg::Vec2 tip = finger->convertToWorldSpace({30, size.height - 12});
    tg::MenuItem* cannon = base->getCannonButton();
    const tg::Vec2 cannonLow = cannon->convertToWorldSpace({0, 0});
    const tg::Vec2 cannonHigh = cannon->convertToWorldSpace({cannon->getContentSize().width, cannon->getContentSize().height});
    EXPECT_GT(tip.x, cannonLow.x);
    EXPECT_LT(tip.x, cannonHigh.x);
    EXPECT_GT(tip.y, cannonLow.y);
    EXPECT_LT(tip.y, cannonHigh.y);
    float consoleLeft = Util::POINT_SCREEN.x;
    for (const auto& child : base->getPanelNode()->getChildren())
        if (auto* picture = dynamic_cast<tg::Sprite*>(child.get()); picture && picture->isVisible())
            consoleLeft = std::min(consoleLeft, picture->convertToWorldSpace({0, 0}).x);
    EXPECT_LT(tip.x, consoleLeft - 10) << "the tip stands clear of the console";
    EXPECT_TRUE(finger->isVisible());
    EXPECT_FALSE(modal().isHeld()) << "the cannon takes taps";
    // A full charge (the cannon's own rule) hides the finger for good.
    for (int i = 0; i < 40 && battle().tutorialSubStep == TutorialStep::Pointed; ++i) tap(base->getCannonButton());
    EXPECT_EQ(battle().tutorialSubStep, TutorialStep::Done);
    EXPECT_FALSE(finger->isVisible());
}

TEST_F(TutorialTest, TheFingerWaitsForTheSecondFireball) {
    store(TutorialStatus::ShootFireball);
    start();
    tg::Sprite* finger = title->getTapFinger();
    runSeconds(3.4f);
    EXPECT_EQ(finger->getOpacity(), 0);
    runSeconds(1.0f);
    EXPECT_GT(finger->getOpacity(), 0);
    EXPECT_GT(finger->getScaleX(), 0) << "unmirrored";
}

// Status 8 leads to the first band's build button: straight there when its panel is
// open; through the panel button when the player had closed it (it opens again).
TEST_F(TutorialTest, TheFingerLeadsToTheFirstBaseOpenOrClosed) {
    for (bool closedBefore : {false, true}) {
        SCOPED_TRACE(closedBefore ? "panel closed" : "panel open");
        TearDown();
        SetUp();
        store(TutorialStatus::ChargeCannon);
        setScore(100'000);
        setOpenedCategories(2);  // after the first kill: the first band's panel button shows
        start();
        ForwardBaseLayer* first = manager().getForwardBase(1);
        if (closedBefore) {
            first->EnableMenubtnCallback();  // closed earlier, while the panel button still worked
            runSeconds(0.6f);
            ASSERT_TRUE(first->isPanelCollapsed());
        }
        battle().tutorialPointerVisible = false;
        battle().tutorialSubStep = TutorialStep::FingerAway;
        store(TutorialStatus::BuildFirstBase);
        runSeconds(2.3f);
        const tg::Sprite* finger = title->getTapFinger();
        if (closedBefore) {
            EXPECT_EQ(battle().tutorialSubStep, TutorialStep::FirstButton);
            tap(first->getToggleButton());
            runSeconds(0.6f);
            EXPECT_FALSE(first->isPanelCollapsed()) << "the panel opens again";
            runSeconds(0.4f);
        }
        EXPECT_EQ(battle().tutorialSubStep, TutorialStep::SecondButton) << "the finger is at the build button";
        const tg::Rect button = first->getBuildButton()->getBoundingBox();
        const tg::Vec2 tip = finger->getPosition();
        EXPECT_NEAR(tip.x, button.midX(), button.size.width / 2 + finger->getContentSize().width / 2);
        tap(first->getBuildButton());
        runSeconds(0.5f);
        EXPECT_TRUE(buildDialog().isOpen());
        EXPECT_EQ(battle().tutorialSubStep, TutorialStep::ThirdButton);
        tap(buildDialog().getPurchaseButton());
        EXPECT_EQ(status(), TutorialStatus::AboutBases);
        EXPECT_FALSE(battle().tutorialPointerVisible);
    }
}

// A value the game never writes resumes at the named status before it, logged, before
// the battlefield reads it (status 1 would otherwise wait for a page that never comes).
TEST_F(TutorialTest, AStatusTheGameNeverWritesResumesAtTheOneBeforeIt) {
    const std::pair<int, TutorialStatus> table[] = {
        {-4, TutorialStatus::Welcome},     {0, TutorialStatus::Welcome},      {1, TutorialStatus::Welcome},
        {4, TutorialStatus::CannonIntro},  {5, TutorialStatus::CannonIntro},  {10, TutorialStatus::AboutBases},
        {17, TutorialStatus::Tips},        {18, TutorialStatus::Tips},        {20, TutorialStatus::Finished},
        {22, TutorialStatus::Cloned},      {23, TutorialStatus::ClonesMet},   {24, TutorialStatus(24)},
        {1000, TutorialStatus(1000)},
    };
    for (const auto& [stored, resumed] : table) EXPECT_EQ(resumeTutorialStatus(stored), resumed) << stored;

    setTutorialStatus(5);
    start();
    EXPECT_EQ(status(), TutorialStatus::CannonIntro);
    EXPECT_TRUE(logs.contains("stored tutorial status 5 is not one the game writes; resuming at 3"));
    EXPECT_EQ(dialog().getPage(), 3);
}

// From a fresh install to normal play by taps alone, as the player is led: the pages, the
// soldiers' first attack, the cannon, the result screen, the first base, the knocked-out
// base and its repair, the fireball shot down, and the last tips.
TEST_F(TutorialTest, TheWholeTutorialByTaps) {
    start();
    setScore(0);
    tapThroughPages();
    ASSERT_EQ(status(), TutorialStatus::FirstAttack);

    ASSERT_TRUE(runUntil([&] { return status() == TutorialStatus::CannonIntro; }, 120)) << "the soldiers wear it down";
    ASSERT_TRUE(runUntil([&] { return dialog().isShowing(); }, 2));
    EXPECT_EQ(dialog().getPage(), 3);
    tapThroughPages();
    ASSERT_EQ(status(), TutorialStatus::ChargeCannon);

    MainLayer* base = manager().getMotherBase();
    for (int i = 0; i < 60 && battle().tutorialSubStep == TutorialStep::Pointed; ++i) tap(base->getCannonButton());
    ASSERT_EQ(battle().tutorialSubStep, TutorialStep::Done) << "the cannon is charged";
    ASSERT_TRUE(runUntil([&] { return resultScreen() != nullptr; }, 30)) << "the kill shows its result";
    EXPECT_EQ(status(), TutorialStatus::FirstKill);
    runSeconds(2);
    for (int i = 0; i < 10 && !battleRunning(); ++i) {
        if (KillBossScene* result = resultScreen()) tap(result->getCloseButton());
        runSeconds(0.5f);
    }
    ASSERT_TRUE(battleRunning());

    ASSERT_TRUE(runUntil([&] { return dialog().isShowing(); }, 3));
    EXPECT_EQ(dialog().getPage(), 7);
    tapThroughPages();
    ASSERT_EQ(status(), TutorialStatus::BuildFirstBase);
    EXPECT_GE(game().score, TutorialDialog::kFirstBaseGift);

    ForwardBaseLayer* first = manager().getForwardBase(1);
    runSeconds(2.5f);  // the finger comes in
    EXPECT_TRUE(title->getTapFinger()->isVisible());
    tap(first->getBuildButton());
    runSeconds(1);
    ASSERT_TRUE(buildDialog().isOpen()) << "the build dialog";
    tap(buildDialog().getPurchaseButton());
    ASSERT_EQ(status(), TutorialStatus::AboutBases);
    EXPECT_FALSE(battle().tutorialPointerVisible);
    runSeconds(1);

    ASSERT_TRUE(runUntil([&] { return dialog().isShowing(); }, 3));
    EXPECT_EQ(dialog().getPage(), 9);
    tapThroughPages();
    ASSERT_EQ(status(), TutorialStatus::AwaitAttack);
    ASSERT_TRUE(runUntil([&] { return status() == TutorialStatus::BaseHit; }, 20)) << "the monster hits the base";

    ASSERT_TRUE(runUntil([&] { return dialog().isShowing(); }, 3));
    tapThroughPages();
    ASSERT_EQ(status(), TutorialStatus::Repair);
    runSeconds(2.5f);
    ASSERT_NE(first->getDamageBanner(), nullptr);
    tap(first->getDamageBanner());
    runSeconds(1);
    ASSERT_TRUE(buildDialog().isOpen()) << "the repair dialog";
    tap(buildDialog().getPurchaseButton());
    ASSERT_EQ(status(), TutorialStatus::AttackAgain);
    runSeconds(1);

    ASSERT_TRUE(runUntil([&] { return dialog().isShowing(); }, 3));
    tapThroughPages();
    ASSERT_EQ(status(), TutorialStatus::ShootFireball);
    ASSERT_TRUE(runUntil([&] { return boss().isFireActive(0) && title->getTapFinger()->getOpacity() == 255; }, 10));
    runSeconds(1);
    tap(boss().getFireSprite(0));
    EXPECT_FALSE(battle().tutorialPointerVisible);
    ASSERT_TRUE(runUntil([&] { return status() == TutorialStatus::Tips; }, 5)) << "the rocket shoots it down";

    ASSERT_TRUE(runUntil([&] { return dialog().isShowing(); }, 3));
    EXPECT_EQ(dialog().getPage(), 16);
    tapThroughPages();
    frame();
    EXPECT_EQ(status(), TutorialStatus::Finished);
    runSeconds(1);
    EXPECT_FALSE(modal().isHeld());
    EXPECT_TRUE(title->getButtonMenu()->isVisible());

    const std::vector<int> expected{2, 3, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 19, 20};
    EXPECT_EQ(statusesLogged(), expected);
}

}  // namespace
}  // namespace tutorialtest
