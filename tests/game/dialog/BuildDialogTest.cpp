// The build dialog on the running battlefield: opened with a request as the battlefield
// opens it, bought from through taps on its real buttons, the battle's purchase behind them.
#include "tests/support/TitleSceneFixture.h"

#include <functional>

#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/battle/ForwardBaseLayer.h"
#include "game/battle/catalogue/ForwardBaseCatalogue.h"
#include "game/core/NumberText.h"

namespace screentest {
namespace {

constexpr tg::Color3B kYellow{253, 209, 78};
constexpr tg::Color3B kRed{237, 30, 25};

class BuildDialogTest : public TitleSceneTest {
protected:
    // Morale 0 turns the income off, so the points are exactly what the dialog leaves.
    void SetUp() override {
        TitleSceneTest::SetUp();
        DataManager::saveData(SaveKey::MY_MORALE_SPEED, 0);
    }
    // As a band's button does: the request, then the scene's next frame opens the window;
    // it has fully grown half a second later.
    void request(const DialogRequest& asked) {
        manager().state().events.dialog = asked;
        frame();
        ASSERT_TRUE(dialog().isOpen());
        runSeconds(0.6f);
    }
    void request(int category) { request(DialogRequest{.category = category}); }
    void requestUpgrade(int category, int tier, bool unlocked, bool owned) {
        request(DialogRequest{category, tier, unlocked, owned});
    }
    void requestMissiles() { request(DialogRequest{.category = 0, .missiles = true}); }
    catalogue::OfferKind offered() const { return const_cast<BuildDialogTest*>(this)->dialog().offer().kind; }
    void purchase() { tap(dialog().getPurchaseButton()); }
    std::string text(const tg::Label* label) const { return label ? label->getString() : "<no label>"; }
    std::string price() const { return text(const_cast<BuildDialogTest*>(this)->dialog().getPriceLabel()); }
    // Whether the window moves sideways at some frame of the next 0.3 s (the refusal shake).
    bool shakes() {
        const tg::Vec2 home = dialog().getContainerHome();
        bool moved = false;
        for (int i = 0; i < 18; ++i) {
            frame();
            moved = moved || dialog().getContainer()->getPositionX() != home.x;
        }
        return moved && dialog().getContainer()->getPosition() == home;
    }
};

// 199.9 points cannot pay 200; 200.0 can, and the first base closes the window.
TEST_F(BuildDialogTest, FirstBaseIsRefusedOrBoughtAtTheExactPrice) {
    struct Case {
        int64_t score;
        bool bought;
    };
    for (const Case c : {Case{1999, false}, Case{2000, true}}) {
        SCOPED_TRACE(c.score);
        TearDown();
        SetUp();
        setScore(c.score);
        start();
        request(1);
        EXPECT_EQ(price(), "200");
        EXPECT_EQ(offered(), catalogue::OfferKind::Base);
        purchase();
        if (!c.bought) {
            EXPECT_TRUE(shakes());
            EXPECT_EQ(game().score, 1999);
            EXPECT_EQ(game().baseCount[1], 0);
            EXPECT_TRUE(dialog().isOpen());
            EXPECT_TRUE(modal().isHeld());
            continue;
        }
        EXPECT_EQ(game().score, 0);
        EXPECT_EQ(game().baseCount[1], 1);
        EXPECT_EQ(DataManager::loadData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, 1), 0), 1);
        EXPECT_TRUE(dialog().isBusy());
        purchase();  // while it closes: no second base
        EXPECT_EQ(game().baseCount[1], 1);
        runSeconds(0.6f);
        EXPECT_FALSE(dialog().isOpen());
        EXPECT_FALSE(modal().isHeld());
    }
}

// From the second base on the window stays and offers the next one: 40, then 46.
TEST_F(BuildDialogTest, FurtherBasesKeepTheWindowOpenWithTheNextPrice) {
    setBases(1, 1);
    setScore(10'000);
    start();
    request(1);
    EXPECT_EQ(price(), "40");
    EXPECT_EQ(text(dialog().getRowLabel(1, true)), "Quantity: 1");
    purchase();
    EXPECT_EQ(game().score, 10'000 - 400);
    EXPECT_EQ(game().baseCount[1], 2);
    EXPECT_EQ(price(), "46");
    EXPECT_EQ(text(dialog().getPtsLabel()), "PTS");
    EXPECT_EQ(text(dialog().getRowLabel(1, true)), "Quantity: 2");
    purchase();
    EXPECT_EQ(game().baseCount[1], 3);
    EXPECT_EQ(price(), "52");
    runSeconds(1);
    EXPECT_TRUE(dialog().isOpen());
    EXPECT_EQ(manager().getForwardBase(1)->GetEnableForward(), 3);
}

// The price turns red exactly when the points fall short (integer tenths → points).
TEST_F(BuildDialogTest, PriceColourFollowsAffordability) {
    setScore(1999);
    start();
    request(1);
    EXPECT_EQ(dialog().getPriceLabel()->getColor(), kRed);
    EXPECT_EQ(dialog().getPtsLabel()->getColor(), kRed);
    game().score = 2000;
    frame();
    EXPECT_EQ(dialog().getPriceLabel()->getColor(), kYellow);
    EXPECT_EQ(dialog().getPtsLabel()->getColor(), kYellow);
}

// A locked upgrade shows the warning window with its texts and nothing to buy.
TEST_F(BuildDialogTest, LockedUpgradeShowsTheWarningWindow) {
    setBases(3, 10);
    setScore(int64_t(1) << 50);
    start();
    requestUpgrade(3, 2, false, false);
    EXPECT_EQ(text(dialog().getLockTitleLabel()), "Upgrade Item Locked!");
    EXPECT_EQ(text(dialog().getLockTextLabel()), "Requires 50 Military Factory to unlock.");
    EXPECT_TRUE(dialog().getWarningMenu()->isVisible());
    EXPECT_FALSE(dialog().getButtonMenu()->isVisible());
    EXPECT_FALSE(dialog().getPurchaseButton()->isVisible());
    EXPECT_EQ(price(), "");
    for (int row = 0; row < PopUpDialogForLayer::kRows; ++row) {
        EXPECT_EQ(text(dialog().getRowLabel(row, true)), "");
        EXPECT_EQ(text(dialog().getRowLabel(row, false)), "");
    }
    tap(dialog().getWarningCloseButton());
    runSeconds(0.6f);
    EXPECT_FALSE(dialog().isOpen());
}

// An open upgrade is bought once; an owned one shows its icon instead of a price.
TEST_F(BuildDialogTest, UpgradeIsBoughtOnceAndThenShownAsOwned) {
    setBases(1, 20);
    setScore(int64_t(1) << 50);
    start();
    requestUpgrade(1, 1, true, false);
    EXPECT_EQ(offered(), catalogue::OfferKind::Upgrade);
    const int64_t before = game().score;
    const int64_t upgradePrice = catalogue::forwardBase(1)->upgrades[0].price;
    EXPECT_EQ(price(), GetStringByScore(upgradePrice));
    EXPECT_FALSE(text(dialog().getRowLabel(0, true)).empty());
    purchase();
    EXPECT_EQ(game().score, before - upgradePrice * 10);
    EXPECT_TRUE(game().unlockedUpgrade[1][0]);
    EXPECT_TRUE(DataManager::loadData(SaveKey::indexed(SaveKey::DATA_UNLOCK_LIST, 1, 0), false));
    EXPECT_FALSE(dialog().getPurchaseButton()->isEnabled());
    runSeconds(0.6f);
    EXPECT_FALSE(dialog().isOpen());

    requestUpgrade(1, 1, true, true);
    EXPECT_TRUE(dialog().getUpgradeIcon()->isVisible());
    EXPECT_FALSE(dialog().getPriceLabel()->isVisible());
    EXPECT_FALSE(dialog().getPurchaseButton()->isVisible());
}

// A repair costs the band's fixed repair price, clears the damage and closes the window.
// The band came up damaged, so its price was fixed then from the points held: 6% of 600.
TEST_F(BuildDialogTest, RepairPaysTheFixedPriceAndClearsTheDamage) {
    setBases(2, 3);
    setScore(6'000);
    game().categoryDisabled[2] = true;
    DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 2), true);
    game().repairPrice[2] = 500;  // an older price: worked out again at start
    start();
    request(2);
    EXPECT_EQ(offered(), catalogue::OfferKind::Repair);
    EXPECT_EQ(text(dialog().getRowLabel(0, true)), "Quick Repair Units");
    EXPECT_EQ(price(), "36");
    setScore(6'000);  // the field earned a little meanwhile
    purchase();
    EXPECT_EQ(game().score, 6'000 - 360);
    EXPECT_FALSE(game().categoryDisabled[2]);
    EXPECT_FALSE(DataManager::loadData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 2), true));
    EXPECT_EQ(game().baseCount[2], 3);
    runSeconds(0.6f);
    EXPECT_FALSE(dialog().isOpen());
}

// A repair plays the build sound as it pays; the repair of a category's only base plays it
// once more as it closes, as the first base does.
TEST_F(BuildDialogTest, RepairOfAnOnlyBaseSoundsAsTheFirstBaseDoes) {
    constexpr char kBuild[] = "sounds/SFX/build_repair_base.mp3";
    constexpr char kMenu[] = "sounds/SFX/menu_in_out.mp3";
    struct Case {
        int bases;
        std::vector<std::string> effects;
    };
    for (const Case& c : {Case{1, {kBuild, kMenu, kBuild}}, Case{3, {kBuild, kMenu}}}) {
        SCOPED_TRACE(c.bases);
        TearDown();
        SetUp();
        setBases(2, c.bases);
        setScore(100'000);
        game().categoryDisabled[2] = true;
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 2), true);
        start();
        request(2);
        ASSERT_EQ(offered(), catalogue::OfferKind::Repair);
        tg::Audio::getInstance().resetStats();
        purchase();
        std::vector<std::string> effects;
        for (const tg::AudioCall& call : tg::Audio::getInstance().calls())
            if (call.op == "playEffect") effects.push_back(call.path);
        EXPECT_EQ(effects, c.effects);
        EXPECT_FALSE(game().categoryDisabled[2]);
        EXPECT_TRUE(dialog().isBusy());
        runSeconds(0.6f);
        EXPECT_FALSE(dialog().isOpen());
    }
}

// A damaged band sells only its repair: a tap on one of its upgrade buttons opens the
// window the purchase button acts on, the repair at its fixed price, not an upgrade offer
// whose price is not the one charged.
TEST_F(BuildDialogTest, ADamagedBandsUpgradeButtonOffersTheRepairItSells) {
    setBases(1, 20);
    setScore(100'000);
    game().categoryDisabled[1] = true;
    DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 1), true);
    game().repairPrice[1] = 500;
    DataManager::saveInt64(SaveKey::indexed(SaveKey::DATA_SAVE_USER_NEED_POWER, 1), 500);
    start();
    ForwardBaseLayer& band = *manager().getForwardBase(1);
    ASSERT_TRUE(band.isDisableCategory());
    ASSERT_FALSE(band.getLockedMark(0)->isVisible());  // 20 bases: the first upgrade is open
    band.ItemBtnCallback(0);                           // the band's first upgrade button
    frame();
    ASSERT_TRUE(dialog().isOpen());
    runSeconds(0.6f);
    EXPECT_EQ(offered(), catalogue::OfferKind::Repair);
    EXPECT_EQ(text(dialog().getRowLabel(0, true)), "Quick Repair Units");
    EXPECT_EQ(price(), "500");
    purchase();
    EXPECT_EQ(game().score, 100'000 - 5'000);
    EXPECT_FALSE(game().unlockedUpgrade[1][0]);
    EXPECT_FALSE(game().categoryDisabled[1]);
}

// The tenth missile costs 10,000,000,000; then "MAX LEVEL", a shake, and nothing more to buy.
TEST_F(BuildDialogTest, MissilesStopAtTenWithMaxLevel) {
    game().defenseLevel = 9;
    DataManager::saveData(SaveKey::DEFENSE_LEVEL, 9);
    setScore(100'000'000'000);
    start();
    requestMissiles();
    EXPECT_EQ(offered(), catalogue::OfferKind::Missile);
    EXPECT_EQ(price(), "10,000,000,000");
    EXPECT_EQ(text(dialog().getRowLabel(0, true)), "AUTO DEFENSE MISSILES");
    purchase();
    EXPECT_EQ(game().score, 0);
    EXPECT_EQ(game().defenseLevel, 10);
    EXPECT_EQ(DataManager::loadData(SaveKey::DEFENSE_LEVEL, 0), 10);
    EXPECT_EQ(price(), "MAX LEVEL");
    EXPECT_EQ(text(dialog().getPtsLabel()), "");
    EXPECT_TRUE(shakes());
    EXPECT_TRUE(dialog().isOpen());
    setScore(int64_t(1) << 60);
    frame();
    EXPECT_EQ(dialog().getPriceLabel()->getColor(), kRed) << "nothing left to sell";
    purchase();
    EXPECT_EQ(game().defenseLevel, 10);
    EXPECT_EQ(game().score, int64_t(1) << 60);
    // Closing by hand ends the missile offer: the level-up button then offers the level-up.
    tap(dialog().getCloseButton());
    runSeconds(0.6f);
    EXPECT_FALSE(dialog().isOpen());
    request(0);
    EXPECT_EQ(offered(), catalogue::OfferKind::MotherLevel);
}

// A mother-base level goes through the battlefield to the cannon and is stored.
TEST_F(BuildDialogTest, MotherBaseLevelRaisesTheCannon) {
    setScore(2'000'000);
    start();
    request(0);
    EXPECT_EQ(offered(), catalogue::OfferKind::MotherLevel);
    EXPECT_EQ(price(), "200,000");
    EXPECT_EQ(text(dialog().getRowLabel(0, true)), "UPGRADE TO LV. 2");
    purchase();
    EXPECT_EQ(game().score, 0);
    EXPECT_EQ(game().baseCount[0], 1);
    EXPECT_EQ(DataManager::loadData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, 0), 0), 1);
    EXPECT_EQ(manager().getMotherBase()->getAttackBySecond(), 500);
    runSeconds(0.6f);
    EXPECT_FALSE(dialog().isOpen());
}

// The missile offer lasts as long as its window: closed by another screen (the battle
// scene hides this dialog when it opens its own), the mother base's level-up button then
// offers the level-up again, not another missile.
TEST_F(BuildDialogTest, AMissileWindowClosedByAnotherScreenLeavesTheLevelUpButtonItsOwn) {
    setScore(2'000'000);
    start();
    tap(manager().getMotherBase()->getAddMissileButton());
    runSeconds(0.6f);
    ASSERT_TRUE(dialog().isOpen());
    EXPECT_EQ(offered(), catalogue::OfferKind::Missile);
    dialog().hide();
    frame();
    tap(manager().getMotherBase()->getLevelUpButton());
    runSeconds(0.6f);
    ASSERT_TRUE(dialog().isOpen());
    EXPECT_EQ(offered(), catalogue::OfferKind::MotherLevel);
    EXPECT_EQ(text(dialog().getRowLabel(0, true)), "UPGRADE TO LV. 2");
}

// At level 4 there is nothing more to buy: the purchase only closes the window.
TEST_F(BuildDialogTest, MotherBaseAtTheTopLevelOnlyCloses) {
    setBases(0, 3);
    setScore(5'000);
    start();
    request(0);
    EXPECT_EQ(price(), "0");
    purchase();
    EXPECT_EQ(game().score, 5'000);
    EXPECT_EQ(game().baseCount[0], 3);
    runSeconds(0.6f);
    EXPECT_FALSE(dialog().isOpen());
}

// Every offer's rows stay one line within the window's 420-unit rows.
TEST_F(BuildDialogTest, EveryOfferFitsItsRows) {
    setScore(int64_t(1) << 50);
    start();
    auto checkRows = [&](const std::string& what) {
        for (int row = 0; row < PopUpDialogForLayer::kRows; ++row) {
            for (bool heading : {true, false}) {
                const tg::Label* label = dialog().getRowLabel(row, heading);
                ASSERT_NE(label, nullptr);
                EXPECT_LE(label->getContentSize().width * label->getScaleX(), 420.5f) << what << " row " << row;
                EXPECT_LE(label->getContentSize().height, 40) << what << " row " << row << " wraps";
            }
        }
    };
    for (int c = 1; c <= 9; ++c) {
        for (int k = 0; k <= 3; ++k) {
            requestUpgrade(c, k, true, false);
            checkRows("category " + std::to_string(c) + " item " + std::to_string(k));
            dialog().hide();
        }
    }
    request(0);
    checkRows("mother base level");
    dialog().hide();
    requestMissiles();
    checkRows("missile");
}

// The tutorial's build and repair steps cannot be closed by hand; other statuses can.
TEST_F(BuildDialogTest, CloseButtonsFollowTheTutorial) {
    setScore(1'000);
    start();
    struct Case {
        TutorialStatus status;
        bool closes;
    };
    for (const Case c : {Case{TutorialStatus::BuildFirstBase, false}, Case{TutorialStatus::Repair, false},
                         Case{TutorialStatus::Finished, true}}) {
        SCOPED_TRACE(toInt(c.status));
        setTutorialStatus(c.status);
        request(1);
        tap(dialog().getCloseButton());
        runSeconds(0.6f);
        EXPECT_EQ(dialog().isOpen(), !c.closes);
        EXPECT_EQ(modal().isHeld(), !c.closes);
        dialog().hide();
    }
}

// The first base during the tutorial's build step moves the tutorial on.
TEST_F(BuildDialogTest, TutorialBuildStepAdvancesOnTheFirstBase) {
    setScore(2'000);
    start();
    setTutorialStatus(TutorialStatus::BuildFirstBase);
    manager().state().tutorialPointerVisible = true;
    request(1);
    purchase();
    EXPECT_EQ(tutorialStatus(), toInt(TutorialStatus::AboutBases));
    EXPECT_EQ(manager().state().tutorialSubStep, TutorialStep::Done);
    EXPECT_FALSE(manager().state().tutorialPointerVisible);
}

// Opening hides the host's web-view icon ads; closing shows them again on phones only.
TEST_F(BuildDialogTest, WebViewIconAdsAreHiddenWhileOpenOnPhones) {
    struct Case {
        bool tablet;
        int shownAfterClose;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.tablet);
        bridge->tablet = c.tablet;
        if (!scene) start();
        bridge->iconAdsShown = bridge->iconAdsHidden = 0;
        request(1);
        EXPECT_EQ(bridge->iconAdsHidden, 1);
        tap(dialog().getCloseButton());
        runSeconds(0.6f);
        EXPECT_EQ(bridge->iconAdsShown, c.shownAfterClose);
    }
}

// Each purchase is on disk the moment it is made, with its price paid: a second reader of
// the file (as after a kill at that moment) finds the lowered points beside the item, and
// the tutorial step a purchase completes, with no periodic save in between.
TEST_F(BuildDialogTest, EveryPurchaseReachesTheDiskWithItsPrice) {
    using SaveKey::indexed;
    struct Case {
        const char* name;
        std::function<void()> open;         // the state, then the request
        std::string key;                             // what the purchase stores
        std::string value;
        int tutorialAfter;                           // the stored tutorial status
    };
    const Case cases[] = {
        {"the first base in the tutorial",
         [this] {
             start();
             setTutorialStatus(TutorialStatus::BuildFirstBase);
             request(1);
         },
         indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, 1), "1", toInt(TutorialStatus::AboutBases)},
        {"a further base",
         [this] {
             setBases(1, 4);
             start();
             request(1);
         },
         indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, 1), "5", toInt(TutorialStatus::Finished)},
        {"an upgrade",
         [this] {
             setBases(1, 20);
             start();
             requestUpgrade(1, 1, true, false);
         },
         indexed(SaveKey::DATA_UNLOCK_LIST, 1, 0), "true", toInt(TutorialStatus::Finished)},
        {"the repair in the tutorial",
         [this] {
             setBases(2, 3);
             game().categoryDisabled[2] = true;
             DataManager::saveData(indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 2), true);
             start();
             setTutorialStatus(TutorialStatus::Repair);
             request(2);
         },
         indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 2), "false", toInt(TutorialStatus::AttackAgain)},
        {"a mother-base level",
         [this] {
             start();
             request(0);
         },
         indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, 0), "1", toInt(TutorialStatus::Finished)},
        {"a missile",
         [this] {
             start();
             requestMissiles();
         },
         SaveKey::DEFENSE_LEVEL, "1", toInt(TutorialStatus::Finished)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        setScore(100'000'000);
        DataManager::saveInt64(SaveKey::DATA_SAVE_TOTAL_SCORE, 100'000'000);
        game().totalScore = 100'000'000;
        c.open();
        const int64_t before = game().score;
        purchase();
        ASSERT_LT(game().score, before);
        tg::Store reader;
        ASSERT_TRUE(reader.open(dir.path()));
        EXPECT_EQ(reader.getStringForKey(c.key), c.value);
        EXPECT_EQ(reader.getStringForKey(SaveKey::DATA_SAVE_SCORE), int64Text(game().score));
        EXPECT_EQ(reader.getStringForKey(SaveKey::DATA_SAVE_TOTAL_SCORE), int64Text(game().totalScore));
        EXPECT_EQ(reader.getIntegerForKey(SaveKey::DATA_SAVE_TUTORIAL_STATUS), c.tutorialAfter);
    }
}

// The view alone, its owner's purchase scripted: the purchase button hands the owner the
// offer the request shows (a damaged band's repair whichever button asked) and spends
// nothing itself; the window then shows the owner's answer.
TEST_F(BuildDialogTest, TheViewHandsItsOfferToTheOwnerAndShowsTheAnswer) {
    using catalogue::OfferKind;
    using catalogue::Refusal;
    struct Case {
        const char* name;
        DialogRequest request;
        catalogue::Offer offer;       // what onBuy is given
        catalogue::BuyResult answer;  // what it answers
        bool shakes, openAfter;
    };
    auto receipt = [](OfferKind kind, int category, int countAfter) {
        return catalogue::Receipt{.offer = {kind, category}, .countAfter = countAfter};
    };
    const Case cases[] = {
        {"a base refused", {1}, {OfferKind::Base, 1}, Refusal::TooFewPoints, true, true},
        {"a further base bought", {1}, {OfferKind::Base, 1}, receipt(OfferKind::Base, 1, 2), false, true},
        {"a first base bought", {1}, {OfferKind::Base, 1}, receipt(OfferKind::Base, 1, 1), false, false},
        {"an upgrade bought", {3, 2, true, false}, {OfferKind::Upgrade, 3, 2},
         receipt(OfferKind::Upgrade, 3, 0), false, false},
        {"a damaged band's upgrade button", {2, 1, true, false}, {OfferKind::Repair, 2},
         receipt(OfferKind::Repair, 2, 3), false, false},
        {"a refusal while busy", {.category = 0, .missiles = true}, {OfferKind::Missile, 0}, Refusal::Busy, false, true},
        {"the top mother-base level", {0}, {OfferKind::MotherLevel, 0}, Refusal::Maximum, false, false},
    };
    setBases(1, 5);
    setBases(2, 3);
    game().categoryDisabled[2] = true;
    DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, 2), true);
    setScore(123'450);
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<catalogue::Offer> asked;
        PopUpDialogForLayer view(modal());
        ASSERT_TRUE(view.init([&](const catalogue::Offer& o) {
            asked.push_back(o);
            return c.answer;
        }));
        title->addChild(view.getRoot(), 1000);
        view.show(c.request);
        runSeconds(0.6f);
        const tg::Vec2 home = view.getContainerHome();
        tap(view.getPurchaseButton());
        bool moved = false;
        for (int i = 0; i < 18; ++i) {
            frame();
            moved = moved || view.getContainer()->getPositionX() != home.x;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], c.offer);
        EXPECT_EQ(moved, c.shakes);
        runSeconds(0.6f);
        EXPECT_EQ(view.isOpen(), c.openAfter);
        EXPECT_EQ(game().score, 123'450) << "the owner pays, not the view";
        EXPECT_EQ(game().baseCount[1], 5);
    }
}

}  // namespace
}  // namespace screentest
