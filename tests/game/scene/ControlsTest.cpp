// The battle screen's controls through real taps and keys: the special-unit button and its
// one-second timer, the back key with and without a web view, the camera buttons and the
// sound button.
#include "tests/support/TitleSceneFixture.h"

#include <functional>

#include "engine/platform/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/core/Director.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/battle/LayerManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameLanguage.h"
#include "game/core/GameSettings.h"
#include "game/services/Services.h"
#include "game/ui/PopUpDialogForLayer.h"
#include "game/ui/RecordDialog.h"
#include "game/ui/WelcomeBackPanel.h"

namespace screentest {
namespace {

class ControlsTest : public TitleSceneTest {
protected:
    // Compares texture objects, not file names, so it relies on two sprites made from one file
    // sharing a texture. Both the normal and the selected picture must match, because a button
    // that swaps only one would flash the old picture when pressed.
    static bool shows(const tg::MenuItemImage* item, const char* file) {
        auto expected = tg::Sprite::create(file);
        for (const tg::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
            const auto* sprite = dynamic_cast<const tg::Sprite*>(image);
            // A missing picture, or one that is not a sprite, counts as a mismatch instead of
            // crashing the test.
            if (!sprite || !expected || sprite->getTexture() != expected->getTexture()) return false;
        }
        return true;
    }
    // Sends the press and the release, then runs one frame, so the result is the same whether the
    // screen reacts to the key going down or up.
    void releaseKey(tg::KeyCode key) {
        tg::EventDispatcher* d = tg::Director::getInstance()->getEventDispatcher();
        d->dispatchKey(key, true);
        d->dispatchKey(key, false);
        frame();
    }
    // Reads the saved value, not the running game's. The default of -1 keeps "never saved" apart
    // from a saved 0.
    static int storedCharges() { return DataManager::loadData(SaveKey::TOTAL_CAN_USE_UNIT, -1); }
};

TEST_F(ControlsTest, LastChargeCallsTheUnitThenTheButtonIsOff) {
    // The values are set before start() so that the screen is built from them.
    game().unitCharges = 1;
    game().unitRecoverTime = 1200;
    start();
    EXPECT_EQ(title->getUnitChargesLabel()->getString(), "1");
    EXPECT_TRUE(title->getUnitGlow()->isVisible());
    EXPECT_TRUE(shows(title->getUnitButton(), "UI/btn_super_hero.png"));
    tap(title->getUnitButton());
    EXPECT_EQ(logs.count("special unit called"), 1);
    EXPECT_EQ(game().unitCharges, 0);
    EXPECT_EQ(storedCharges(), 0);
    EXPECT_EQ(title->getUnitChargesLabel()->getString(), "0");
    EXPECT_FALSE(title->getUnitGlow()->isVisible());
    EXPECT_TRUE(shows(title->getUnitButton(), "UI/btn_super_hero_off.png"));
    // The second tap finds no charge left: the call must not be logged again and the count must
    // not drop below zero.
    tap(title->getUnitButton());
    EXPECT_EQ(logs.count("special unit called"), 1);
    EXPECT_EQ(game().unitCharges, 0);
}

TEST_F(ControlsTest, UnitButtonIgnoredWhileADialogIsOpenOrTheCannonIsBusy) {
    game().unitCharges = 3;
    start();
    for (bool held : {true, false}) {
        ModalHold dialogHold = held ? modal().hold("a dialog") : ModalHold();
        battle().cannonBusy = !held;
        title->spUnitBtnCallBack(nullptr);
    }
    battle().cannonBusy = false;
    EXPECT_EQ(game().unitCharges, 3);
    title->spUnitBtnCallBack(nullptr);
    EXPECT_EQ(game().unitCharges, 2);
    EXPECT_TRUE(title->getUnitGlow()->isVisible());
    EXPECT_TRUE(shows(title->getUnitButton(), "UI/btn_super_hero.png"));
}

// With 19 charges and one second left the next tick shows 00:00, adds the 20th charge and
// hides the frame; the countdown stands still from then on.
TEST_F(ControlsTest, UnitTimerStopsAtTwentyCharges) {
    game().unitCharges = 19;
    game().unitRecoverTime = 1;
    start();
    EXPECT_TRUE(title->getUnitRechargeFrame()->isVisible());
    EXPECT_EQ(title->getUnitCountdownLabel()->getString(), "00:01");
    runSeconds(1.0f);
    EXPECT_EQ(title->getUnitCountdownLabel()->getString(), "00:00");
    EXPECT_EQ(game().unitCharges, 20);
    EXPECT_EQ(storedCharges(), 20);
    // The new hour is saved together with the charge, so a restart does not find the old second
    // and grant another charge.
    EXPECT_EQ(DataManager::loadData(SaveKey::UNIT_RECOVER_TIME, -1), 3600);
    EXPECT_EQ(title->getUnitChargesLabel()->getString(), "20");
    EXPECT_FALSE(title->getUnitRechargeFrame()->isVisible());
    EXPECT_FALSE(title->getUnitCountdownLabel()->isVisible());
    runSeconds(10);
    EXPECT_EQ(game().unitCharges, 20);
    EXPECT_EQ(game().unitRecoverTime, 3600);
    // A charge used: the countdown runs again from where it stood.
    tap(title->getUnitButton());
    runSeconds(1.0f);
    EXPECT_EQ(game().unitCharges, 19);
    EXPECT_TRUE(title->getUnitRechargeFrame()->isVisible());
    // The tick after the tap counts 3600 down to 3599, which reads 59:59. At 20 charges it would
    // have left the countdown alone.
    EXPECT_EQ(title->getUnitCountdownLabel()->getString(), "59:59");
}

// The charges a time away brings back show on the button at once (with none left before
// leaving, the button stayed off and read 0 until a charge came by the timer).
TEST_F(ControlsTest, ChargesBroughtBackByATimeAwayShowOnTheButton) {
    game().unitCharges = 0;
    game().unitRecoverTime = 100;
    setTutorialStatus(TutorialStatus::Finished);
    DataManager::saveData(SaveKey::LOCAL_TIME_BY_PHONE, std::to_string(tg::clock::now()));
    DataManager::saveData(SaveKey::MY_SAVED_TIME_GAME_FLAG, false);
    game().awayCredited = false;
    tg::clock::advance(2 * 3600);
    start();
    ASSERT_TRUE(game().awayCredited);
    EXPECT_EQ(game().unitCharges, 2);
    EXPECT_EQ(title->getUnitChargesLabel()->getString(), "2");
    EXPECT_TRUE(title->getUnitGlow()->isVisible());
    EXPECT_TRUE(shows(title->getUnitButton(), "UI/btn_super_hero.png"));
}

TEST_F(ControlsTest, BackKeyClosesAnOpenWebViewFirst) {
    start();
    bridge->webViewOpen = true;
    releaseKey(tg::KeyCode::Back);
    EXPECT_EQ(bridge->webViewsHidden, 1);
    EXPECT_EQ(bridge->exitDialogs, 0);
    // The test does not clear the open flag itself: the first press has to close the web view, or
    // this one would hide it again instead of asking to exit.
    releaseKey(tg::KeyCode::Back);
    EXPECT_EQ(bridge->webViewsHidden, 1);
    EXPECT_EQ(bridge->exitDialogs, 1);
    releaseKey(tg::KeyCode::Up);  // other keys do nothing
    EXPECT_EQ(bridge->exitDialogs, 1);
    EXPECT_FLOAT_EQ(camera().GetOffsetY(), 0);
}

TEST_F(ControlsTest, CameraButtonsMoveTheViewAndShowWhereTheyLead) {
    setOpenedCategories(3);
    start();
    EXPECT_FALSE(title->getBottomButton()->isVisible());
    ASSERT_TRUE(title->getTopButton()->isVisible());
    tap(title->getTopButton());
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(camera().GetOffsetY(), camera().GetMinOffsetY());
    EXPECT_TRUE(title->getBottomButton()->isVisible());
    EXPECT_FALSE(title->getTopButton()->isVisible());
    tap(title->getBottomButton());
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(camera().GetOffsetY(), 0);
    // The focus button, with no fireball in flight, goes to the top.
    battle().warningActive = true;
    frame();
    tap(title->getFocusButton());
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(camera().GetOffsetY(), camera().GetMinOffsetY());
}

// At the home view TO MONSTER covers none of the bands' add and upgrade buttons on a 2:1 phone
// and on a tablet (at 64 high it covered their corners on a tablet). On a 16:9 phone it still
// covers half of the second band's first icon: no place under the head-up display clears that
// row and the texts that pass under it as the field scrolls.
TEST_F(ControlsTest, ToMonsterCoversNoBandButtonAtTheHomeView) {
    struct Screen {
        const char* name;
        float width, height;
        tg::ResolutionPolicy policy;
        bool tablet;
    };
    const auto worldBox = [](const tg::Node* n) {
        const tg::Size s = n->getContentSize();
        const tg::Vec2 a = n->convertToWorldSpace({0, 0}), b = n->convertToWorldSpace({s.width, s.height});
        return tg::Rect{a, tg::Size{b.x - a.x, b.y - a.y}};
    };
    for (const Screen& s : {Screen{"phone 2:1", 720, 1440, tg::ResolutionPolicy::FixedWidth, false},
                            Screen{"tablet", 1536, 2048, tg::ResolutionPolicy::FixedHeight, true}}) {
        SCOPED_TRACE(s.name);
        bridge->tablet = s.tablet;
        tg::Director::getInstance()->setDesignResolutionSize(640, 960, s.policy);
        tg::Director::getInstance()->setFrameSize(s.width, s.height);
        Util::init();
        setOpenedCategories(3);
        for (int category = 1; category <= 3; ++category) setBases(category, 1);
        start();
        ASSERT_FLOAT_EQ(camera().GetOffsetY(), 0);
        ASSERT_TRUE(title->getTopButton()->isVisible());
        const tg::Rect top = worldBox(title->getTopButton());
        for (int category = 1; category <= 3; ++category) {
            const ForwardBaseLayer* band = manager().getForwardBase(category);
            ASSERT_NE(band, nullptr) << category;
            EXPECT_FALSE(top.intersectsRect(worldBox(band->getAddButton()))) << "band " << category << " add";
            for (int k = 0; k < 3; ++k)
                EXPECT_FALSE(top.intersectsRect(worldBox(band->getUpgradeButton(k)))) << "band " << category << " upgrade " << k;
        }
        scene.reset();
    }
}

TEST_F(ControlsTest, ButtonsTakeNoTapWhileADialogIsOpen) {
    start();
    ModalHold dialogHold = modal().hold("a dialog");
    frame();
    EXPECT_FALSE(title->getButtonMenu()->isEnabled());
    tap(title->getTopButton());
    runSeconds(0.6f);
    EXPECT_FLOAT_EQ(camera().GetOffsetY(), 0);
    dialogHold.release();
    frame();
    EXPECT_TRUE(title->getButtonMenu()->isEnabled());
}

// Two of the screen's dialogs open one over the other (the host or a timer can open one
// whatever covers the field): closing the one on top leaves the field covered by the other,
// whichever pair and whichever order they close in. Its buttons, scrolling and bands come
// back only when the last one has gone.
TEST_F(ControlsTest, ClosingOneDialogLeavesTheFieldCoveredByAnother) {
    struct Part {
        const char* name;
        std::function<void()> open, close;
    };
    const std::vector<Part> parts = {
        {"build dialog", [this] { dialog().show(DialogRequest{.category = 0}); }, [this] { dialog().hide(); }},
        {"record dialog", [this] { title->showRecordDialog(); },
         [this] { title->getRecordDialog()->hide(); }},
        {"welcome back", [this] { title->getWelcomeBackPanel()->show({3600, 10, 0, 0, 0}); },
         [this] { title->getWelcomeBackPanel()->hide(); }},
    };
    start();
    for (const Part& under : parts)
        for (const Part& over : parts) {
            if (&under == &over) continue;
            SCOPED_TRACE(std::string(over.name) + " over " + under.name);
            under.open();
            over.open();
            frame();
            over.close();
            runSeconds(0.6f);
            EXPECT_FALSE(title->getButtonMenu()->isEnabled());
            EXPECT_FALSE(camera().getScrollView()->isTouchEnabled());
            EXPECT_EQ(modal().holders(), std::vector<std::string>{under.name});
            under.close();
            frame();
            EXPECT_TRUE(title->getButtonMenu()->isEnabled());
            EXPECT_TRUE(camera().getScrollView()->isTouchEnabled());
        }
}

// The play-record button opens the record dialog over the field; its close button gives
// the field back. A press while another dialog is open does nothing.
TEST_F(ControlsTest, RecordButtonOpensTheRecordDialogOverTheField) {
    start();
    RecordDialog& record = *title->getRecordDialog();
    ModalHold dialogHold = modal().hold("another dialog");
    title->recordBtnCallback(nullptr);
    EXPECT_FALSE(record.isVisible());
    dialogHold.release();
    frame();
    tap(title->getRecordButton());
    runSeconds(RecordDialog::kOpenSeconds + 0.1f);
    EXPECT_TRUE(record.isVisible());
    EXPECT_TRUE(modal().isHeld());
    EXPECT_FALSE(title->getButtonMenu()->isEnabled());
    tap(record.nodes().closeButton);
    runSeconds(1.0f);
    EXPECT_FALSE(record.isVisible());
    EXPECT_FALSE(modal().isHeld());
    EXPECT_TRUE(title->getButtonMenu()->isEnabled());
}

TEST_F(ControlsTest, SoundButtonSwitchesTheSettingAndItsPictures) {
    start();
    auto normalTexture = [this] {
        return dynamic_cast<tg::Sprite*>(title->getSoundButton()->getNormalImage())->getTexture();
    };
    ASSERT_TRUE(AudioManager::loadSoundSettings());
    tap(title->getSoundButton());
    EXPECT_FALSE(AudioManager::loadSoundSettings());
    EXPECT_EQ(normalTexture(), tg::Sprite::create("UI/btn_sound_off.png")->getTexture());
    tap(title->getSoundButton());
    EXPECT_TRUE(AudioManager::loadSoundSettings());
    EXPECT_FALSE(battle().events.musicRestart);  // asked for, and done by the frame
    EXPECT_EQ(normalTexture(), tg::Sprite::create("UI/btn_sound_on.png")->getTexture());
}

TEST_F(ControlsTest, MoreGamesOpensTheNetworkOfTheLanguage) {
    struct Case {
        int language;
        const char* call;
    };
    for (const Case c : {Case{GameLanguage::kEnglish, "showPlayHaven(ruduvizuzaveverodar)"},
                         Case{GameLanguage::kJapanese, "showGameFeat"}}) {
        SCOPED_TRACE(c.call);
        // Each language needs a fresh screen. The framework has already run SetUp once and will
        // run TearDown at the end, so this order keeps the pairs balanced.
        TearDown();
        SetUp();
        // Set after SetUp and before start(), so the screen is built with the chosen language.
        GameLanguage::setCode(c.language);
        start();
        tap(title->getMoreGamesButton());
        // Comparing the whole list also proves that one tap makes one call and that the other
        // network is not opened.
        EXPECT_EQ(bridge->moreGames, std::vector<std::string>{c.call});
    }
}

// The full-screen ad between monsters and the more-games button are two placements, each
// with its own default; setting one leaves the other's.
TEST_F(ControlsTest, TheFullScreenAdAndMoreGamesUseTheirOwnPlacements) {
    struct Case {
        const char* name;
        const char* adSetting;    // nullptr: left unset
        const char* moreSetting;
        std::vector<std::string> calls;  // the ad, then the button
    };
    const Case cases[] = {
        {"unset", nullptr, nullptr, {"showPlayHaven(terraguardads)", "showPlayHaven(ruduvizuzaveverodar)"}},
        {"the ad's set", "ad-x", nullptr, {"showPlayHaven(ad-x)", "showPlayHaven(ruduvizuzaveverodar)"}},
        {"both set", "ad-x", "more-y", {"showPlayHaven(ad-x)", "showPlayHaven(more-y)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GameSettings settings;
        if (c.adSetting) settings.interstitialPlacement = c.adSetting;
        if (c.moreSetting) settings.moreGamesPlacement = c.moreSetting;
        GameSettings::install(settings);
        start();
        services().showNendInterstitial();
        tap(title->getMoreGamesButton());
        EXPECT_EQ(bridge->moreGames, c.calls);
    }
    GameSettings::install({});
}

}  // namespace
}  // namespace screentest
