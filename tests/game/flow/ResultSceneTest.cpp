// The result screen over the battle: its rows from the stored totals, the picture, the
// slide-in, leaving (once), the ending after the tenth monster and the share.
#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/platform/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/core/Util.h"
#include "game/scenes/EndingScene.h"
#include "game/scenes/KillBossScene.h"
#include "tests/game/flow/FlowFixture.h"

namespace flowtest {
namespace {

// The fixture opens the result screen over a running base scene, with the first monster just
// beaten. The screen's rows are differences: running totals in the save record minus the totals
// stored when the screen was last closed. Tests therefore change the record, open the screen, read
// the rows, close it and open it again. Closing matters as much as opening, because it writes the
// baseline for the next battle.
class ResultTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        SaveRecord& g = game();
        g.bossLevel = 2;  // the first monster has just died
        g.openedCategories = 2;
        g.morale = 100;
        // Index 1 is the monster just beaten, since bossLevel is already 2. The type stored here
        // decides the name in row 0: type 1 reads "Twin Tail".
        DataManager::saveData(SaveKey::indexed(SaveKey::MY_BOSS_TYPE, 1), 1);
        runBase();
    }

    // Pushes the result screen as the camera does and lets it come in.
    KillBossScene* showResult(tg::Texture* picture = nullptr) {
        // The screen gets the fixture's own battleModal and battleEvents, so tests can check the
        // holds it takes and the flags it leaves behind.
        tg::Director::getInstance()->pushScene(KillBossScene::scene(picture, battleModal, &battleEvents));
        frame();
        KillBossScene* result = running<KillBossScene>();
        // EXPECT rather than ASSERT, because ASSERT macros only work in functions returning void.
        // A null screen is reported here but still returned.
        EXPECT_NE(result, nullptr);
        return result;
    }
    // Calls the button's handler directly, so it works before the panels have slid in. The frame
    // afterwards lets the scene change take effect.
    void closeResult(KillBossScene* result) {
        result->cancelBtnCallback(nullptr);
        frame();
    }
    // Rows by index: 0 monster name, 1 casualties, 2 points spent, 3 battle power, 4 cannon shots,
    // 5 battle time.
    const std::string& row(KillBossScene* r, int i) { return r->getRecord().values[size_t(i)]; }
};

TEST_F(ResultTest, FirstResultCountsTheBattleTimeFromTheFirstStart) {
    // 3600 + 120 + 3 = 3723 seconds ago, which must read 01:02:03. No close time is stored yet, so
    // the first start is the beginning of the battle.
    game().firstStartTime = kNow - (3600 + 2 * 60 + 3);
    KillBossScene* result = showResult();
    EXPECT_EQ(row(result, 5), "01:02:03");
    EXPECT_EQ(row(result, 0), "Twin Tail");
    // Closing starts the next battle's clock now.
    closeResult(result);
    EXPECT_EQ(DataManager::loadInt64(SaveKey::OLD_BATTLE_FINISH_TIME), kNow);
    tg::clock::advance(65);
    EXPECT_EQ(row(showResult(), 5), "00:01:05");
}

TEST_F(ResultTest, PointsSpentGrowOnlyBySpending) {
    SaveRecord& g = game();
    // Spent points are totalScore minus score: 1,000,000 - 400,000 = 600,000 tenths, shown as
    // 60,000.
    g.totalScore = 1'000'000;  // tenths: 60,000 points spent before the first record
    g.score = 400'000;
    KillBossScene* result = showResult();
    EXPECT_EQ(row(result, 2), "60,000");
    closeResult(result);
    // The baseline is kept in tenths, not in shown points, so it can be subtracted from the totals
    // directly.
    EXPECT_EQ(DataManager::loadInt64(SaveKey::OLD_TOTAL_USED_COIN), 600'000);
    // Both totals rise by 250,000, so their difference stays 600,000 and the row is 600,000 -
    // 600,000 = 0.
    g.addCoin(250'000);  // a reward or production raises both totals
    EXPECT_EQ(row(showResult(), 2), "0");
    closeResult(running<KillBossScene>());
    // Only score falls, so the difference becomes 612,340. Less the stored 600,000 that leaves
    // 12,340 tenths, shown as 1,234.
    g.score -= 12'340;  // a purchase
    EXPECT_EQ(row(showResult(), 2), "1,234");
}

TEST_F(ResultTest, RowsCountTheBattleSinceThePreviousClose) {
    SaveRecord& g = game();
    g.casualties = 500;
    g.cannonShots = 4;
    g.battlePower = 2000;
    g.morale = 155;
    KillBossScene* result = showResult();
    EXPECT_EQ(row(result, 1), "500");
    // Power and morale are combined in this row: 2000 at morale 155 must read 3,000, a factor of
    // 1.5 and not 1.55.
    EXPECT_EQ(row(result, 3), "3,000");
    EXPECT_EQ(row(result, 4), "4");
    // Closing stores 500 casualties and 4 shots as the new baseline. The next rows are then 1234 -
    // 500 = 734 and 5 - 4 = 1.
    closeResult(result);
    g.casualties = 1234;
    g.cannonShots = 5;
    result = showResult();
    EXPECT_EQ(row(result, 1), "734");
    EXPECT_EQ(row(result, 4), "1");
    EXPECT_EQ(result->getBattleCasualties(), 734);
}

TEST_F(ResultTest, JapaneseRowsAndNames) {
    useJapanese();
    DataManager::saveData(SaveKey::indexed(SaveKey::MY_BOSS_TYPE, 1), 7);
    KillBossScene* result = showResult();
    EXPECT_EQ(row(result, 0), "ポピプオトシ");
    // The monster's name is translated but the caption stays English. STREQ compares the
    // characters, not the pointers.
    EXPECT_STREQ(result->getCaptions()[0], "Destroyed Monster:");
}

TEST_F(ResultTest, ClosingAfterTheTenthMonsterPlaysTheEndingOnce) {
    struct Case {
        int levelAfterKill;
        bool ending;
    };
    // The level is the one after the kill, so 11 means the tenth monster has just died. The levels
    // 12 and 5 guard against an ending shown for later or earlier kills.
    for (const Case c : {Case{11, true}, Case{12, false}, Case{5, false}}) {
        SCOPED_TRACE(c.levelAfterKill);
        // Set again on each pass, because the pass with the ending leaves the status at Cloned.
        DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(TutorialStatus::Finished));
        game().bossLevel = c.levelAfterKill;
        KillBossScene* result = showResult();
        result->cancelBtnCallback(nullptr);
        result->cancelBtnCallback(nullptr);  // a second press (or a share completing) changes nothing
        frame();
        // Reads and clears the flag in one step, so the next pass cannot succeed on a value left
        // from this one.
        EXPECT_TRUE(std::exchange(battleEvents.musicRestart, false));
        if (c.ending) {
            EXPECT_NE(running<EndingScene>(), nullptr);
            // The ending has taken the result screen's place above the base. A result screen left
            // underneath would make this 3.
            EXPECT_EQ(depth(), 2u);
            EXPECT_EQ(tutorialStatus(), TutorialStatus::Cloned);
            running<EndingScene>()->SkipBtnCallback(nullptr);
            frame();
        } else {
            EXPECT_EQ(tutorialStatus(), TutorialStatus::Finished);
        }
        EXPECT_TRUE(baseIsRunning());
        EXPECT_EQ(depth(), 1u);
    }
}

TEST_F(ResultTest, TheBattlePictureShowsUprightUnderTheShade) {
    // A battle picture: red above the middle, the base's blue below.
    tg::RefPtr<tg::RenderTexture> battle = tg::RenderTexture::create(int(Util::POINT_SCREEN.x), int(Util::POINT_SCREEN.y));
    battle->beginWithClear(0, 0, 1, 1);
    auto top = tg::LayerColor::create({255, 0, 0, 255}, Util::POINT_SCREEN.x, Util::POINT_SCREEN.y / 2);
    // The y axis points up, so this offset puts the red layer on the upper half.
    top->setPosition({0, Util::POINT_SCREEN.y / 2});
    battle->render(top.get());
    battle->end();
    showResult(battle->getTexture());
    tg::RefPtr<tg::RenderTexture> seen = tg::RenderTexture::create(int(Util::POINT_SCREEN.x), int(Util::POINT_SCREEN.y));
    seen->beginWithClear(0, 0, 0, 1);
    seen->render(tg::Director::getInstance()->getRunningScene());
    seen->end();
    // Only one frame has run, so the panels are still off to the right and x = 10 shows just the
    // picture and its shade. A picture drawn upside down would swap the two colours.
    const tg::Color4B high = seen->getPixel(10, int(Util::POINT_SCREEN.y) - 10);
    const tg::Color4B low = seen->getPixel(10, 10);
    EXPECT_GT(high.r, high.b);
    EXPECT_GT(low.b, low.r);
    EXPECT_LT(high.r, 200);  // under the shade
}

TEST_F(ResultTest, BothPanelsSlideInFromTheRightAndStopOnScreen) {
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet);
        bridge->tablet = tablet;
        if (tablet) {
            tg::Director::getInstance()->setDesignResolutionSize(640, 960, tg::ResolutionPolicy::FixedHeight);
            tg::Director::getInstance()->setFrameSize(1536, 2048);
            // Has to follow the resolution change, so that POINT_SCREEN and POINT_CENTER, which
            // the checks below use, match the tablet's size.
            Util::init();
        }
        KillBossScene* result = showResult();
        ASSERT_NE(result->getTitle(), nullptr);
        ASSERT_NE(result->getMainPanel(), nullptr);
        // Edges are compared in world space, because the title, the panel and the labels need not
        // share a parent.
        auto leftEdge = [](tg::Node* n) { return n->convertToWorldSpace({0, 0}).x; };
        auto rightEdge = [](tg::Node* n) { return n->convertToWorldSpace({n->getContentSize().width, 0}).x; };
        EXPECT_GE(leftEdge(result->getTitle()), Util::POINT_SCREEN.x);  // off the right edge at first
        EXPECT_GE(leftEdge(result->getMainPanel()), Util::POINT_SCREEN.x);
        runSeconds(0.6f);
        EXPECT_LT(leftEdge(result->getTitle()), Util::POINT_SCREEN.x);  // the title has come in ...
        EXPECT_GE(leftEdge(result->getMainPanel()), Util::POINT_SCREEN.x);  // ... the panel waits
        // 1.6 seconds in total, by which time both panels must be at rest.
        runSeconds(1.0f);
        for (tg::Node* panel : {result->getTitle(), result->getMainPanel()}) {
            EXPECT_GE(leftEdge(panel), 0);
            EXPECT_LE(rightEdge(panel), Util::POINT_SCREEN.x);
            const tg::Size size = panel->getContentSize();
            EXPECT_NEAR(panel->convertToWorldSpace({size.width / 2, size.height / 2}).x, Util::POINT_CENTER.x, 0.5f);
        }
        // Every row text stays inside the panel.
        for (const auto& child : result->getMainGroup()->getChildren()) {
            auto* label = dynamic_cast<tg::Label*>(child.get());
            if (!label) continue;
            EXPECT_GE(leftEdge(label), leftEdge(result->getMainPanel())) << label->getString();
            EXPECT_LE(rightEdge(label), rightEdge(result->getMainPanel())) << label->getString();
        }
        closeResult(result);
    }
}

TEST_F(ResultTest, TheCloseButtonLeavesAndStoresTheTotals) {
    SaveRecord& g = game();
    g.casualties = 77;
    g.cannonShots = 3;
    g.totalScore = 5000;
    g.score = 1000;
    KillBossScene* result = showResult();
    // The button has to be on screen before a real tap can reach it.
    runSeconds(2.0f);
    tap(result->getCloseButton());
    EXPECT_TRUE(baseIsRunning());
    EXPECT_EQ(DataManager::loadData(SaveKey::OLD_TOTAL_CASUALTIES_IN_THIS_BATTLE, ""), "77");
    // 5000 - 1000, in tenths as stored.
    EXPECT_EQ(DataManager::loadData(SaveKey::OLD_TOTAL_USED_COIN, ""), "4000");
    EXPECT_EQ(DataManager::loadData(SaveKey::OLD_TOTAL_CANNON_ATTACK_IN_THIS_BATTLE, ""), "3");
    // The first kill keeps the icon ads away (the assistant still speaks); the banner goes.
    EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "showWebViewIconAds"), 0);
    EXPECT_EQ(bridge->calls.back(), "hideAdfurikunbanner");
}

TEST_F(ResultTest, ShareSavesTheScreenAndHandsItToTheHostWithAnHttpsLink) {
    game().casualties = 4321;
    KillBossScene* result = showResult();
    runSeconds(2.0f);
    tap(result->getShareButton());
    frame();
    ASSERT_EQ(bridge->shares.size(), 1u);
    const ShareCall& s = bridge->shares[0];
    // rfind with position 0 can only match at the start, so this is a prefix check.
    EXPECT_EQ(s.link.rfind("https://", 0), 0u) << s.link;
    // The casualty count opens the text as plain digits, without the thousands separator used in
    // the rows.
    EXPECT_EQ(s.text.rfind("4321 ", 0), 0u) << s.text;
    EXPECT_EQ(std::filesystem::path(s.image).filename(), "captureScene.png");
    EXPECT_TRUE(std::filesystem::exists(s.image));
    const std::vector<std::string> tail(bridge->calls.end() - 3, bridge->calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"setGameShareInfo", "gettwitter", "PressShareHits"}));
    // The capture's hold is gone but the screen is still up: sharing alone does not close it.
    EXPECT_FALSE(battleModal.isHeld());
    EXPECT_FALSE(baseIsRunning());
    // The host reports the share done: the screen leaves and the battle owes the reward.
    bridge->shareCompleted = true;
    frame();
    frame();
    EXPECT_TRUE(baseIsRunning());
    // The screen only raises this flag; paying the reward is left to the battle.
    EXPECT_TRUE(battleEvents.shareReward);
}

// The result screen holds the battle's stack while its capture runs and lets go of its own
// hold only: one the battle still has stays. Leaving shows a phone's icon ads only while
// nothing holds the battle.
TEST_F(ResultTest, TheSharesHoldIsItsOwnAndLeavingShowsIconAdsOnlyOverAFreeBattle) {
    game().openedCategories = 3;  // past the first kill's assistant
    for (bool battleHeld : {false, true}) {
        SCOPED_TRACE(battleHeld ? "battle held" : "battle free");
        // A default ModalHold holds nothing. The real one lasts until the end of the pass, so it
        // is still there when the screen closes.
        ModalHold other = battleHeld ? battleModal.hold("next monster") : ModalHold();
        KillBossScene* result = showResult();
        result->saveScreenshot("shot.png");
        // The hold is taken at once, before a frame runs: 1 on a free battle, 2 on top of the
        // other hold.
        EXPECT_EQ(battleModal.depth(), battleHeld ? 2u : 1u);
        runFrames(2);
        EXPECT_EQ(battleModal.isHeld(), battleHeld);
        // Cleared so the count below covers only what leaving the screen calls.
        bridge->calls.clear();
        closeResult(result);
        EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "showWebViewIconAds"), battleHeld ? 0 : 1);
    }
}

TEST_F(ResultTest, ScreenshotNamesOtherThanPngOrJpgAreRefusedWithoutCoveringTheBattle) {
    KillBossScene* result = showResult();
    result->saveScreenshot("shot.bmp");
    result->saveScreenshot("shot");
    // As many frames as the accepted capture below gets, so an empty share list means refused and
    // not merely late.
    runFrames(2);
    EXPECT_FALSE(battleModal.isHeld());
    EXPECT_TRUE(bridge->shares.empty());
    EXPECT_TRUE(logs.contains("only PNG and JPEG"));
    // A refusal must not block a later capture with a valid name.
    result->saveScreenshot("shot.jpg");
    runFrames(2);
    ASSERT_EQ(bridge->shares.size(), 1u);
    EXPECT_EQ(std::filesystem::path(bridge->shares[0].image).filename(), "shot.jpg");
}

}  // namespace
}  // namespace flowtest
