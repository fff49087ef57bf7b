// The dialog's pages on the battle screen: a tap during the reveal finishes it and the next
// turns the page, the action pages ignore taps, page 7's gift comes once, the clone pages
// after the ending, and the text fits its area in both languages.
#include "tests/game/tutorial/TutorialFixture.h"

#include "game/battle/BattleState.h"
#include "game/core/GameLanguage.h"
#include "game/scenes/EndingScene.h"

namespace tutorialtest {
namespace {

TEST_F(TutorialTest, AFreshGameOpensOnPageZeroWithTheFieldHeld) {
    start();
    EXPECT_EQ(status(), TutorialStatus::Welcome);
    EXPECT_TRUE(dialog().isShowing());
    EXPECT_EQ(dialog().getPage(), 0);
    EXPECT_TRUE(modal().isHeld());
    EXPECT_FALSE(title->getButtonMenu()->isVisible());
    EXPECT_FALSE(title->getScreenshotBonusSign()->isVisible());
    EXPECT_FALSE(logs.contains("set to 20"));
}

TEST_F(TutorialTest, ATapDuringTheRevealFinishesItAndTheNextTurnsThePage) {
    start();
    runSeconds(0.2f);
    ASSERT_FALSE(dialog().checkActionFinish());
    const TutorialDialog::Nodes& n = dialog().nodes();
    EXPECT_LT(n.box->getOpacity(), 255);
    EXPECT_FALSE(n.labels[0]->isVisible());

    tapScreen();
    EXPECT_EQ(dialog().getPage(), 0) << "the first tap only finishes the page";
    EXPECT_TRUE(dialog().checkActionFinish());
    EXPECT_EQ(n.box->getOpacity(), 255);
    EXPECT_EQ(n.assistant->getOpacity(), 255);
    for (int i = 0; i < tutorial::kLinesPerPage; ++i) {
        EXPECT_TRUE(n.labels[size_t(i)]->isVisible());
        EXPECT_EQ(n.labels[size_t(i)]->getString(), tutorial::lines(0, false)[size_t(i)]);
        EXPECT_FLOAT_EQ(n.bars[size_t(i)]->getScaleX(), 0) << "bar " << i << " uncovered its line";
    }

    tapScreen();
    EXPECT_EQ(dialog().getPage(), 1);
    EXPECT_EQ(n.labels[0]->getString(), "The mother base will automatically send");
    EXPECT_FALSE(dialog().checkActionFinish());
    // Left alone, the page finishes by itself: last bar 0.5 + 0.5 + 3 × 2 + 2 s.
    runSeconds(9.1f);
    EXPECT_TRUE(dialog().checkActionFinish());
    tapScreen();
    EXPECT_EQ(status(), TutorialStatus::FirstAttack);
}

// Help pictures pop in from nothing to their size in 0.2 s; a page without one hides it.
TEST_F(TutorialTest, HelpPicturesPopInAndPagesWithoutOneHideIt) {
    store(TutorialStatus::CannonIntro);
    start();
    ASSERT_EQ(dialog().getPage(), 3);
    tg::Sprite* help = dialog().nodes().help;
    EXPECT_FALSE(help->isVisible());
    tapScreen();
    tapScreen();
    ASSERT_EQ(dialog().getPage(), 4);
    EXPECT_TRUE(help->isVisible());
    EXPECT_LT(help->getScale(), 0.1f);
    runSeconds(0.25f);
    const float full = help->getScale();
    EXPECT_GT(full, 0.5f);
    tapScreen();
    tapScreen();
    ASSERT_EQ(dialog().getPage(), 5);
    runSeconds(0.1f);
    tapScreen();  // finishing puts the picture at its size at once
    EXPECT_FLOAT_EQ(help->getScale(), full);
}

// Each action page moves the tutorial on once and then takes no tap, however many come;
// the dialog is gone once its fade-out ends.
struct ActionCase {
    TutorialStatus before;
    int page;
    TutorialStatus after;    // right after the page
    TutorialStatus settled;  // a few frames later (19 is moved on by the battlefield)
};
class ActionPageTest : public TutorialTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(ActionPageTest, MovesTheStatusOnceAndIgnoresTaps) {
    const ActionCase c = GetParam();
    store(c.before);
    start();
    dialog().show(c.page);
    EXPECT_EQ(status(), c.after);
    EXPECT_TRUE(dialog().isShowing()) << "still fading out";
    for (int i = 0; i < 3; ++i) dialog().NextBtnCallback(nullptr);
    tapScreen();
    tapScreen();
    EXPECT_EQ(dialog().getPage(), c.page);
    EXPECT_EQ(status(), c.settled);
    runSeconds(1.0f);
    EXPECT_FALSE(dialog().isShowing());
    EXPECT_FALSE(dialog().getRoot()->isVisible());
    EXPECT_EQ(status(), c.settled);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ActionPageTest,
    testing::Values(
        ActionCase{TutorialStatus::Welcome, 2, TutorialStatus::FirstAttack, TutorialStatus::FirstAttack},
        ActionCase{TutorialStatus::CannonIntro, 6, TutorialStatus::ChargeCannon, TutorialStatus::ChargeCannon},
        ActionCase{TutorialStatus::FirstKill, 8, TutorialStatus::BuildFirstBase, TutorialStatus::BuildFirstBase},
        ActionCase{TutorialStatus::AboutBases, 11, TutorialStatus::AwaitAttack, TutorialStatus::AwaitAttack},
        ActionCase{TutorialStatus::BaseHit, 13, TutorialStatus::Repair, TutorialStatus::Repair},
        ActionCase{TutorialStatus::AttackAgain, 15, TutorialStatus::ShootFireball, TutorialStatus::ShootFireball},
        ActionCase{TutorialStatus::Tips, 19, TutorialStatus::StartAttacks, TutorialStatus::Finished},
        ActionCase{TutorialStatus::Cloned, 23, TutorialStatus::ClonesMet, TutorialStatus::ClonesMet}),
    [](const testing::TestParamInfo<ActionCase>& p) { return "Page" + std::to_string(p.param.page); });

// Leaving page 7 credits 2000 tenths once and stores them; the page shown again, or taps
// on page 8, pay nothing more.
TEST_F(TutorialTest, LeavingPageSevenCreditsTwoHundredPointsOnce) {
    store(TutorialStatus::FirstKill);
    setScore(12'345);
    game().totalScore = 50'000;
    start();
    ASSERT_EQ(dialog().getPage(), 7);
    tapScreen();
    EXPECT_EQ(game().score, 12'345) << "finishing the page pays nothing";
    tapScreen();
    EXPECT_EQ(status(), TutorialStatus::BuildFirstBase);
    EXPECT_EQ(game().score, 12'345 + TutorialDialog::kFirstBaseGift);
    EXPECT_EQ(game().totalScore, 50'000 + TutorialDialog::kFirstBaseGift);
    EXPECT_EQ(DataManager::loadInt64(SaveKey::DATA_SAVE_SCORE, 0), 12'345 + TutorialDialog::kFirstBaseGift);
    EXPECT_EQ(DataManager::loadInt64(SaveKey::DATA_SAVE_TOTAL_SCORE, 0), 50'000 + TutorialDialog::kFirstBaseGift);
    EXPECT_FALSE(modal().isHeld());
    for (int i = 0; i < 4; ++i) tapScreen();
    const int64_t before = game().score;
    dialog().ChangeTutorial(8);
    EXPECT_EQ(game().score, before) << "the gift is paid once";
    EXPECT_EQ(status(), TutorialStatus::BuildFirstBase);
}

// After the ending the battle screen shows pages 21 and 22; leaving 22 ends at 23 with the
// field free again.
TEST_F(TutorialTest, TheClonePagesAfterTheEnding) {
    store(TutorialStatus::Cloned);
    start();
    ASSERT_TRUE(dialog().isShowing());
    EXPECT_EQ(dialog().getPage(), 21);
    EXPECT_TRUE(modal().isHeld());
    EXPECT_TRUE(title->getButtonMenu()->isVisible()) << "the tutorial itself is over";
    EXPECT_EQ(dialog().nodes().labels[0]->getString(), "Oh no! Vidoda had started to self replicate!");
    tapScreen();
    tapScreen();
    EXPECT_EQ(dialog().getPage(), 22);
    tapScreen();
    tapScreen();
    EXPECT_EQ(status(), TutorialStatus::ClonesMet);
    EXPECT_FALSE(modal().isHeld());
    runSeconds(1);
    EXPECT_FALSE(dialog().isShowing());
    runSeconds(5);
    EXPECT_FALSE(dialog().isShowing()) << "no page comes back";
}

// The road there: the tenth monster's result screen closes, the ending plays (skipped) and
// the battle screen it returns to opens on page 21.
TEST_F(TutorialTest, AfterTheTenthMonsterTheEndingLeadsToTheClonePages) {
    store(TutorialStatus::Finished);
    start();
    game().bossLevel = 11;  // as the tenth kill leaves it
    camera().captureAndSdImg();
    frame();
    KillBossScene* result = resultScreen();
    ASSERT_NE(result, nullptr);
    result->cancelBtnCallback(nullptr);
    runSeconds(0.5f);
    EXPECT_EQ(status(), TutorialStatus::Cloned);
    EXPECT_FALSE(dialog().isShowing()) << "nothing shows under the ending";
    tg::Scene* ending = tg::Director::getInstance()->getRunningScene();
    ASSERT_NE(ending, scene.get());
    for (const auto& child : ending->getChildren())
        if (auto* story = dynamic_cast<EndingScene*>(child.get())) story->SkipBtnCallback(nullptr);
    ASSERT_TRUE(runUntil([&] { return battleRunning(); }, 5));
    ASSERT_TRUE(runUntil([&] { return dialog().isShowing(); }, 1));
    EXPECT_EQ(dialog().getPage(), 21);
    EXPECT_TRUE(modal().isHeld());
}

// The whole text table, in both languages, stays inside the 420-unit area (a longer line
// is narrowed to it) and inside the box.
TEST_F(TutorialTest, EveryLineFitsItsAreaInBothLanguages) {
    for (bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        if (japanese) GameLanguage::setCode(GameLanguage::kJapanese);
        ModalStack stack;
        BattleState battle;
        auto d = TutorialDialog::create(stack, battle);
        ASSERT_TRUE(d);
        const tg::Rect box = d->nodes().box->getBoundingBox();
        for (int page = 0; page < tutorial::kTextPages; ++page) {
            if (tutorial::page(page).action) continue;
            d->ChangeTutorial(page);
            for (tg::Label* label : d->nodes().labels) {
                const tg::Rect r = label->getBoundingBox();
                EXPECT_LE(r.size.width, TutorialDialog::kTextWidth + 0.5f) << "page " << page << ": " << label->getString();
                EXPECT_GE(r.minX(), box.minX());
                EXPECT_LE(r.maxX(), box.maxX());
                EXPECT_GE(r.minY(), box.minY());
                EXPECT_LE(r.maxY(), box.maxY());
            }
        }
    }
}

}  // namespace
}  // namespace tutorialtest
