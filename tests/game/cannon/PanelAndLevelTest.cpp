// The mother-base panel and levels: texts in both languages, the level table with
// "LEVEL MAX", restoring the stored level, the buttons, the slide, the touch switch by
// tutorial status, exits and sizes.
#include "tests/game/cannon/CannonTestSupport.h"

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/services/CommonFunction.h"
#include "game/ui/ScrollMenu.h"

namespace cannontest {
namespace {

// The panel's label showing `text`, or null.
tg::Label* labelWithText(tg::Node* panel, const std::string& text) {
    // Only direct children are searched and the whole text must match, so "3" does not find "/10"
    // or a longer line. The first match wins, and the pointer is borrowed from the panel: it must
    // not be used once the layer is gone.
    for (const auto& child : panel->getChildren())
        if (auto* label = dynamic_cast<tg::Label*>(child.get()); label && label->getString() == text) return label;
    return nullptr;
}

// Looks each expected text up on a freshly built panel, once per language, then checks its size
// and colour. The attack line is the same in both languages; the Japanese description is set
// smaller, at 20 instead of 26.
TEST_F(CannonTest, PanelTextsSizesAndColoursInBothLanguages) {
    struct Row {
        const char* text;
        float size;
        tg::Color3B colour;
    };
    const tg::Color3B bright{210, 248, 255}, pale{119, 166, 208}, stock{150, 43, 11};
    struct Case {
        int language;
        std::vector<Row> rows;
        // Distance down from the panel's centre line at y 350: 40 puts the English level label at
        // 310, 45 puts the Japanese one at 305.
        float levelLabelBelowPanelCentre;
        // Distance down from the console's top edge, which lies at 350 + 380 / 2 = 540: 26 gives y
        // 514 in English, 30 gives 510 in Japanese.
        float attackBelowPanelTop;
    };
    const Case cases[] = {
        {GameLanguage::kEnglish,
         {{"MOTHER BASE LV.1", 26, bright},
          {"ATTACK POWER: 50", 26, bright},
          {"AUTO DEFENSE MISSILES", 20, bright},
          {"Automatically counter the attack from", 26, pale},
          {"the monster.", 26, pale},
          {"/10", 26, stock},
          {"3", 40, stock}},
         40, 26},
        {GameLanguage::kJapanese,
         {{"マザーベース LV.1", 26, bright},
          {"ATTACK POWER: 50", 26, bright},
          {"自動防衛ミサイル", 20, bright},
          {"モンスターからの攻撃を自動的に迎撃し、", 20, pale},
          {"各施設への被害を防ぎます。", 20, pale},
          {"/10", 26, stock},
          {"3", 40, stock}},
         45, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the build, because the row "3" is looked up straight afterwards, with no
        // frame run in between.
        game().defenseLevel = 3;
        MainLayer& m = build(c.language);
        tg::Node* panel = m.getPanelNode();
        for (const Row& r : c.rows) {
            tg::Label* label = labelWithText(panel, r.text);
            // Must stop the test on null, since the next two lines read through the pointer.
            ASSERT_NE(label, nullptr) << r.text;
            EXPECT_FLOAT_EQ(label->getFontSize(), r.size) << r.text;
            EXPECT_EQ(label->getColor(), r.colour) << r.text;
        }
        // Level and attack labels line up on the left, the title and description under them.
        const tg::Vec2 level = m.getLevelLabel()->getPosition();
        EXPECT_FLOAT_EQ(level.y, 350 - c.levelLabelBelowPanelCentre);
        EXPECT_FLOAT_EQ(m.getAttackLabel()->getPositionX(), level.x);
        // The console's rows (its top 380) are centred on the panel's place.
        EXPECT_FLOAT_EQ(m.getAttackLabel()->getPositionY(), 350 + 380 / 2 - c.attackBelowPanelTop);
        EXPECT_EQ(m.getLevelLabel()->getAnchorPoint(), tg::Vec2(0, 0.5f));
        // The missile stock follows the record every frame.
        game().defenseLevel = 4;
        // The record was changed behind the layer's back; one frame is all it gets to bring the
        // label up to date.
        step();
        EXPECT_EQ(m.getMissileLabel()->getString(), "4");
        // Ends this language's layer so that the next pass builds from nothing. The references and
        // pointers taken from it above are dead from here on.
        mother.reset();
    }
}

// The missile description is wider than the plate at its own size and stands level with the
// count: it must end up on the plate, clear of the add button, the count, "/10" and the
// level-up button, in both languages, with the count at its widest; each of its lines on one
// line, drawn little smaller (wrapped, a word was left alone on a line).
TEST_F(CannonTest, MissileDescriptionStaysOnThePlateClearOfTheButtonsAndCount) {
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {GameLanguage::kEnglish, {"Automatically counter the attack from", "the monster."}},
        {GameLanguage::kJapanese, {"モンスターからの攻撃を自動的に迎撃し、", "各施設への被害を防ぎます。"}},
    };
    for (const auto& [language, lines] : cases) {
        SCOPED_TRACE(language);
        // Ten is the largest stock and the only one with two digits, so the count's box is at its
        // widest.
        game().defenseLevel = 10;
        MainLayer& m = build(language);
        tg::Node* panel = m.getPanelNode();
        const tg::Size plateSize = tg::Sprite::create("UI/menu_mother_base.png")->getContentSize();
        // The plate's rectangle worked out from its centre x, width + 100, and its top edge, 540.
        // A picture 600 wide would reach from 400 to 1000; its bottom lies its own height below
        // 540.
        const tg::Rect plate{{plateSize.width + 100 - plateSize.width / 2, 350 + 380 / 2 - plateSize.height}, plateSize};
        tg::Label* outOf = labelWithText(panel, "/10");
        ASSERT_NE(outOf, nullptr);
        // Boxes are taken once, after the build, and carry a name so that a failed overlap check
        // says which neighbour was hit.
        const std::vector<std::pair<const char*, tg::Rect>> others = {
            {"add button", m.getAddMissileButton()->getBoundingBox()},
            {"level-up button", m.getLevelUpButton()->getBoundingBox()},
            {"count", m.getMissileLabel()->getBoundingBox()},
            {"/10", outOf->getBoundingBox()},
        };
        for (const std::string& text : lines) {
            tg::Label* label = labelWithText(panel, text);
            ASSERT_NE(label, nullptr) << text;
            const tg::Rect r = label->getBoundingBox();
            EXPECT_GE(r.minX(), plate.minX()) << text;
            EXPECT_LE(r.maxX(), plate.maxX()) << text;
            EXPECT_GE(r.minY(), plate.minY()) << text;
            // An empty box would overlap nothing and pass the checks below without proving
            // anything.
            EXPECT_GT(r.size.height, 0) << text;
            // The text may be shrunk to fit, but by no more than a fifth: the English 26 may come
            // down to 20.8 in effect.
            EXPECT_GE(label->getScale(), 0.8f) << text << ": too small to read";
            EXPECT_EQ(label->laidOutLines().size(), 1u) << text;
            for (const auto& [what, other] : others) EXPECT_FALSE(r.intersectsRect(other)) << text << " / " << what;
        }
        mother.reset();
    }
}

// Walks one layer up through the four levels without rebuilding it, so each ChangeCannon call must
// replace what the level before it left. The order matters for the "LEVEL MAX" label, which is
// expected to show at level 4 only.
TEST_F(CannonTest, LevelsSetAttackPicturesAndLevelMax) {
    struct Case {
        int level;
        // Kept apart from the text below because neither follows from the other: 1 goes with 50,
        // 500 with 5,000, and 33333 with 500,000, so there is no common factor.
        int64_t attackPerSecond;
        const char* attackText;
        // Extra height of the base picture over the usual place; only level 3 stands 20 higher.
        float baseLift;
    };
    const Case cases[] = {
        {1, 1, "ATTACK POWER: 50", 0},
        {2, 500, "ATTACK POWER: 5,000", 0},
        {3, 33333, "ATTACK POWER: 500,000", 20},
        {4, 2500000, "ATTACK POWER: 50,000,000", 0},
    };
    MainLayer& m = build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        m.ChangeCannon(c.level);
        EXPECT_EQ(m.getCannonType(), c.level);
        // The level must reach the store within the call itself; no frame is run before this
        // check.
        EXPECT_EQ(tg::Store::getInstance().getIntegerForKey(SaveKey::DATA_SAVE_USER_CANNON_TYPE), c.level);
        EXPECT_EQ(m.getAttackBySecond(), c.attackPerSecond);
        EXPECT_EQ(m.getAttackLabel()->getString(), c.attackText);
        EXPECT_EQ(m.getLevelLabel()->getString(), "MOTHER BASE LV." + std::to_string(c.level));
        // Read again for each level, as the picture may have another size. With a height of 200
        // the centre is expected at 200 / 2 + 120 = 220, which puts the bottom edge at 120, or at
        // 140 for level 3.
        const float h = m.getBaseSprite()->getContentSize().height;
        EXPECT_FLOAT_EQ(m.getBaseSprite()->getPositionY(), h / 2 + 120 + c.baseLift);
        EXPECT_FLOAT_EQ(m.GetCannonSizeH(), h - 10);
        EXPECT_FLOAT_EQ(m.GetCannonSizeW(), m.getBaseSprite()->getContentSize().width);
        // The charge frame stands on the picture.
        EXPECT_FALSE(m.getChargeFrame()->isVisible());
        // At the top there is nothing left to buy, so the level-up button and the outline of the
        // next base disappear and the label takes over.
        const bool top = c.level == 4;
        EXPECT_EQ(m.getLevelUpButton()->isVisible(), !top);
        EXPECT_EQ(m.getNextOutline()->isVisible(), !top);
        // The label may still be null below the top level, so it is tested before it is asked
        // whether it is visible.
        EXPECT_EQ(m.getLevelMaxLabel() != nullptr && m.getLevelMaxLabel()->isVisible(), top);
    }
    // The loop ended at level 4 and so the label exists; these reads would not be possible after a
    // lower level.
    EXPECT_EQ(m.getLevelMaxLabel()->getString(), "LEVEL MAX");
    EXPECT_FLOAT_EQ(m.getLevelMaxLabel()->getFontSize(), 60);
    EXPECT_EQ(m.getLevelMaxLabel()->getColor(), tg::Color3B(210, 248, 255));
    // Twice at the top still shows one label.
    m.ChangeCannon(4);
    // Counted among the panel's children and not through the getter, which can return one label
    // even if a second had been added.
    int maxLabels = 0;
    for (const auto& child : m.getPanelNode()->getChildren())
        if (auto* l = dynamic_cast<tg::Label*>(child.get()); l && l->getString() == "LEVEL MAX") ++maxLabels;
    EXPECT_EQ(maxLabels, 1);
}

// A stored level outside 1 to 4 is pulled to the nearer end, so 0 and -2 become 1 and 9 becomes 4.
// The corrected value must also be written back, and an error logged only when something was
// corrected.
TEST_F(CannonTest, TheStoredLevelIsRestoredAndABadOneIsClampedWithAnError) {
    struct Case {
        int stored;
        int level;
        bool logged;
    };
    const Case cases[] = {{3, 3, false}, {4, 4, false}, {0, 1, true}, {9, 4, true}, {-2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Has to come before the build, which is when the layer reads its level.
        DataManager::saveData(SaveKey::DATA_SAVE_USER_CANNON_TYPE, c.stored);
        // Without this, the message from one bad level would still be found in the next case and
        // hide a missing one.
        logs.clear();
        MainLayer& m = build();
        EXPECT_EQ(m.getCannonType(), c.level);
        EXPECT_EQ(tg::Store::getInstance().getIntegerForKey(SaveKey::DATA_SAVE_USER_CANNON_TYPE), c.level);
        EXPECT_EQ(logs.contains("outside 1..4"), c.logged);
        mother.reset();
    }
}

TEST_F(CannonTest, PanelButtonsAskForTheDialogUnlessOneIsOpen) {
    MainLayer& m = build();
    // The hold lasts until the release further down. While it does, all three callbacks must leave
    // no request and the panel where it is.
    ModalHold dialog = modal.hold("a dialog");
    m.AutoDefenseBtnCallback();
    m.UpgradeBtnCallback();
    m.EnableMenubtnCallback();
    EXPECT_FALSE(battle.events.take().dialog);
    EXPECT_FALSE(m.isPanelCollapsed());

    dialog.release();
    m.UpgradeBtnCallback();
    std::optional<DialogRequest> asked = battle.events.take().dialog;
    ASSERT_TRUE(asked);
    // Level-up and missiles both belong to category 0, the mother base; only the missiles flag
    // tells the two requests apart.
    EXPECT_EQ(asked->category, 0);
    EXPECT_FALSE(asked->missiles);
    m.AutoDefenseBtnCallback();
    asked = battle.events.take().dialog;
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->category, 0);
    EXPECT_TRUE(asked->missiles);
    // Missiles, then the level-up in the same frame: the level-up is asked for, not missiles.
    m.AutoDefenseBtnCallback();
    // The pending request is a single optional and the category is 0 both times, so the later call
    // has to reset the missiles flag as well.
    m.UpgradeBtnCallback();
    asked = battle.events.take().dialog;
    ASSERT_TRUE(asked);
    EXPECT_FALSE(asked->missiles);
}

// Follows one full slide out and back with real touches. The state flags change with the press,
// while position, rotation and the button's own state settle only when the slide has ended.
TEST_F(CannonTest, ThePanelSlidesOutAndBack) {
    MainLayer& m = build();
    const tg::Vec2 toggleAt = m.getToggleButton()->getPosition();
    EXPECT_EQ(toggleAt, tg::Vec2(Util::POINT_CENTER.x + 280, 350));

    // Sends a touch down and up at one point through the dispatcher, so hit testing and the
    // enabled flags take part. Calling the callback directly would pass over both.
    auto press = [&](tg::Vec2 at) {
        director()->getEventDispatcher()->dispatchTouchBegan(0, at);
        director()->getEventDispatcher()->dispatchTouchEnded(0, at);
    };
    press(toggleAt);
    EXPECT_TRUE(battle.motherBasePanelHidden);
    EXPECT_TRUE(m.isPanelCollapsed());
    // Both are switched off for the slide, so neither a second toggle nor a tap on the cannon can
    // start in the middle of it.
    EXPECT_FALSE(m.getToggleButton()->isEnabled());
    EXPECT_FALSE(m.getCannonMenu()->isEnabled());
    // Ten frames leave the panel part of the way out, where the next press must not turn it round.
    step(10);
    press(m.getToggleButton()->getPosition());  // ignored while it slides
    EXPECT_TRUE(m.isPanelCollapsed());
    run(0.41f);
    EXPECT_EQ(m.getPanelNode()->getPosition(), tg::Vec2(-930, 0));
    EXPECT_TRUE(m.getToggleButton()->isEnabled());
    EXPECT_FLOAT_EQ(m.getToggleButton()->getRotation(), 45);
    // The button does not leave with the panel: it rises by 205, from y 350 to 555, and stays on
    // screen to bring the panel back.
    EXPECT_EQ(m.getToggleButton()->getPosition(), toggleAt + tg::Vec2(0, 205));

    // Uses the button's present place, as the point pressed at the start is now 205 below it.
    press(m.getToggleButton()->getPosition());
    EXPECT_FALSE(battle.motherBasePanelHidden);
    // On the way back the cannon can be tapped at once, before the panel has arrived.
    EXPECT_TRUE(m.getCannonMenu()->isEnabled());
    // A look at the middle of the slide: after 0.25 s the panel must be strictly between its two
    // ends. With the 0.26 s run below, the whole way back has to fit into 0.51 s.
    run(0.25f);
    EXPECT_GT(m.getPanelNode()->getPositionX(), -930);
    EXPECT_LT(m.getPanelNode()->getPositionX(), 0);
    run(0.26f);
    EXPECT_EQ(m.getPanelNode()->getPosition(), tg::Vec2(0, 0));
    EXPECT_FLOAT_EQ(m.getToggleButton()->getRotation(), 0);
    EXPECT_EQ(m.getToggleButton()->getPosition(), toggleAt);
    EXPECT_FALSE(m.isPanelCollapsed());
}

// Runs setTouchEnable over tutorial statuses on one layer. ChargeCannon keeps the cannon on even
// when touch is switched off, while BuildFirstBase and Repair keep both menus off even when it is
// switched on.
TEST_F(CannonTest, TouchSwitchFollowsTheTutorialStatus) {
    struct Case {
        TutorialStatus status;
        bool on;
        bool cannonOpen;
        bool cannonMenu;
        bool toggleMenu;
    };
    using enum TutorialStatus;
    const Case cases[] = {
        {ChargeCannon, false, false, true, false},   {ChargeCannon, true, false, true, false},
        {BuildFirstBase, true, false, false, false}, {Repair, true, false, false, false},
        {Welcome, true, false, true, true},          {Welcome, false, false, false, false},
        {Finished, true, false, true, true},         {FirstKill, false, false, false, false},
        {Finished, true, true, true, false},  // while the cannon is out, the panel button stays as it was
    };
    MainLayer& m = build();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << toInt(c.status) << " on " << c.on << " open " << c.cannonOpen);
        if (c.cannonOpen) {
            // The case before may have left the cannon menu off, and then the taps that open the
            // cannon would not land.
            m.getCannonMenu()->setEnabled(true);
            taps(20);
            ASSERT_NE(m.getCannonState(), MainLayer::kIdle);
        }
        DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, toInt(c.status));
        // Starts from the opposite of what is expected, so the check passes only if the call
        // really set the menu.
        m.getCannonMenu()->setEnabled(!c.cannonMenu);
        // Always starts off. An expected true therefore proves that the call switched it on; in
        // the last row, with the cannon out, false means that it was left alone.
        m.getToggleMenu()->setEnabled(false);
        m.setTouchEnable(c.on);
        EXPECT_EQ(m.getCannonMenu()->isEnabled(), c.cannonMenu);
        EXPECT_EQ(m.getToggleMenu()->isEnabled(), c.toggleMenu);
    }
}

// The exits run from left to right and lie lower towards the middle. The inner pair is not quite
// symmetrical, 55 to the left but 45 to the right, so one side cannot be mirrored from the other.
TEST_F(CannonTest, SixExitsAroundTheCentre) {
    MainLayer& m = build();
    const float cx = Util::POINT_CENTER.x;
    const tg::Vec2 expected[] = {{cx - 225, 400}, {cx - 135, 350}, {cx - 55, 300},
                                 {cx + 45, 300},  {cx + 135, 350}, {cx + 225, 400}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.GetAIVec2(i), expected[i]) << i;
    // An index off either end gives the nearest exit: -1 the first, 6 the last.
    EXPECT_EQ(m.GetAIVec2(-1), expected[0]);
    EXPECT_EQ(m.GetAIVec2(6), expected[5]);
}

// Builds the layer by hand, since the order of the init calls is the point. The two refused calls,
// with band 1 and with a null parent, must leave the object able to be built by the third; the
// fourth then finds it already built.
TEST_F(CannonTest, InitRefusesASecondBuildAndAnotherBand) {
    MainLayer first(modal, battle);
    EXPECT_FALSE(first.init(layer.get(), 1));
    EXPECT_FALSE(first.init(nullptr, 0));
    EXPECT_TRUE(first.init(layer.get(), 0));
    EXPECT_FALSE(first.init(layer.get(), 0));
    EXPECT_TRUE(logs.contains("already built"));
}

}  // namespace
}  // namespace cannontest

namespace cannontest {
namespace {

// Changes the one answer the layout depends on; everything else keeps the behaviour of
// CommonFunction.
class TabletBridge : public CommonFunction {
public:
    bool isTablet() override { return true; }
};

TEST_F(CannonTest, PlacementAndDepthsOnPhoneAndTablet) {
    struct Case {
        bool tablet;
        // Shifts added on a tablet: t30 moves the current outline and the level label, t70 widens
        // the gap to the next outline, and tab80 moves the panel plate. All are 0 on a phone, so
        // one set of formulas serves both.
        float t30, t70, tab80;
    };
    const Case cases[] = {{false, 0, 0, 0}, {true, 30, 70, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tablet ? "tablet" : "phone");
        // The bridge must be in place before the build, where the positions are worked out.
        if (c.tablet) CommonFunction::install(std::make_unique<TabletBridge>());
        MainLayer& m = build();
        const float cx = Util::POINT_CENTER.x;
        const float w = tg::Sprite::create("UI/menu_mother_base.png")->getContentSize().width;
        EXPECT_EQ(m.getCurrentOutline()->getPosition(), tg::Vec2(w + 40 + c.t30, 425));
        EXPECT_FLOAT_EQ(m.getNextOutline()->getPositionX(),
                        w + 40 + c.t30 + w / 4 + m.getNextOutline()->getContentSize().width / 2 + c.t70);
        EXPECT_FLOAT_EQ(m.getLevelLabel()->getPositionX(), w + 40 + c.t30 - 110);
        // The toggle button takes only half of the plate's shift, 40 on a tablet.
        EXPECT_EQ(m.getToggleButton()->getPosition(), tg::Vec2(cx + 280 + c.tab80 / 2, 350));
        // Right edge of the plate, from which the buttons are placed: with a picture 600 wide it
        // is 600 + 100 + 300 = 1000 on a phone and 1080 on a tablet.
        const float panelRight = w + 100 + c.tab80 + w / 2;
        EXPECT_FLOAT_EQ(m.getLevelUpButton()->getPositionX(),
                        panelRight - m.getLevelUpButton()->getContentSize().width);
        EXPECT_FLOAT_EQ(m.getLevelUpButton()->getPositionY(), 425 - 120);
        EXPECT_EQ(m.getAddMissileButton()->getPosition(),
                  tg::Vec2(panelRight - m.getAddMissileButton()->getContentSize().width - 80, 425 - 222));

        // Depths: the height rule for a bottom edge at 100 − h/2 with ten bands open.
        const float h = m.getBaseSprite()->getContentSize().height;
        // A taller picture gives a greater depth. With a height of 200 the bottom edge is 100 -
        // 100 = 0, and 3540 - (0 - 500) gives 4040; the cast drops any half left by an odd height.
        const int depth = int(500 + 3040 - ((100 - h / 2) - 500));
        EXPECT_EQ(m.getBaseNode()->getLocalZOrder(), depth);
        EXPECT_EQ(m.getChargeFrame()->getLocalZOrder(), depth + 10);
        // At 5155 the panel lies over a base at about 4040 and its charge frame 10 above that, and
        // the toggle button at 5200 lies over the panel.
        EXPECT_EQ(m.getPanelNode()->getLocalZOrder(), 500 + 4655);
        EXPECT_EQ(m.getToggleMenu()->getLocalZOrder(), 500 + 4700);
        // Being a child of the base node, the menu is ordered by its own depth only among that
        // node's children.
        EXPECT_EQ(m.getCannonMenu()->getParent(), m.getBaseNode());
        EXPECT_EQ(m.getCannonMenu()->getLocalZOrder(), 500 + 10);

        // The tap area and the picture share the base's bottom edge; the charge frame stands on top.
        EXPECT_FLOAT_EQ(m.getCannonButton()->getPositionY(), m.getCannonButton()->getContentSize().height / 2 + 120);
        const tg::Sprite* frame = m.getChargeFrameSprite();
        EXPECT_FLOAT_EQ(frame->getBoundingBox().minY(), m.getBaseSprite()->getBoundingBox().maxY());
        // The full bar takes the place of the frame and is hidden while the charge is 0.
        EXPECT_EQ(m.getFullBarSprite()->getPosition(), frame->getPosition());
        EXPECT_FLOAT_EQ(m.getChargeBar()->getPositionY(), frame->getPositionY());
        EXPECT_FLOAT_EQ(m.getChargeBar()->getPositionX(), cx + 15);
        EXPECT_FALSE(m.getFullBarSprite()->isVisible());
        EXPECT_FLOAT_EQ(m.getChargeBar()->getPercentage(), 0);
        mother.reset();
        // Takes the tablet answer away again, after the layer that used it has gone.
        CommonFunction::install(nullptr);
    }
}

TEST_F(CannonTest, JapaneseLevelMaxIsSmallerAndLower) {
    MainLayer& m = build(GameLanguage::kJapanese);
    // Noted before the level changes, because level 4 hides this outline and puts the label where
    // it was: left edge on left edge, 10 lower.
    const tg::Vec2 next = m.getNextOutline()->getPosition();
    const float nextLeft = next.x - m.getNextOutline()->getContentSize().width / 2;
    m.ChangeCannon(4);
    EXPECT_EQ(m.getLevelLabel()->getString(), "マザーベース LV.4");
    ASSERT_NE(m.getLevelMaxLabel(), nullptr);
    EXPECT_FLOAT_EQ(m.getLevelMaxLabel()->getFontSize(), 40);
    EXPECT_EQ(m.getLevelMaxLabel()->getPosition(), tg::Vec2(nextLeft, next.y - 10));
    EXPECT_EQ(m.getLevelMaxLabel()->getAnchorPoint(), tg::Vec2(0, 0.5f));
}

// With nothing to load, the sprite and label getters give null, yet charging, firing, the state
// timing and the attack table must go on working.
TEST_F(CannonTest, WithoutPicturesOrFontsTheCannonStillKeepsTime) {
    // Must come before the build, so that no picture or font is found when the layer asks for it.
    tg::FileUtils::getInstance().setSearchPaths({"no-such-folder"});
    MainLayer& m = build();
    EXPECT_EQ(m.getBaseSprite(), nullptr);
    EXPECT_EQ(m.getLevelLabel(), nullptr);
    EXPECT_FLOAT_EQ(m.GetCannonSizeW(), 0);
    // Twenty direct calls are enough to fill the charge, and together they must ask for one shot
    // only.
    for (int i = 0; i < 20; ++i) m.CannonbtnCallback();
    step();
    EXPECT_EQ(fireRequests, 1);
    ASSERT_EQ(m.getCannonState(), MainLayer::kOpening);
    // The opening lasts 1.2 s; the tolerance leaves room for the frame that has just been run.
    EXPECT_NEAR(untilStateChanges(), 1.2f, 0.015f);
    EXPECT_TRUE(battle.cannonHitPending);
    // About 0.2 s of the opening is left after this, and the button must be usable by then.
    run(1);
    EXPECT_TRUE(m.getCannonButton()->isEnabled());
    run(1.2f + 0.7f);
    EXPECT_EQ(m.getCannonState(), MainLayer::kIdle);
    m.ChangeCannon(4);
    EXPECT_EQ(m.getAttackBySecond(), 2500000);
}

// The panel lies over the base: a tap on one of its buttons must not charge the cannon too.
TEST_F(CannonTest, PanelButtonTapsDoNotChargeTheCannonBeneath) {
    MainLayer& m = build();
    step();
    for (tg::MenuItem* item : {m.getLevelUpButton(), m.getAddMissileButton()}) {
        SCOPED_TRACE(item == m.getLevelUpButton() ? "level up" : "missile");
        // Drops the request from the item before, which would otherwise count as an answer to this
        // tap.
        battle.events = {};
        // The item's centre is given in its own coordinates and turned into world ones, since
        // touches are dispatched in world space.
        const tg::Vec2 at = item->convertToWorldSpace({item->getContentSize().width / 2, item->getContentSize().height / 2});
        director()->getEventDispatcher()->dispatchTouchBegan(0, at);
        director()->getEventDispatcher()->dispatchTouchEnded(0, at);
        step();
        const std::optional<DialogRequest> asked = battle.events.take().dialog;
        // With no request the value is -1, so a tap that did nothing fails here without reading an
        // empty optional.
        EXPECT_EQ(asked ? asked->category : -1, 0);
        EXPECT_EQ(m.getCharge(), 0);
    }
}

}  // namespace
}  // namespace cannontest
