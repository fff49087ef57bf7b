// The welcome-back panel on the battle screen, on the headless game with the movable
// clock: a real return is credited by the screen's own frame, the panel tells what the
// record gained, holds the battle while shown and goes away on a tap. Pictures of it are
// saved for a person to look at (build/<preset>/screenshots/welcome/).
#include "game/ui/WelcomeBackPanel.h"

#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/battle/catalogue/FieldRules.h"
#include "game/core/GameLanguage.h"
#include "game/core/NumberText.h"
#include "game/ui/RecordDialog.h"
#include "tests/support/ScreenShots.h"
#include "tests/support/TitleSceneFixture.h"

namespace screentest {
namespace {

std::string text(const tg::Label* label) { return label ? label->getString() : "(no label)"; }

class WelcomeBack : public TitleSceneTest {
protected:
    // The record and the store as a launch leaves them after leaving `seconds` ago (the
    // clock is moved, not the stored time): 50 battle power at morale 100, two missiles
    // (one due 100 s into the absence), five bases in category 1 attacked at 3000 s.
    void leftAgo(int64_t seconds) {
        SaveRecord& g = game();
        g.morale = 100;
        g.battlePower = 50;
        g.defenseLevel = 2;
        DataManager::saveData(SaveKey::DEFENSE_LEVEL, 2);
        DataManager::saveData(SaveKey::savedDefenseAttack(0), 100);
        DataManager::saveData(SaveKey::savedDefenseAttack(1), 1'000'000);
        setBases(1, 5);
        DataManager::saveData(SaveKey::savedBossAttackTime(1), "3000");
        DataManager::saveData(SaveKey::LOCAL_TIME_BY_PHONE, std::to_string(tg::clock::now()));
        DataManager::saveData(SaveKey::MY_SAVED_TIME_GAME_FLAG, false);
        g.awayCredited = false;
        tg::clock::advance(seconds);
    }

    WelcomeBackPanel& panel() { return *title->getWelcomeBackPanel(); }
    std::string line(int i) { return text(panel().lines()[size_t(i)]); }
};

TEST_F(WelcomeBack, AnHourAwayShowsWhatWasCreditedUntilClosed) {
    leftAgo(3600);
    // The battle's first income tick lands as the screen is built, before the credit.
    const int64_t scoreBefore = game().score + field::tickAmountTenths(50, 100);
    startLoading();
    // Credited on the first frame; the loading overlay holds the battle, so the panel waits.
    ASSERT_TRUE(game().awayCredited);
    // As the credit stored them: the battle earns and hits on from the same frame.
    const int64_t creditedScore = DataManager::loadInt64(SaveKey::DATA_SAVE_SCORE);
    const int64_t creditedHp = DataManager::loadInt64(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, 1));
    EXPECT_FALSE(panel().isVisible());
    runFrames(3);
    EXPECT_FALSE(panel().isVisible());

    title->LoadingCallback();
    frame();
    ASSERT_TRUE(panel().isVisible());
    EXPECT_TRUE(modal().isHeld());
    EXPECT_EQ(text(panel().getTitle()), "WELCOME BACK");
    EXPECT_EQ(line(0), "You were away 1 h 00 min");
    // The numbers are the record's own gains.
    ASSERT_GT(creditedScore, scoreBefore);
    EXPECT_EQ(line(1), "Points earned: " + GetStringByScore((creditedScore - scoreBefore) / 10));
    // A fresh monster stands at its maximum.
    const int64_t damage = boss().NowBossMaxHp() - creditedHp;
    ASSERT_GT(damage, 0);
    EXPECT_EQ(line(2), "Damage to the monster: " + GetStringByScore(damage / 10));
    EXPECT_EQ(game().defenseLevel, 1);
    EXPECT_EQ(line(3), "Missiles spent: 1");
    EXPECT_TRUE(game().categoryDisabled[1]);
    EXPECT_EQ(line(4), "Bases knocked out: 1");
    EXPECT_EQ(line(5), "Tap to close");
    // The battle behind takes no touches while it shows.
    frame();
    EXPECT_FALSE(title->getButtonMenu()->isEnabled());

    runSeconds(WelcomeBackPanel::kOpenSeconds);
    tap(panel().getCloseButton());
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(modal().isHeld());
    EXPECT_TRUE(title->getButtonMenu()->isEnabled());
    // Shown once per return.
    runFrames(10);
    EXPECT_FALSE(panel().isVisible());
}

TEST_F(WelcomeBack, ATapAnywhereClosesIt) {
    leftAgo(7200);
    start();
    ASSERT_TRUE(panel().isVisible());
    runSeconds(WelcomeBackPanel::kOpenSeconds);
    tapAt({10, 10});  // a corner, far from the panel
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(modal().isHeld());
}

TEST_F(WelcomeBack, NoPanelWhenNothingWorthTellingWasCredited) {
    const struct {
        const char* name;
        int64_t away;
        TutorialStatus status;
    } cases[] = {
        {"no time away", 0, TutorialStatus::Finished},
        {"under a minute", 59, TutorialStatus::Finished},
        {"during the tutorial", 3600, TutorialStatus::AwaitAttack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTutorialStatus(c.status);
        leftAgo(c.away);
        start();
        runSeconds(1);
        EXPECT_FALSE(panel().isVisible());
        scene.reset();
        title = nullptr;
    }
}

TEST_F(WelcomeBack, WaitsForAnotherDialogToClose) {
    leftAgo(3600);
    startLoading();
    title->showRecordDialog();
    title->LoadingCallback();
    ASSERT_TRUE(title->getRecordDialog()->isVisible());
    runFrames(5);
    EXPECT_FALSE(panel().isVisible());
    title->getRecordDialog()->hide();
    frame();
    EXPECT_TRUE(panel().isVisible());
    EXPECT_TRUE(modal().isHeld());
}

// A return that lands in the monster's kill (a shot fired before leaving hits after the
// credit took the monster to 0 HP): the kill holds the battle until the next monster is
// placed, and closing the panel must not lift that hold. When closing the panel lifted it,
// the player could charge the cannon at the dying monster and open a repair dialog the
// result screen then covered.
TEST_F(WelcomeBack, ClosingItDuringTheKillKeepsTheBattleHeld) {
    leftAgo(3600);
    start();
    ASSERT_TRUE(panel().isVisible());
    boss().getAttack(boss().NowBossHp());
    ASSERT_EQ(boss().NowBossHp(), 0);
    EXPECT_FALSE(boss().cannonAttack());
    frame();  // the screen takes up the kill
    EXPECT_EQ(modal().holders(), (std::vector<std::string>{"welcome back", "next monster"}));

    runSeconds(WelcomeBackPanel::kOpenSeconds);
    tap(panel().getCloseButton());
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(modal().holders(), std::vector<std::string>{"next monster"});
    frame();
    EXPECT_FALSE(title->getButtonMenu()->isEnabled());
}

// --- pictures -----------------------------------------------------------------------------

using tg::test::Shot;

class WelcomeBackShots : public WelcomeBack, public testing::WithParamInterface<Shot> {};

TEST_P(WelcomeBackShots, FitsThePanelAndIsSaved) {
    const Shot& shot = GetParam();
    tg::Director::getInstance()->setDesignResolutionSize(640, 960, shot.screen.policy);
    tg::Director::getInstance()->setFrameSize(shot.screen.width, shot.screen.height);
    Util::init();
    bridge->tablet = std::string(shot.screen.name) == "tablet";
    if (shot.japanese) useJapanese();
    // A long absence with big numbers: the widest lines the panel meets.
    game().score = 0;
    leftAgo(3 * 86400 + 4 * 3600 + 5 * 60);
    game().battlePower = 9'000'000'000;
    start();
    ASSERT_TRUE(panel().isVisible());
    runSeconds(1);
    if (shot.japanese) {
        EXPECT_EQ(text(panel().getTitle()), "おかえりなさい");
        EXPECT_EQ(line(0), "留守の時間: 3日4時間05分");
        EXPECT_EQ(line(3), "使ったミサイル: 1");
    }
    // Every line inside the panel's picture, which hangs from the window's top edge.
    const tg::Vec2 centre = panel().getPanel()->convertToWorldSpace({0, 0});
    const float pictureHeight = tg::Sprite::create("UI/menu_welcome_back.png")->getContentSize().height;
    std::vector<const tg::Label*> labels(panel().lines().begin(), panel().lines().end());
    labels.push_back(panel().getTitle());
    for (const tg::Label* label : labels) {
        ASSERT_NE(label, nullptr);
        const tg::Size s = label->getContentSize();
        const tg::Vec2 a = label->convertToWorldSpace({0, 0});
        const tg::Vec2 b = label->convertToWorldSpace({s.width, s.height});
        EXPECT_GE(std::min(a.x, b.x), centre.x - 240) << label->getString();
        EXPECT_LE(std::max(a.x, b.x), centre.x + 240) << label->getString();
        EXPECT_GE(std::min(a.y, b.y), centre.y + 200 - pictureHeight) << label->getString();
        EXPECT_LE(std::max(a.y, b.y), centre.y + 200) << label->getString();
    }

    tg::test::saveScreenshot("welcome", "welcome_" + tg::test::shotName(shot) + ".png");
}

using tg::test::kPhoneScreen;
using tg::test::kTabletScreen;
INSTANTIATE_TEST_SUITE_P(Shots, WelcomeBackShots,
                         testing::Values(Shot{false, kPhoneScreen}, Shot{true, kPhoneScreen}, Shot{false, kTabletScreen},
                                         Shot{true, kTabletScreen}),
                         [](const auto& p) { return tg::test::shotName(p.param); });

}  // namespace
}  // namespace screentest
