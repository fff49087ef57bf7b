// Attack per second with the highest bought upgrade only, the marks it refreshes, and the
// repair price fixed when a category is hit.
#include "tests/game/bases/BasesTestSupport.h"

#include "engine/platform/Store.h"
#include "engine/scene/Label.h"
#include "game/core/NumberText.h"
#include "game/core/SaveKeys.h"

namespace basestest {
namespace {

// Holds the checks of output per second. Game counts and upgrade flags are set first, then a band
// is built on them and asked for its power, which also brings its label and upgrade marks up to
// date.
class Attack : public BasesTest {};

// Power is bases times the category's yield times the factor of the highest bought upgrade: 2, 20
// or 200. Factors don't multiply together: 50 bases of category 3 at 22 each with the first two
// bought give 50 * 22 * 20 = 22,000. The locks in these cases follow the base count alone and are
// gone at 20, 50 and 100 bases.
TEST_F(Attack, HighestBoughtUpgradeOnlyAndItsMarks) {
    struct Case {
        const char* name;
        int category;
        int quantity;
        std::array<bool, 3> bought;
        int64_t power;
        std::array<bool, 3> lockedShown;
    };
    const Case cases[] = {
        {"category 3, 50 bases, first two bought", 3, 50, {true, true, false}, 22'000, {false, false, true}},
        {"third bought first: x200 at once", 3, 100, {false, false, true}, 440'000, {false, false, false}},
        {"first bought after the third stays x200", 3, 100, {true, false, true}, 440'000, {false, false, false}},
        {"category 1, 20 bases, first upgrade", 1, 20, {true, false, false}, 40, {false, true, true}},
        {"19 bases keep every lock", 2, 19, {false, false, false}, 95, {true, true, true}},
        {"none built", 9, 0, {false, false, false}, 0, {true, true, true}},
        {"category 9, 101 bases, second bought", 9, 101, {false, true, false}, 101LL * 501'187 * 20, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().baseCount[size_t(c.category)] = c.quantity;
        game().unlockedUpgrade[size_t(c.category)] = c.bought;
        ForwardBaseLayer& b = band(c.category);
        // Must come before the label and mark checks, since this call refreshes both.
        EXPECT_EQ(b.getAttackBySecond(), c.power);
        ASSERT_TRUE(b.getAttackLabel());
        EXPECT_EQ(b.getAttackLabel()->getString(), "ATTACK POWER: " + GetStringByScore(c.power));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(b.getBoughtMark(k)->isVisible(), c.bought[size_t(k)]) << "bought mark " << k;
            EXPECT_EQ(b.getLockedMark(k)->isVisible(), c.lockedShown[size_t(k)]) << "locked mark " << k;
        }
        // band() hands back an existing band, so the slot is emptied to give the next case a newly
        // built one.
        bases[size_t(c.category - 1)].reset();
    }
}

TEST_F(Attack, DamagedCategoryYieldsNothingButItsLabelKeepsTheValue) {
    game().baseCount[3] = 50;
    game().unlockedUpgrade[3] = {true, true, false};
    ForwardBaseLayer& b = band(3);
    ASSERT_EQ(b.getAttackBySecond(), 22'000);

    game().categoryDisabled[3] = true;
    b.disableCategory(false, kFrame);
    EXPECT_TRUE(b.isDisableCategory());
    EXPECT_EQ(b.getAttackBySecond(), 0);
    // The zero is returned without being written to the label, which still shows the last working
    // value.
    EXPECT_EQ(b.getAttackLabel()->getString(), "ATTACK POWER: 22,000");
}

class Repair : public BasesTest {};

// The score is kept in tenths: 20,000,000 is 2,000,000 points, whose 5% share for category 1 is
// 100,000. Ten bases make 10 per second, so 100 seconds cost 1,000 and that smaller figure wins.
// Category 9 takes 15%, so 100 points give 15.
TEST_F(Repair, PriceIsTheSmallerOfTheShareOfPointsAndHundredSecondsOfOutput) {
    struct Case {
        const char* name;
        int category;
        int quantity;
        int64_t scoreTenths;
        int64_t price;
    };
    const Case cases[] = {
        {"category 1, 2,000,000 points, 1,000 per second", 1, 1000, 20'000'000, 100'000},
        {"category 1, 2,000,000 points, 10 per second", 1, 10, 20'000'000, 1'000},
        {"category 9, few points", 9, 1, 1'000, 15},
        {"category 4, no points", 4, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().score = c.scoreTenths;
        game().baseCount[size_t(c.category)] = c.quantity;
        // The previous case leaves the flag set, and the band has to be built undamaged before it
        // is hit.
        game().categoryDisabled[size_t(c.category)] = false;
        ForwardBaseLayer& b = band(c.category);
        game().categoryDisabled[size_t(c.category)] = true;
        b.disableCategory(true, kFrame);
        EXPECT_EQ(game().repairPrice[size_t(c.category)], c.price);
        const std::string key = SaveKey::indexed(SaveKey::DATA_SAVE_USER_NEED_POWER, c.category);
        // The 64-bit price is saved as text, so it is read back as a string.
        EXPECT_EQ(tg::Store::getInstance().typeOf(key), tg::StoreType::Text);
        EXPECT_EQ(tg::Store::getInstance().getStringForKey(key), std::to_string(c.price));
        bases[size_t(c.category - 1)].reset();
    }
}

}  // namespace
}  // namespace basestest
