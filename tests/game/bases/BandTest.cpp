// The band's life: visibility by opened bands, the open/close button, the panel slide,
// buildings appearing and fading in, the wall closing, the buttons' requests and the
// restore from the stored record.
#include "tests/game/bases/BasesTestSupport.h"

#include <set>

#include "engine/scene/Label.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"

namespace basestest {
namespace {

// Holds the checks of a band from construction to restore. Most tests change the shared game
// record, tell the band to refresh through BuildForward or a button callback, then step frames
// until the animation has ended. A band reads the record while it is built, so tests that need a
// certain starting state set it before the first band() call.
class Band : public BasesTest {};

// The wall shows once the opened level reaches the category, and the button one level later. For
// category 5 that means nothing at level 4, the wall alone at 5, and both at 6.
TEST_F(Band, ShownFromItsOwnLevelWithTheButtonFromTheNext) {
    struct Case {
        int category;
        int level;
        bool wall, button;
    };
    const Case cases[] = {
        {1, 1, true, false}, {1, 2, true, true},  {5, 4, false, false}, {5, 5, true, false},
        {5, 6, true, true},  {9, 9, true, false}, {9, 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << ", opened " << c.level);
        ForwardBaseLayer& b = band(c.category);
        b.setVisableByEnableLevel(c.level);
        EXPECT_EQ(b.getBandNode()->isVisible(), c.wall);
        EXPECT_EQ(b.getToggleMenu()->isVisible(), c.button);
        EXPECT_EQ(b.getUnbuiltPanel()->isVisible(), c.wall) << "a locked band's panel hides with its wall";
        EXPECT_FALSE(b.getBuiltPanel()->isVisible()) << "no base yet";
    }
    // The top wall has no category of its own and acts like a tenth band, hidden at level 9 and
    // shown at 10.
    for (int level : {9, 10}) {
        topWall().setVisableByEnableLevel(level);
        EXPECT_EQ(topWall().getBandNode()->isVisible(), level == 10);
    }
}

// Collects the labels that are direct children of the panel, in child order. The text test relies
// on that order, with the name first.
std::vector<tg::Label*> labelsOf(tg::Node* panel) {
    std::vector<tg::Label*> out;
    for (const auto& child : panel->getChildren())
        if (auto* label = dynamic_cast<tg::Label*>(child.get())) out.push_back(label);
    return out;
}

TEST_F(Band, PanelTextsByLanguage) {
    struct Case {
        int language;
        const char* name;
        const char* description;
        float nameSize, descriptionSize;
    };
    const Case cases[] = {
        {GameLanguage::kEnglish, "MILITARY FACTORY", "Build everything on the field to increase efficiency.", 26, 28},
        {GameLanguage::kJapanese, "軍事工場", nullptr, 24, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language has to be set before the band is built, because the labels get their text
        // and font size then.
        GameLanguage::setCode(c.language);
        ForwardBaseLayer& b = band(3);
        const std::vector<tg::Label*> unbuilt = labelsOf(b.getUnbuiltPanel());
        ASSERT_EQ(unbuilt.size(), 2u);
        EXPECT_EQ(unbuilt[0]->getString(), c.name);
        EXPECT_FLOAT_EQ(unbuilt[0]->getFontSize(), c.nameSize);
        EXPECT_EQ(unbuilt[0]->getColor(), tg::Color3B(210, 248, 255));
        EXPECT_EQ(unbuilt[0]->getAnchorPoint(), tg::Vec2(0, 0.5f));
        // A null description skips the exact comparison, so for Japanese the text only has to be
        // non-empty.
        if (c.description) {
            EXPECT_EQ(unbuilt[1]->getString(), c.description);
        }
        EXPECT_FALSE(unbuilt[1]->getString().empty());
        EXPECT_FLOAT_EQ(unbuilt[1]->getFontSize(), c.descriptionSize);
        EXPECT_EQ(unbuilt[1]->getColor(), tg::Color3B(119, 166, 208));
        EXPECT_EQ(unbuilt[1]->getDimensions(), tg::Size(380, 400));
        EXPECT_FLOAT_EQ(unbuilt[0]->getPositionY() - unbuilt[1]->getPositionY(), 213);

        const std::vector<tg::Label*> built = labelsOf(b.getBuiltPanel());
        ASSERT_EQ(built.size(), 3u);
        EXPECT_EQ(built[0]->getString(), c.name);
        EXPECT_FLOAT_EQ(built[0]->getFontSize(), 20);
        EXPECT_EQ(b.getAttackLabel()->getString(), "ATTACK POWER: 0");
        EXPECT_FLOAT_EQ(b.getAttackLabel()->getFontSize(), 24);
        EXPECT_EQ(b.getQuantityLabel()->getColor(), tg::Color3B(150, 43, 11));
        EXPECT_FLOAT_EQ(b.getQuantityLabel()->getFontSize(), 40);
        EXPECT_EQ(b.getQuantityLabel()->getAnchorPoint(), tg::Vec2(1, 0.5f));
        // Without this the next language would get the band already built with the previous one's
        // texts.
        bases[2].reset();
    }
}

// Even slots belong to the left grid and odd slots to the right one, so slot 2k or 2k + 1 is place
// k of its grid. Each row holds five places, and the spacing differs between categories.
TEST_F(Band, WallsAndBuildingsStandWhereTheLayoutPutsThem) {
    ForwardBaseLayer& first = band(1);
    ForwardBaseLayer& fourth = band(4);
    // Bands are 250 apart; the wall stands on its shadow.
    EXPECT_FLOAT_EQ(fourth.wallY() - first.wallY(), 750);
    const float cx = Util::POINT_CENTER.x;
    const float h = first.getBuilding(0)->getContentSize().height;
    // Left grid k at cx − L − (k mod 5)·S, right grid at cx − R + (k mod 5)·S + 128, rows D apart.
    EXPECT_EQ(first.getSpawnPoint(0), tg::Vec2(cx - 90, first.wallY() + h / 2 + 120 + 30));
    EXPECT_EQ(first.getSpawnPoint(1), tg::Vec2(cx - 40 + 128, first.wallY() + h / 2 + 150));
    // Place 7 is column 7 mod 5 = 2 and row 7 / 5 = 1, so it lies two steps of 50 to the left and
    // one row of 60 down.
    EXPECT_EQ(first.getSpawnPoint(2 * 7), tg::Vec2(cx - 90 - 2 * 50, first.wallY() + h / 2 + 150 - 60));
    // Slot 29 is place 14 on the right: column 4, row 2. That gives four steps of 51 to the right
    // and two rows of 51 down.
    EXPECT_EQ(fourth.getSpawnPoint(2 * 14 + 1), tg::Vec2(cx - 35 + 4 * 51 + 128, fourth.wallY() + h / 2 + 105 + 25 - 2 * 51));
    EXPECT_FLOAT_EQ(fourth.getBuilding(3)->getScale(), 0.98f);
    for (int slot = 0; slot < ForwardBaseLayer::kBuildingSlots; ++slot) EXPECT_FALSE(first.getBuilding(slot)->isVisible());
}

TEST_F(Band, BuildingsShownUpToThirtyAndFadeIn) {
    for (int count : {3, 45}) {
        SCOPED_TRACE(count);
        // The band starts empty so that the buildings arrive later and fade in. A band built with
        // bases already in the record shows them at full opacity at once.
        game().baseCount[2] = 0;
        ForwardBaseLayer& b = band(2);
        EXPECT_EQ(b.GetEnableForward(), 0);
        game().baseCount[2] = count;  // bought in the dialog
        b.isBuild();
        b.BuildForward();
        // The field shows at most 30 buildings, while the quantity label gives the real count, 45
        // in the second case.
        const int shown = std::min(count, 30);
        EXPECT_EQ(b.GetEnableForward(), shown);
        // A new building is visible and counted straight away but starts fully transparent, and
        // reaches full opacity within a second.
        EXPECT_EQ(b.getBuilding(shown - 1)->getOpacity(), 0);
        EXPECT_EQ(b.getQuantityLabel()->getString(), std::to_string(count));
        EXPECT_TRUE(b.getBuiltPanel()->isVisible());
        EXPECT_FALSE(b.getUnbuiltPanel()->isVisible());
        run(0.5f);
        EXPECT_GT(b.getBuilding(0)->getOpacity(), 0);
        EXPECT_LT(b.getBuilding(0)->getOpacity(), 255);
        run(0.5f);
        for (int slot = 0; slot < 30; ++slot) {
            EXPECT_EQ(b.getBuilding(slot)->isVisible(), slot < shown) << slot;
            if (slot < shown) {
                EXPECT_EQ(b.getBuilding(slot)->getOpacity(), 255) << slot;
            }
        }
        // Buildings appear alternately left and right of the centre.
        EXPECT_LT(b.getBuilding(0)->getPositionX(), Util::POINT_CENTER.x);
        EXPECT_GT(b.getBuilding(1)->getPositionX(), Util::POINT_CENTER.x);
        // Soldiers come from a visible building, 2 left and dy below it.
        std::set<std::pair<float, float>> points;
        // Each call picks a building at random. Meeting all 30 takes about 120 draws on average,
        // so 200 leave some room. The set keeps distinct points, so its size is the number of
        // buildings used.
        for (int i = 0; i < 200; ++i) {
            const tg::Vec2 p = b.GetCharCreatePoint();
            points.insert({p.x, p.y});
        }
        EXPECT_EQ(int(points.size()), shown);
        for (int slot = 0; slot < shown; ++slot) {
            const tg::Vec2 s = b.getSpawnPoint(slot);
            EXPECT_TRUE(points.count({s.x - 2, s.y - 44})) << slot;
        }
        // The case with 45 bases has to begin with an empty band too, not with the three buildings
        // of the first.
        bases[1].reset();
    }
}

// The callback flips the panel state, while setEnableMenu sets it directly, true for open and
// false for collapsed. Both panels slide together, including the hidden one, so a later switch
// from unbuilt to built finds the new panel in the right place.
TEST_F(Band, PanelsSlideOutAndBackWithTheButtonTurning) {
    game().baseCount[6] = 1;
    ForwardBaseLayer& b = band(6);
    tg::MenuItem* toggle = b.getToggleButton();
    const tg::Vec2 openAt = toggle->getPosition();

    b.EnableMenubtnCallback();  // collapse
    EXPECT_TRUE(b.isPanelCollapsed());
    // The button comes back when the slide ends. A tap in between could start a second slide from
    // a halfway position.
    EXPECT_FALSE(toggle->isEnabled()) << "no second tap while sliding";
    run(0.5f);
    EXPECT_EQ(b.getBuiltPanel()->getPosition(), tg::Vec2(-930, 0));
    EXPECT_EQ(b.getUnbuiltPanel()->getPosition(), tg::Vec2(-930, 0));
    EXPECT_FLOAT_EQ(toggle->getRotation(), 45);
    EXPECT_EQ(toggle->getPosition(), openAt + tg::Vec2(0, 86));
    EXPECT_TRUE(toggle->isEnabled());

    b.EnableMenubtnCallback();  // open again
    run(0.5f);
    EXPECT_FALSE(b.isPanelCollapsed());
    EXPECT_EQ(b.getBuiltPanel()->getPosition(), tg::Vec2(0, 0));
    EXPECT_FLOAT_EQ(toggle->getRotation(), 0);
    EXPECT_EQ(toggle->getPosition(), openAt);

    // Opening an open panel (the first base arriving) leaves the button where it is.
    b.setEnableMenu(true);
    run(0.5f);
    EXPECT_EQ(toggle->getPosition(), openAt);
}

// A band's wall depends on the base count of the band below it, and the top wall on category 9.
// The bands here are built while category 1 is empty, so the second one starts open, with its
// halves half a screen to each side and its rail scaled to nothing.
TEST_F(Band, WallOfTheNextBandClosesOnceThisOneHasABase) {
    ForwardBaseLayer& second = band(2);
    ForwardBaseLayer& third = band(3);
    Level10& wall = topWall();
    EXPECT_FALSE(second.getWall().isClosed());
    EXPECT_FLOAT_EQ(second.getWall().getLeftWall()->getPositionX(), -Util::POINT_CENTER.x);
    EXPECT_FLOAT_EQ(second.getWall().getRightWall()->getPositionX(), Util::POINT_CENTER.x);
    EXPECT_FLOAT_EQ(second.getWall().getRailNode()->getScaleX(), 0);
    EXPECT_FALSE(wall.isClosed());
    EXPECT_TRUE(band(1).getWall().isClosed()) << "the first band's wall is always closed";

    game().baseCount[1] = 1;
    // Each wall looks up the lower band's count in its own refresh, so the neighbours have to be
    // refreshed as well as the band that gained a base.
    for (ForwardBaseLayer* b : {&band(1), &second, &third}) b->BuildForward();
    wall.BuildForward();
    EXPECT_TRUE(second.getWall().isClosed());
    // Category 2 still has no base, so the wall of band 3 stays open.
    EXPECT_FALSE(third.getWall().isClosed());
    run(0.5f);
    EXPECT_NEAR(second.getWall().getRailNode()->getScaleX(), 0, 1e-4) << "the rail waits half a second";
    // The rail grows to full width in this second half, so the whole closing takes one second.
    run(0.5f);
    EXPECT_FLOAT_EQ(second.getWall().getLeftWall()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(second.getWall().getRightWall()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(second.getWall().getRailNode()->getScaleX(), 1);
    EXPECT_FLOAT_EQ(third.getWall().getLeftWall()->getPositionX(), -Util::POINT_CENTER.x);

    // Only the top wall is refreshed here, since category 9 is the count it looks at.
    game().baseCount[9] = 1;
    wall.BuildForward();
    run(1);
    EXPECT_TRUE(wall.isClosed());
    EXPECT_FLOAT_EQ(wall.getWall().getLeftWall()->getPositionX(), 0);
}

// The request goes into the shared battle events, and takeRequest empties them. Tier 0 asks for
// the category itself, to build or repair, and tiers 1 to 3 ask for an upgrade.
TEST_F(Band, ButtonsWriteTheDialogRequestOnlyWhileTheBandTakesTouches) {
    game().baseCount[3] = 60;
    game().unlockedUpgrade[3] = {true, false, false};
    ForwardBaseLayer& b = band(3);
    b.getAttackBySecond();  // refreshes the marks

    struct Case {
        int k;
        bool upgradeMode, itemFlag;
    };
    // With 60 bases the first two tiers are past their limits of 20 and 50 and the third is short
    // of 100. A locked tier still sends a request, with tierUnlocked false, so the dialog can tell
    // the cases apart.
    for (const Case& c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(c.k);
        b.ItemBtnCallback(c.k);
        const std::optional<DialogRequest> asked = takeRequest();
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->category, 3);
        EXPECT_EQ(asked->upgradeTier, c.k + 1);
        EXPECT_EQ(asked->tierUnlocked, c.upgradeMode);
        EXPECT_EQ(asked->tierOwned, c.itemFlag);
    }
    // The build button after an upgrade button in one frame: the last tap is the request.
    b.ItemBtnCallback(1);
    b.updatebtnCallback();
    const std::optional<DialogRequest> build = takeRequest();
    ASSERT_TRUE(build);
    EXPECT_EQ(build->category, 3);
    EXPECT_EQ(build->upgradeTier, 0);
    EXPECT_FALSE(takeRequest()) << "a request is drained once";

    // With touches off, both callbacks return without writing a request.
    b.setTouchEnable(false);
    b.updatebtnCallback();
    b.ItemBtnCallback(0);
    EXPECT_FALSE(takeRequest());
}

TEST_F(Band, FirstBandTutorialHooks) {
    ForwardBaseLayer& first = band(1);
    // Touches stay off during these cases, so a request can get through only by way of the
    // tutorial.
    first.setTouchEnable(false);
    struct Case {
        TutorialStatus status;
        TutorialStep subStep, subStepAfter;
        bool requests;
    };
    using enum TutorialStep;
    // Status and sub-step have to match together. A match lets the tap through and moves the
    // sub-step to its pressed state, so the same tap is refused the second time, as the third case
    // shows.
    const Case cases[] = {{TutorialStatus::BuildFirstBase, SecondButton, SecondPressed, true},
                          {TutorialStatus::Repair, FirstButton, FirstPressed, true},
                          {TutorialStatus::BuildFirstBase, FirstPressed, FirstPressed, false},
                          {TutorialStatus::Finished, SecondButton, SecondButton, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << toInt(c.status) << " sub-step " << int(c.subStep));
        storeTutorialStatus(c.status);
        battle.tutorialSubStep = c.subStep;
        first.updatebtnCallback();
        EXPECT_EQ(battle.tutorialSubStep, c.subStepAfter);
        const std::optional<DialogRequest> asked = takeRequest();
        // -1 stands for no request, which lets one comparison cover both outcomes.
        EXPECT_EQ(asked ? asked->category : -1, c.requests ? 1 : -1);
    }
    // Only the first band has them.
    storeTutorialStatus(TutorialStatus::BuildFirstBase);
    battle.tutorialSubStep = TutorialStep::SecondButton;
    // The same status and sub-step on band 2 change nothing, because the hook belongs to category
    // 1.
    band(2).setTouchEnable(false);
    band(2).updatebtnCallback();
    EXPECT_EQ(battle.tutorialSubStep, TutorialStep::SecondButton);

    // The finished slide moves the finger from the panel button on.
    storeTutorialStatus(TutorialStatus::CannonIntro);
    battle.tutorialSubStep = TutorialStep::FirstButton;
    first.setEnableMenu(false);
    // The sub-step moves on when the slide has finished, so the frames have to be stepped first.
    run(0.5f);
    EXPECT_EQ(battle.tutorialSubStep, TutorialStep::FirstPressed);
    // At status 8 a collapsed first panel opens (the finger leads to its build button) and
    // an open one stays open, its button still taking taps.
    storeTutorialStatus(TutorialStatus::BuildFirstBase);
    // The panel is still collapsed from the check above, which makes this a real opening slide.
    first.setEnableMenu(true);
    run(0.5f);
    EXPECT_FALSE(first.isPanelCollapsed());
    EXPECT_EQ(first.getUnbuiltPanel()->getPosition(), tg::Vec2(0, 0));
    // Collapsing is refused at this status, or the build button the finger points to would slide
    // away.
    first.setEnableMenu(false);
    run(0.5f);
    EXPECT_FALSE(first.isPanelCollapsed());
    EXPECT_EQ(first.getUnbuiltPanel()->getPosition(), tg::Vec2(0, 0));
    // A slide disables the button until it ends. A refused collapse starts none, so the button
    // must not be left disabled.
    EXPECT_TRUE(first.getToggleButton()->isEnabled());
}

TEST_F(Band, RestoredFromTheStoredRecord) {
    DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, 2), 7);
    // Band 1: ten bases, knocked out with a stored price of 25; 10,000,000 points held.
    DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, 1), 10);
    DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 1), true);
    DataManager::saveInt64(SaveKey::indexed(SaveKey::DATA_SAVE_USER_NEED_POWER, 1), 25);
    DataManager::saveInt64(SaveKey::DATA_SAVE_SCORE, 100'000'000);
    // The record has to be loaded before the first band() call, since the bands take counts and
    // damage from it while being built.
    game().load();

    ForwardBaseLayer& built = band(2);
    EXPECT_TRUE(built.getBuiltPanel()->isVisible());
    EXPECT_FALSE(built.getUnbuiltPanel()->isVisible());
    EXPECT_EQ(built.getQuantityLabel()->getString(), "7");
    EXPECT_EQ(built.GetEnableForward(), 7);
    EXPECT_EQ(built.getBuilding(6)->getOpacity(), 255) << "restored buildings need no fade";
    EXPECT_TRUE(band(3).getWall().isClosed()) << "the band above a built one starts closed";

    ForwardBaseLayer& hit = band(1);
    // The flag in the record and the band's own damaged state are separate. A band built on a set
    // flag hides its button and buildings, but enters the damaged state only through
    // disableCategory.
    EXPECT_FALSE(hit.isDisableCategory());
    EXPECT_FALSE(hit.getToggleButton()->isVisible());
    EXPECT_EQ(hit.GetEnableForward(), 0);
    // False keeps the explosions silent, as this damage is an old one.
    hit.disableCategory(false, 0);  // the battlefield's set-up relay
    EXPECT_TRUE(hit.isDisableCategory());
    EXPECT_EQ(hit.getAttackBySecond(), 0);
    EXPECT_TRUE(hit.getDamageBanner());
    // Worked out again: min(5% of 10,000,000, 100 s of ten bases' 10 per second).
    EXPECT_EQ(game().repairPrice[1], 1000) << "a restart prices the repair from what is held now";
    EXPECT_EQ(DataManager::loadInt64(SaveKey::indexed(SaveKey::DATA_SAVE_USER_NEED_POWER, 1)), 1000);
}

}  // namespace
}  // namespace basestest
