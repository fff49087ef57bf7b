// The battle screen's rules as tables: the attack value's colour by morale, morale's tick,
// bar and picture, the under-powered threshold, the special-unit timer and its countdown,
// and the shake's random range on the process's generator.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "game/scenes/BattleSceneRules.h"

namespace {

using namespace battle_scene;

// The rows sit on both sides of the band edges: 99 and 100, 119 and 120, 149 and 150 must give
// different colours, while 100, 110 and 119 share one. A comparison changed from "at least" to
// "above" fails here.
TEST(BattleSceneRulesTest, LabelColourFollowsTheShownMultiplier) {
    struct Case {
        int morale;
        tg::Color3B colour;
    };
    const Case cases[] = {{50, {190, 13, 13}},   {99, {190, 13, 13}},   {100, {206, 232, 253}},
                          {110, {206, 232, 253}}, {119, {206, 232, 253}}, {120, {65, 181, 255}},
                          {131, {65, 181, 255}},  {140, {95, 225, 141}},  {145, {95, 225, 141}},
                          {149, {95, 225, 141}},  {150, {255, 252, 166}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.morale);
        EXPECT_EQ(myLabelColor(c.morale), c.colour);
    }
}

// The delay follows the morale after the tick, not before it: 99 becomes 100 and already waits six
// seconds. A tick that starts at 150 or above is the exception and asks for one second again.
TEST(BattleSceneRulesTest, MoraleTicksOnePointASecondThenOneEverySixUpTo150) {
    struct Case {
        int morale;
        bool tutorialFinished;
        int after;
        float nextDelay;
        bool stored;
    };
    // The last column says whether the value moved and so needs storing. Morale 180 is cut to 150
    // and counts as changed, while 150 staying at 150 does not. In the tutorial rows the delay
    // still depends on the morale, 1 at 70 and 6 at 120.
    const Case cases[] = {
        {50, true, 51, 1, true},    {98, true, 99, 1, true},     {99, true, 100, 6, true},
        {100, true, 101, 6, true},  {149, true, 150, 6, true},
        {150, true, 150, 1, false}, {180, true, 150, 1, true},   // at the top it stays; above it comes down
        {70, false, 70, 1, false},  {120, false, 120, 6, false}, // during the tutorial nothing climbs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.morale);
        const MoraleTick tick = moraleTick(c.morale, c.tutorialFinished);
        EXPECT_EQ(tick.morale, c.after);
        EXPECT_FLOAT_EQ(tick.nextDelay, c.nextDelay);
        EXPECT_EQ(tick.changed, c.stored);
    }
}

TEST(BattleSceneRulesTest, MoraleDisplayAndAttackValue) {
    // The bar maps 50 to 150 onto 5 to 100 percent, 0.95 for each point, so 100 gives 5 + 50 ×
    // 0.95 = 52.5.
    EXPECT_FLOAT_EQ(moraleBarPercent(50), 5);
    EXPECT_FLOAT_EQ(moraleBarPercent(100), 52.5f);
    EXPECT_FLOAT_EQ(moraleBarPercent(150), 100);
    EXPECT_EQ(moraleMultiplierPicture(50), "UI/morale_05x.png");
    // The picture shows whole tenths, rounded down: 125 is a multiplier of 1.25 and uses the 1.2
    // picture.
    EXPECT_EQ(moraleMultiplierPicture(125), "UI/morale_12x.png");
    EXPECT_EQ(moraleMultiplierPicture(150), "UI/morale_15x.png");
    EXPECT_EQ(moraleMultiplierPicture(0), "UI/morale_05x.png");  // no picture below 0.5
    EXPECT_FLOAT_EQ(moraleFactor(109), 1.0f);
    EXPECT_FLOAT_EQ(moraleFactor(150), 1.5f);
    EXPECT_EQ(attackValue(1000, 100), 1000);
    // The attack uses the same rounded-down factor as the picture, so 125 gives 1000 × 1.2 = 1200
    // and not 1250. In the same way 99 counts as 0.9.
    EXPECT_EQ(attackValue(1000, 125), 1200);
    EXPECT_EQ(attackValue(1000, 99), 900);
    EXPECT_EQ(attackValue(INT64_MAX, 150), INT64_MAX);  // saturates, no overflow
}

TEST(BattleSceneRulesTest, UnderPoweredWhileTheAttackIsNotAboveAFifthOfTheLevel) {
    struct Case {
        int opened;
        int64_t attack;
        bool under;
    };
    // The limit itself still counts as under-powered. With three opened the level is 100 and a
    // fifth is 20, so 20 is under and 21 is not. With one opened the limit is 0, so an attack of 1
    // is already enough.
    const Case cases[] = {{1, 0, true},          {1, 1, false},         {2, 5, true},  {2, 6, false},
                          {3, 20, true},         {3, 21, false},        {4, 200, true}, {6, 8000, true},
                          {6, 8001, false},      {10, 15000000, true},  {10, 15000001, false},
                          {0, 0, true},          {11, 15000000, true}};  // outside 1-10: the nearest level
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opened << " / " << c.attack);
        EXPECT_EQ(isUnderPowered(c.attack, c.opened), c.under);
    }
}

TEST(BattleSceneRulesTest, UnitTimerAddsOneChargeAnHourUpToTwenty) {
    struct Case {
        int charges, recoverTime;
        int chargesAfter, recoverAfter;
        bool shown;
        int shownTime;
        bool charged, frame;
    };
    // A tick takes one second off first and then checks for zero. In the second row 1 drops to 0,
    // which is shown, and the same tick adds the charge and sets the next hour of 3600 seconds.
    const Case cases[] = {
        {0, 3600, 0, 3599, true, 3599, false, true},
        {19, 1, 20, 3600, true, 0, true, false},    // shows 00:00, the 20th charge, frame hidden
        {20, 3600, 20, 3600, false, 0, false, false},  // full: the countdown stands
        {20, 0, 20, 0, false, 0, false, false},     // no 21st charge
        {5, 0, 6, 3600, false, 0, true, true},      // already at 0: the charge comes at once
        {3, -7, 4, 3600, false, 0, true, true},     // a broken stored time does not stall it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.charges << " / " << c.recoverTime);
        const UnitTimerTick tick = unitTimerTick(c.charges, c.recoverTime);
        EXPECT_EQ(tick.charges, c.chargesAfter);
        EXPECT_EQ(tick.recoverTime, c.recoverAfter);
        EXPECT_EQ(tick.countdownChanged, c.shown);
        // The shown time has a meaning only when the countdown changed; the zeros in the other
        // rows are fillers and are not compared.
        if (c.shown) {
            EXPECT_EQ(tick.shownTime, c.shownTime);
        }
        EXPECT_EQ(tick.charged, c.charged);
        EXPECT_EQ(tick.frameVisible, c.frame);
    }
}

TEST(BattleSceneRulesTest, CountdownText) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes do not roll over into hours: a full hour reads 60:00. Negative seconds read as zero.
    for (const Case c : {Case{0, "00:00"}, Case{59, "00:59"}, Case{60, "01:00"}, Case{3599, "59:59"},
                         Case{3600, "60:00"}, Case{-5, "00:00"}}) {
        EXPECT_EQ(unitCountdownText(c.seconds), c.text) << c.seconds;
    }
}

TEST(BattleSceneRulesTest, RangeRandomUsesTheNextDrawOfTheGenerator) {
    tg::random::seed(42);
    std::vector<int64_t> draws;
    for (int i = 0; i < 50; ++i) draws.push_back(tg::random::lrand48());
    // Seeding again with the same number replays the recorded sequence. Each call must take
    // exactly one draw: an extra or a skipped one would shift all later values against the list.
    tg::random::seed(42);
    for (int64_t r : draws) {
        const float v = fgRangeRand(-30, 30);
        // Dividing by 2 to the power of 31 turns the draw into a fraction, which is stretched over
        // the width of 60 and moved down by 30. A draw of 1073741824 gives 0.5 and so 0.
        EXPECT_FLOAT_EQ(v, -30 + float(double(r) / 2147483648.0) * 60);
        EXPECT_GE(v, -30);
        EXPECT_LT(v, 30);
    }
}

}  // namespace
