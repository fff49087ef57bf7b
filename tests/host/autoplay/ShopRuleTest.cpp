// The automatic player's purchase rule: fewest points per attack, saving up for a near
// better offer, a new kind of base first.
#include <gtest/gtest.h>

#include <vector>

#include "host/desktop/autoplay/ShopRule.h"

namespace tg::desktop {
namespace {

using Kind = ShopChoice::Kind;

// One row of the table: the offers on show, the points in hand, the income in points per second
// and the choice they must lead to. The name is printed when the row fails.
struct Case {
    const char* name;
    std::vector<ShopOffer> offers;
    int64_t points;
    double income;
    ShopChoice expected;
};

class ShopRuleCases : public ::testing::TestWithParam<Case> {};

// A default ShopRule is used, so the rows also pin its usual wait. Against kTwo with 1 point per
// second, 200 points leave 100 s to wait for offer 2 and the rule saves up; 100 points leave 200 s
// and it buys offer 1.
TEST_P(ShopRuleCases, Chooses) {
    const Case& c = GetParam();
    EXPECT_EQ(ShopRule{}.choose(c.offers, c.points, c.income), c.expected) << c.name;
}

// Offer 1: 100 points for 1 attack (100 per attack); offer 2: 300 for 5 (60 per attack).
const std::vector<ShopOffer> kTwo = {{1, 100, 1, false}, {2, 300, 5, false}};

// The wait limit counts only while something else can be bought: with 50 points and 0.01 per
// second offer 2 is 25,000 s away, yet the rule still saves for it.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopRuleCases,
    ::testing::Values(
        Case{"both affordable: the better ratio, though dearer", kTwo, 1000, 1, {Kind::Buy, 2}},
        Case{"the better one 100 s of income away: save up", kTwo, 200, 1, {Kind::SaveUp, 2}},
        Case{"the better one 200 s away: the best affordable now", kTwo, 100, 1, {Kind::Buy, 1}},
        Case{"nothing affordable: save up for the best", kTwo, 50, 0.01, {Kind::SaveUp, 2}},
        Case{"no income: the best affordable", kTwo, 150, 0, {Kind::Buy, 1}},
        Case{"an offer adding nothing is never taken", {{1, 10, 0, false}}, 1000, 1, {Kind::Nothing, 0}},
        Case{"no offers", {}, 1000, 1, {Kind::Nothing, 0}},
        Case{"a new kind first when affordable", {{1, 10, 5, false}, {3, 500, 0, true}}, 1000, 1, {Kind::Buy, 3}},
        Case{"a new kind near: save up for it", {{1, 10, 5, false}, {3, 500, 0, true}}, 400, 1, {Kind::SaveUp, 3}},
        Case{"a new kind far off: the ratio rule", {{1, 10, 5, false}, {3, 5000, 0, true}}, 400, 1, {Kind::Buy, 1}},
        Case{"ties: the earlier", {{1, 100, 1, false}, {2, 200, 2, false}}, 1000, 1, {Kind::Buy, 1}}),
    [](const ::testing::TestParamInfo<Case>& param) { return "case" + std::to_string(param.index); });

TEST(ShopRule, SavingUpFollowsTheWaitItIsGiven) {
    ShopRule patient;
    patient.saveUpSeconds = 1000;
    // Offer 2 is 200 s away, beyond the default wait but within 1000 s.
    EXPECT_EQ(patient.choose(kTwo, 100, 1), (ShopChoice{Kind::SaveUp, 2}));
    ShopRule hasty;
    hasty.saveUpSeconds = 0;
    // One point short at 1000 points per second is a wait of 0.001 s, still more than the 0 s
    // allowed, so offer 1 is bought.
    EXPECT_EQ(hasty.choose(kTwo, 299, 1000), (ShopChoice{Kind::Buy, 1}));
}

}  // namespace
}  // namespace tg::desktop
