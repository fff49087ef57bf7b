// The mother-base panel and levels: texts in both languages, the level table with
// "LEVEL MAX", restoring the stored level, the buttons, the slide, the touch switch by
// tutorial status, exits and sizes.
#include "tests/game/cannon/CannonTestSupport.h"

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/ui/ScrollMenu.h"

namespace cannontest {
namespace {

// The panel's label showing `text`, or null.
tg::Label* labelWithText(tg::Node* panel, const std::string& text) {
    for (const auto& child : panel->getChildren())
        if (auto* label = dynamic_cast<tg::Label*>(child.get()); label && label->getString() == text) return label;
    return nullptr;
}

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
        float levelLabelBelowPanelCentre;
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
        game().defenseLevel = 3;
        MainLayer& m = build(c.language);
        tg::Node* panel = m.getPanelNode();
        for (const Row& r : c.rows) {
            tg::Label* label = labelWithText(panel, r.text);
            ASSERT_NE(label, nullptr) << r.text;
            EXPECT_FLOAT_EQ(label->getFontSize(), r.size) << r.text;
            EXPECT_EQ(label->getColor(), r.colour) << r.text;
        }
        // Level and attack labels line up on the left, the title and description under them.
        const tg::Vec2 level = m.getLevelLabel()->getPosition();
        EXPECT_FLOAT_EQ(level.y, 350 - c.levelLabelBelowPanelCentre);
        EXPECT_FLOAT_EQ(m.getAttackLabel()->getPositionX(), level.x);
        EXPECT_FLOAT_EQ(m.getAttackLabel()->getPositionY(), 350 + 200 - c.attackBelowPanelTop);  // 400-high panel
        EXPECT_EQ(m.getLevelLabel()->getAnchorPoint(), tg::Vec2(0, 0.5f));
        // The missile stock follows the record every frame.
        game().defenseLevel = 4;
        step();
        EXPECT_EQ(m.getMissileLabel()->getString(), "4");
        mother.reset();
    }
}

TEST_F(CannonTest, LevelsSetAttackPicturesAndLevelMax) {
    struct Case {
        int level;
        int64_t attackPerSecond;
        const char* attackText;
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
        EXPECT_EQ(tg::Store::getInstance().getIntegerForKey(SaveKey::DATA_SAVE_USER_CANNON_TYPE), c.level);
        EXPECT_EQ(m.getAttackBySecond(), c.attackPerSecond);
        EXPECT_EQ(m.getAttackLabel()->getString(), c.attackText);
        EXPECT_EQ(m.getLevelLabel()->getString(), "MOTHER BASE LV." + std::to_string(c.level));
        const float h = m.getBaseSprite()->getContentSize().height;
        EXPECT_FLOAT_EQ(m.getBaseSprite()->getPositionY(), h / 2 + 120 + c.baseLift);
        EXPECT_FLOAT_EQ(m.GetCannonSizeH(), h - 10);
        EXPECT_FLOAT_EQ(m.GetCannonSizeW(), m.getBaseSprite()->getContentSize().width);
        // The charge frame stands on the picture.
        EXPECT_FALSE(m.getChargeFrame()->isVisible());
        const bool top = c.level == 4;
        EXPECT_EQ(m.getLevelUpButton()->isVisible(), !top);
        EXPECT_EQ(m.getNextOutline()->isVisible(), !top);
        EXPECT_EQ(m.getLevelMaxLabel() != nullptr && m.getLevelMaxLabel()->isVisible(), top);
    }
    EXPECT_EQ(m.getLevelMaxLabel()->getString(), "LEVEL MAX");
    EXPECT_FLOAT_EQ(m.getLevelMaxLabel()->getFontSize(), 60);
    EXPECT_EQ(m.getLevelMaxLabel()->getColor(), tg::Color3B(210, 248, 255));
    // Twice at the top still shows one label.
    m.ChangeCannon(4);
    int maxLabels = 0;
    for (const auto& child : m.getPanelNode()->getChildren())
        if (auto* l = dynamic_cast<tg::Label*>(child.get()); l && l->getString() == "LEVEL MAX") ++maxLabels;
    EXPECT_EQ(maxLabels, 1);
}

TEST_F(CannonTest, TheStoredLevelIsRestoredAndABadOneIsClampedWithAnError) {
    struct Case {
        int stored;
        int level;
        bool logged;
    };
    const Case cases[] = {{3, 3, false}, {4, 4, false}, {0, 1, true}, {9, 4, true}, {-2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        DataManager::saveData(SaveKey::DATA_SAVE_USER_CANNON_TYPE, c.stored);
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
    game().pendingDialogCategory = -1;
    game().modalOpen = true;
    m.AutoDefenseBtnCallback();
    m.UpgradeBtnCallback();
    m.EnableMenubtnCallback();
    EXPECT_EQ(game().pendingDialogCategory, -1);
    EXPECT_FALSE(game().autoDefenseMode);
    EXPECT_FALSE(m.isPanelCollapsed());

    game().modalOpen = false;
    m.UpgradeBtnCallback();
    EXPECT_EQ(game().pendingDialogCategory, 0);
    EXPECT_FALSE(game().autoDefenseMode);
    game().pendingDialogCategory = -1;
    m.AutoDefenseBtnCallback();
    EXPECT_EQ(game().pendingDialogCategory, 0);
    EXPECT_TRUE(game().autoDefenseMode);
}

TEST_F(CannonTest, ThePanelSlidesOutAndBack) {
    MainLayer& m = build();
    const tg::Vec2 toggleAt = m.getToggleButton()->getPosition();
    EXPECT_EQ(toggleAt, tg::Vec2(Util::POINT_CENTER.x + 280, 350));

    m.EnableMenubtnCallback();
    EXPECT_TRUE(game().motherBasePanelHidden);
    EXPECT_TRUE(m.isPanelCollapsed());
    EXPECT_FALSE(m.getToggleButton()->isEnabled());
    EXPECT_FALSE(m.getCannonMenu()->isEnabled());
    run(0.51f);
    EXPECT_EQ(m.getPanelNode()->getPosition(), tg::Vec2(-930, 0));
    EXPECT_TRUE(m.getToggleButton()->isEnabled());
    EXPECT_FLOAT_EQ(m.getToggleButton()->getRotation(), 45);
    EXPECT_EQ(m.getToggleButton()->getPosition(), toggleAt + tg::Vec2(0, 205));

    m.EnableMenubtnCallback();
    EXPECT_FALSE(game().motherBasePanelHidden);
    EXPECT_TRUE(m.getCannonMenu()->isEnabled());
    run(0.25f);
    EXPECT_GT(m.getPanelNode()->getPositionX(), -930);
    EXPECT_LT(m.getPanelNode()->getPositionX(), 0);
    run(0.26f);
    EXPECT_EQ(m.getPanelNode()->getPosition(), tg::Vec2(0, 0));
    EXPECT_FLOAT_EQ(m.getToggleButton()->getRotation(), 0);
    EXPECT_EQ(m.getToggleButton()->getPosition(), toggleAt);
    EXPECT_FALSE(m.isPanelCollapsed());
}

TEST_F(CannonTest, TouchSwitchFollowsTheTutorialStatus) {
    struct Case {
        int status;
        bool on;
        bool cannonOpen;
        bool cannonMenu;
        bool toggleMenu;
    };
    const Case cases[] = {
        {6, false, false, true, false},  {6, true, false, true, false},
        {8, true, false, false, false},  {13, true, false, false, false},
        {0, true, false, true, true},    {0, false, false, false, false},
        {20, true, false, true, true},   {7, false, false, false, false},
        {20, true, true, true, false},   // while the cannon is out, the panel button stays as it was
    };
    MainLayer& m = build();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " on " << c.on << " open " << c.cannonOpen);
        if (c.cannonOpen) {
            m.getCannonMenu()->setEnabled(true);
            taps(20);
            ASSERT_NE(m.getCannonState(), MainLayer::kIdle);
        }
        DataManager::saveData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, c.status);
        m.getCannonMenu()->setEnabled(!c.cannonMenu);
        m.getToggleMenu()->setEnabled(false);
        m.setTouchEnable(c.on);
        EXPECT_EQ(m.getCannonMenu()->isEnabled(), c.cannonMenu);
        EXPECT_EQ(m.getToggleMenu()->isEnabled(), c.toggleMenu);
    }
}

TEST_F(CannonTest, SixExitsAroundTheCentre) {
    MainLayer& m = build();
    const float cx = Util::POINT_CENTER.x;
    const tg::Vec2 expected[] = {{cx - 225, 400}, {cx - 135, 350}, {cx - 55, 300},
                                 {cx + 45, 300},  {cx + 135, 350}, {cx + 225, 400}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.GetAIVec2(i), expected[i]) << i;
    EXPECT_EQ(m.GetAIVec2(-1), expected[0]);
    EXPECT_EQ(m.GetAIVec2(6), expected[5]);
}

TEST_F(CannonTest, InitRefusesASecondBuildAndAnotherBand) {
    MainLayer first;
    EXPECT_FALSE(first.init(layer.get(), 1));
    EXPECT_FALSE(first.init(nullptr, 0));
    EXPECT_TRUE(first.init(layer.get(), 0));
    EXPECT_FALSE(first.init(layer.get(), 0));
    EXPECT_TRUE(logs.contains("already built"));
}

}  // namespace
}  // namespace cannontest
