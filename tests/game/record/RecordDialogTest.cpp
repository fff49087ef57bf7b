// The record dialog as the player meets it: opened and closed, its rows and portraits from
// the stored war, the encyclopedia's pages, the share request and the advertisement on
// every second opening.
#include "tests/game/record/RecordDialogFixture.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "engine/platform/Store.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace recordtest {
namespace {

// Show holds the battle at once; the close button shrinks the panel for half a second
// and only then hides the dialog and lets go.
// The pages are built at the first opening, not with the battle screen, and only then.
TEST_F(RecordDialogTest, OpeningSetsModalAndClosingClearsItOnceThePanelHasShrunk) {
    start();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(modal.isHeld());
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_EQ(dialog->getRoot()->getChildrenCount(), 0u) << "built before it was opened";
    EXPECT_EQ(nodes().panel, nullptr);

    dialog->show();
    const tg::Node* builtPanel = nodes().panel;
    ASSERT_NE(builtPanel, nullptr);
    EXPECT_TRUE(modal.isHeld());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isClosed());
    EXPECT_EQ(nodes().panel->getScale(), 0);
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(nodes().panel->getScale(), 1);

    tap(nodes().closeButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(modal.isHeld());
    dialog->cancelBtnCallback(nullptr);  // a second press while it shrinks changes nothing
    runSeconds(0.3f);
    EXPECT_TRUE(modal.isHeld());
    runSeconds(0.3f);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(modal.isHeld());
    EXPECT_TRUE(dialog->isClosed());

    // Opening again while nothing is left of the last close: fully grown, modal, the same
    // pages.
    open();
    EXPECT_EQ(nodes().panel, builtPanel);
    EXPECT_FLOAT_EQ(nodes().panel->getScale(), 1);
    EXPECT_TRUE(modal.isHeld());
    dialog->hide();
    EXPECT_FALSE(modal.isHeld());
}

// The battle screen may go while the panel still shrinks: the pending close goes with it.
TEST_F(RecordDialogTest, ADialogDestroyedWhileClosingLeavesNothingBehind) {
    start();
    open();
    tap(nodes().closeButton);
    dialog.reset();
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // the backdrop only
    for (int i = 0; i < 60; ++i) tg::Director::getInstance()->step(kFrame);
    EXPECT_FALSE(modal.isHeld());  // its hold went with it; nothing ran the dead dialog's close
}

// Closing the dialog, or hiding it when it is not on screen, leaves the hold another
// dialog has on the battle.
TEST_F(RecordDialogTest, ClosingLeavesTheHoldOfAnotherDialog) {
    start();
    ModalHold buildDialog = modal.hold("build dialog");
    dialog->hide();
    EXPECT_TRUE(modal.isHeld());
    EXPECT_TRUE(bridge->calls.empty());
    open();
    EXPECT_EQ(modal.depth(), 2u);
    dialog->hide();
    EXPECT_EQ(modal.holders(), std::vector<std::string>{"build dialog"});
}

class AdvertisementTest : public RecordDialogTest, public testing::WithParamInterface<bool> {};

// The first opening stores 1 and shows nothing, the second shows one, the third none...
// through the Japanese network in Japanese and the other one otherwise.
TEST_P(AdvertisementTest, EverySecondOpeningShowsAFullScreenAdvertisement) {
    const bool japanese = GetParam();
    if (japanese) useJapanese();
    start();
    const std::string ad = japanese ? "showNendInterstitial" : "showPlayHaven";
    const std::string other = japanese ? "showPlayHaven" : "showNendInterstitial";
    const int expectedAds[] = {0, 1, 1, 2, 2};
    for (int opening = 1; opening <= 5; ++opening) {
        SCOPED_TRACE(opening);
        open();
        EXPECT_EQ(DataManager::loadData(SaveKey::INTERSTITIAL_COUNT, 0), opening);
        EXPECT_EQ(bridge->count(ad), expectedAds[opening - 1]);
        tap(nodes().closeButton);
        runSeconds(0.6f);
    }
    EXPECT_EQ(bridge->count(other), 0);
}
INSTANTIATE_TEST_SUITE_P(Languages, AdvertisementTest, testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Japanese" : "English"; });

// The count survives restarts (it is stored), and its last value wraps instead of overflowing.
TEST_F(RecordDialogTest, TheOpeningCountGoesOnFromTheStoredValue) {
    struct Case {
        int stored;
        int next;
        bool ad;
    };
    start();
    for (const Case c : {Case{7, 8, true}, Case{8, 9, false}, Case{std::numeric_limits<int>::max(), 0, true}}) {
        SCOPED_TRACE(c.stored);
        DataManager::saveData(SaveKey::INTERSTITIAL_COUNT, c.stored);
        bridge->calls.clear();
        dialog->show();
        EXPECT_EQ(DataManager::loadData(SaveKey::INTERSTITIAL_COUNT, -1), c.next);
        EXPECT_EQ(bridge->count("showPlayHaven"), c.ad ? 1 : 0);
        dialog->hide();
    }
}

// The rows as the dialog shows them from the record and the stored counters, refreshed
// every frame while it is open.
TEST_F(RecordDialogTest, RowsShowTheStoredWarAndFollowItFrameByFrame) {
    SaveRecord& g = game();
    g.casualties = 1234567;
    g.totalScore = 98'765'432'10;
    g.score = 12'345'678'90;
    g.cannonShots = 42;
    g.firstStartTime = tg::clock::now() - 3723;
    DataManager::saveInt64(SaveKey::TOTAL_CANNON_ATTACK_ADD_COIN, 5'000'005);
    DataManager::saveInt64(SaveKey::TOTAL_BOSS_ATTACK_COURT, 17);
    DataManager::saveInt64(SaveKey::TOTAL_KILL_ENEMY_COURT, 9);
    DataManager::saveInt64(SaveKey::TOTAL_AUTO_DEFEMSE_MISSILES_COURT, 3);
    DataManager::saveData(SaveKey::SAVE_START_GAME_TIME, "2023/11/14   22:13");
    start();
    open();
    const char* expected[] = {"1,234,567", "987,654,321", "864,197,532", "42",  "500,000",
                              "17",        "12",          "01:02:03",    "2023/11/14   22:13"};
    for (int row = 0; row < record::kRowCount; ++row) {
        EXPECT_EQ(text(nodes().values[size_t(row)]), expected[row]) << row;
        EXPECT_EQ(text(nodes().captions[size_t(row)]), record::rowCaption(row, false)) << row;
    }

    // The monster attacks once more, a fireball is shot down, a second passes.
    DataManager::saveInt64(SaveKey::TOTAL_BOSS_ATTACK_COURT, 18);
    DataManager::saveInt64(SaveKey::TOTAL_KILL_ENEMY_COURT, 10);
    tg::clock::advance(1);
    frame();
    EXPECT_EQ(text(nodes().values[5]), "18");
    EXPECT_EQ(text(nodes().values[6]), "13");
    EXPECT_EQ(text(nodes().values[7]), "01:02:04");

    // The total saturates: points spent read 0.
    g.totalScore = std::numeric_limits<int64_t>::max();
    frame();
    EXPECT_EQ(text(nodes().values[1]), "922,337,203,685,477,580");
    EXPECT_EQ(text(nodes().values[2]), "0");
}

// While the dialog is open its frames read four stored counters, the start date and thirty
// portrait keys each, all from the store's memory: Linux counts no read system call for
// them, and a change made to the file by another connection is not seen.
TEST_F(RecordDialogTest, FramesWhileOpenReadNothingFromDisk) {
    auto readCalls = [] {
        std::ifstream io("/proc/self/io");
        std::string key;
        long long value = -1;
        while (io >> key >> value)
            if (key == "syscr:") return value;
        return -1LL;
    };
    if (readCalls() < 0) GTEST_SKIP() << "/proc/self/io is not available here";
    for (int level = 1; level <= 12; ++level) {
        DataManager::saveData(SaveKey::bossDeadDays(level), "2026/12/24");
        DataManager::saveData(SaveKey::bossDeadSecond(level), "21:00");
    }
    game().bossLevel = 13;
    start();
    open();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            tg::clock::advance(1);  // the battle-time row changes every frame
            dialog->update();
        }
    };
    // The font library reads a glyph's outline from its file the first time it is drawn:
    // let every digit appear once before counting.
    frames(600);
    // What one measurement costs by itself, then the same with 600 frames in between.
    const long long a = readCalls();
    const long long ownCost = readCalls() - a;
    const long long before = readCalls();
    frames(600);
    const long long after = readCalls();
    EXPECT_EQ(after - before, ownCost) << "read calls beyond the measurement's own";

    // A second connection changes the file behind the store's back: the dialog keeps
    // showing what the store holds in memory, so it never asked the file.
    DataManager::saveInt64(SaveKey::TOTAL_BOSS_ATTACK_COURT, 5);
    {
        tg::Store other;
        ASSERT_TRUE(other.open(dir.path()));
        ASSERT_TRUE(other.setStringForKey(SaveKey::TOTAL_BOSS_ATTACK_COURT, "999"));
    }
    frames(1);
    EXPECT_EQ(text(nodes().values[5]), "5");
    EXPECT_EQ(text(nodes().values[7]), "00:20:01");
}

// Previous and next through the real buttons: the first three kinds are readable, the
// others say "No Data" and show the locked picture; the pages wrap at both ends.
TEST_F(RecordDialogTest, PreviousAndNextTurnThroughTheKindsAndWrap) {
    game().openedCategories = 3;
    start();
    open();
    tap(nodes().toMonsterTab);
    ASSERT_FALSE(dialog->isRecordPageShown());
    auto expectPage = [&](int page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(dialog->getMonsterPage(), page);
        EXPECT_EQ(text(nodes().number), encyclopedia::registrationNumber(page));
        const bool unlocked = page <= 3;
        EXPECT_EQ(text(nodes().name), unlocked ? encyclopedia::entry(page).englishName : "No Data");
        EXPECT_EQ(nodes().name->getColor(), unlocked ? encyclopedia::kNameColour : encyclopedia::kNoDataColour);
        EXPECT_EQ(text(nodes().hitPoints),
                  unlocked ? encyclopedia::page(page, 3, false).hitPoints : std::string("No Data"));
        EXPECT_EQ(text(nodes().description[0]), unlocked ? encyclopedia::entry(page).english[0] : "");
        EXPECT_EQ(nodes().lockedPicture->isVisible(), !unlocked);
        for (int kind = 1; kind <= encyclopedia::kKinds; ++kind)
            EXPECT_EQ(nodes().pictures[size_t(kind - 1)]->isVisible(), unlocked && kind == page) << kind;
    };
    expectPage(1);
    tap(nodes().previousButton);
    expectPage(10);
    tap(nodes().nextButton);
    expectPage(1);
    for (int page = 2; page <= 10; ++page) {
        tap(nodes().nextButton);
        expectPage(page);
    }
    tap(nodes().nextButton);
    expectPage(1);

    // The page stays between openings and is refreshed for what was unlocked meanwhile.
    tap(nodes().previousButton);
    tap(nodes().previousButton);
    tap(nodes().previousButton);
    tap(nodes().previousButton);
    expectPage(7);
    dialog->hide();
    game().openedCategories = 7;
    open();
    EXPECT_FALSE(dialog->isRecordPageShown());
    EXPECT_EQ(dialog->getMonsterPage(), 7);
    EXPECT_EQ(text(nodes().name), "Vidoda Otoshi");
    tap(nodes().toRecordTab);
    EXPECT_TRUE(dialog->isRecordPageShown());
}

// With monster 15 waiting the portraits show levels 14 down to 5 with their kinds and
// dates; a portrait opens its kind's page. With monster 1 there is nothing to show.
TEST_F(RecordDialogTest, PortraitsShowTheLastTenVictoriesLatestFirst) {
    game().bossLevel = 15;
    game().openedCategories = 10;
    const int laterKinds[] = {1, 7, 3, 9};  // levels 11..14, drawn when they appeared
    for (int i = 0; i < 4; ++i) DataManager::saveData(SaveKey::indexed(SaveKey::MY_BOSS_TYPE, 11 + i), laterKinds[i]);
    for (int level = 1; level <= 14; ++level) {
        DataManager::saveData(SaveKey::bossDeadDays(level), "2026/12/" + std::to_string(10 + level));
        DataManager::saveData(SaveKey::bossDeadSecond(level), "08:" + std::to_string(10 + level));
    }
    start();
    open();
    for (int slot = 1; slot <= RecordDialog::kPortraits; ++slot) {
        SCOPED_TRACE(slot);
        const int level = 15 - slot;
        const RecordDialog::Portrait& p = nodes().portraits[size_t(slot - 1)];
        const int kind = level > 10 ? laterKinds[level - 11] : level;
        EXPECT_TRUE(p.button->isVisible());
        EXPECT_EQ(p.button->getTag(), kind);
        EXPECT_EQ(text(p.date), "2026/12/" + std::to_string(10 + level));
        EXPECT_EQ(text(p.time), "08:" + std::to_string(10 + level));
        EXPECT_TRUE(p.date->isVisible());
    }
    tap(nodes().portraits[0].button);  // level 14, kind 9
    EXPECT_FALSE(dialog->isRecordPageShown());
    EXPECT_EQ(dialog->getMonsterPage(), 9);
    EXPECT_EQ(text(nodes().name), "Golden Face Buddy");
    tap(nodes().toRecordTab);
    tap(nodes().portraits[9].button);  // level 5, kind 5
    EXPECT_EQ(dialog->getMonsterPage(), 5);
    tap(nodes().toRecordTab);
    tap(nodes().portraits[3].button);  // level 11, kind 1: the step from 0 lands on 1
    EXPECT_EQ(dialog->getMonsterPage(), 1);

    // The next kill: slot 1 now shows level 15 as soon as it is recorded.
    dialog->hide();
    game().bossLevel = 16;
    DataManager::saveData(SaveKey::indexed(SaveKey::MY_BOSS_TYPE, 15), 4);
    open();
    EXPECT_EQ(nodes().portraits[0].button->getTag(), 4);
    EXPECT_EQ(text(nodes().portraits[0].date), "");
    DataManager::saveData(SaveKey::bossDeadDays(15), "2026/12/25");
    frame();
    EXPECT_EQ(text(nodes().portraits[0].date), "2026/12/25");
    EXPECT_EQ(nodes().portraits[1].button->getTag(), 9);

    dialog->hide();
    game().bossLevel = 1;
    open();
    for (const RecordDialog::Portrait& p : nodes().portraits) {
        EXPECT_FALSE(p.button->isVisible());
        EXPECT_FALSE(p.date->isVisible());
        EXPECT_FALSE(p.time->isVisible());
    }
}

// The share button asks once per press: through the callback when the battle screen gave
// one, otherwise through the request the screen takes on its next frame.
TEST_F(RecordDialogTest, TheShareButtonAsksForOneScreenshotPerPress) {
    int asked = 0;
    start([&] { ++asked; });
    open();
    tap(nodes().shareButton);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(dialog->takeShareRequest());
    tap(nodes().shareButton);
    EXPECT_EQ(asked, 2);

    dialog.reset();
    start();
    open();
    EXPECT_FALSE(dialog->takeShareRequest());
    tap(nodes().shareButton);
    EXPECT_TRUE(dialog->takeShareRequest());
    EXPECT_FALSE(dialog->takeShareRequest());
}

// The host's web-view icons: hidden while the dialog is open; on a screen of 16:9 or taller
// the icon is allowed (gravity 1) on opening and forbidden on closing; phones get their
// icon ads back on closing, tablets do not.
TEST_F(RecordDialogTest, WebViewIconsFollowTheScreen) {
    struct Case {
        const char* name;
        float width, height;
        tg::ResolutionPolicy policy;
        bool tablet;
        std::vector<std::string> onShow, onHide;
    };
    const Case cases[] = {
        {"tall phone", 720, 1280, tg::ResolutionPolicy::FixedWidth, false,
         {"hideWebViewIconAds", "setWebViewGravity(1)", "showWebViewIcon", "showPlayHaven"},
         {"showWebViewIconAds", "hideWebViewIcon"}},
        {"3:2 phone", 640, 960, tg::ResolutionPolicy::FixedWidth, false, {"hideWebViewIconAds"},
         {"showWebViewIconAds"}},
        {"tablet", 1536, 2048, tg::ResolutionPolicy::FixedHeight, true, {"hideWebViewIconAds"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useScreen(c.width, c.height, c.policy);
        bridge->tablet = c.tablet;
        dialog.reset();
        start();
        DataManager::saveData(SaveKey::INTERSTITIAL_COUNT, 1);  // this opening shows an ad too
        bridge->calls.clear();
        dialog->show();
        std::vector<std::string> shown = bridge->calls;
        std::erase(shown, "showPlayHaven");
        std::vector<std::string> want = c.onShow;
        std::erase(want, "showPlayHaven");
        EXPECT_EQ(shown, want);
        EXPECT_EQ(bridge->count("showPlayHaven"), 1);
        bridge->calls.clear();
        dialog->hide();
        EXPECT_EQ(bridge->calls, c.onHide);
    }
}

}  // namespace
}  // namespace recordtest
