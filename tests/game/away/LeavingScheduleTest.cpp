// What leaving the game schedules: the notices (role, time, text, order) and the
// pre-rolled missile and attack times, for a few states.
#include "game/scenes/away/LeavingSchedule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using away::NoticeRole;

// Draws the given numbers in turn; fails the test when more are asked for.
away::RandomSource drawsOf(std::vector<int64_t> values) {
    auto next = std::make_shared<size_t>(0);
    return [values = std::move(values), next]() -> int64_t {
        if (*next >= values.size()) {
            ADD_FAILURE() << "more random draws than expected";
            return 0;
        }
        return values[(*next)++];
    };
}

std::vector<NoticeRole> roles(const away::LeavingPlan& plan) {
    std::vector<NoticeRole> out;
    for (const away::Notice& n : plan.notices) out.push_back(n.role);
    return out;
}

TEST(LeavingSchedule, TheSevenTextsInBothLanguages) {
    struct Case {
        NoticeRole role;
        const char* english;
        const char* japanese;
    };
    const Case cases[] = {
        {NoticeRole::MoraleLow, "The morale is low! Come back and give them a push!",
         "防衛軍兵士の士気が下がっています！戦場に復帰をお願いします！"},
        {NoticeRole::MonsterWeakened, "The monster is weakened! Please authorize the use of mega cannon!",
         "モンスターを倒すチャンスです！[メガ・キャノン]の発射許可を！"},
        {NoticeRole::BaseDamaged, "Warning: Forward base damaged. Repair immediately!",
         "Warning:施設が被害を受けています。速やかに修復を！"},
        {NoticeRole::Million, "1 million battle points reached! Congratulations!",
         "おめでとうございます！Battle Ptsが100万Ptsを超えました！"},
        {NoticeRole::Billion, "1 billion battle points reached! Congratulations!",
         "おめでとうございます！Battle Ptsが10億Ptsを超えました！"},
        {NoticeRole::Trillion, "1 trillion battle points reached! Congratulations!",
         "おめでとうございます！Battle Ptsが1兆Ptsを超えました！"},
        {NoticeRole::MissilesUsedUp, "All Auto Defense Missiles are used! Bases in danger!",
         "防衛ミサイルの残弾数が0になりました！ベースが危険です、直ちに再配備を！"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(away::noticeText(c.role, false), c.english);
        EXPECT_STREQ(away::noticeText(c.role, true), c.japanese);
    }
}

TEST(LeavingSchedule, WithNothingGoingOnOnlyTheMoraleReminderIsScheduled) {
    // No battle power: no milestone is ever reached (its time would be infinite), and with
    // no monster hit points stored and no bases nothing else happens.
    away::LeavingInput in;
    in.storedMorale = 100;
    in.defenseLevel = 3;  // missiles, but no eligible category: no times are rolled
    const away::LeavingPlan plan = away::planLeaving(in, drawsOf({}));
    ASSERT_EQ(plan.notices.size(), 1u);
    EXPECT_EQ(plan.notices[0].role, NoticeRole::MoraleLow);
    EXPECT_EQ(plan.notices[0].seconds, 18000);
    EXPECT_STREQ(plan.notices[0].text, "The morale is low! Come back and give them a push!");
    EXPECT_TRUE(plan.missileTimes.empty());
    EXPECT_TRUE(plan.attackTimes.empty());

    in.japanese = true;
    in.storedMorale = 0;  // none stored: the reminder is already due
    const away::LeavingPlan japanese = away::planLeaving(in, drawsOf({}));
    ASSERT_EQ(japanese.notices.size(), 1u);
    EXPECT_EQ(japanese.notices[0].seconds, -18000);
    EXPECT_STREQ(japanese.notices[0].text, "防衛軍兵士の士気が下がっています！戦場に復帰をお願いします！");
}

TEST(LeavingSchedule, AFullDayOfBattleInSchedulingOrder) {
    away::LeavingInput in;
    in.storedMorale = 150;       // T = 27,000 s
    in.battlePower = 10'000;     // 150,000 tenths of estimate a second at first
    in.score = 9'000'000;        // the million falls in second 6
    in.defenseLevel = 2;
    in.openedCategories = 3;
    in.eligible = {1, 2, 3};
    const away::LeavingPlan plan = away::planLeaving(in, drawsOf({100, 3700, 50}));

    EXPECT_EQ(roles(plan),
              (std::vector<NoticeRole>{NoticeRole::MoraleLow, NoticeRole::Million, NoticeRole::Billion,
                                       NoticeRole::Trillion, NoticeRole::MonsterWeakened, NoticeRole::MissilesUsedUp,
                                       NoticeRole::BaseDamaged}));
    ASSERT_EQ(plan.notices.size(), 7u);
    EXPECT_EQ(plan.notices[0].seconds, 27000);
    EXPECT_EQ(plan.notices[1].seconds, 6);
    // The estimate ends at 2,947,500,000 tenths; the rest at half the power (float).
    EXPECT_NEAR(plan.notices[2].seconds, (10'000'000'000 - 2'947'500'000) / 5000, 1);
    EXPECT_NEAR(plan.notices[3].seconds, (10'000'000'000'000 - 2'947'500'000) / 5000, 256);
    EXPECT_EQ(plan.notices[4].seconds, 100);  // no hit points stored: 0 / 500 + (150 − 50)
    EXPECT_EQ(plan.notices[5].seconds, 3600 + 100);  // the second missile's roll is 3700 mod 3600
    EXPECT_EQ(plan.notices[6].seconds, 8 + 2 * 3600 + 50);  // flight (3 − 1 − 1) × 3 + 5 = 8

    EXPECT_EQ(plan.missileTimes, (std::vector<int32_t>{100, 3700}));
    // Half of three eligible categories: only the first is attacked, after both missiles.
    EXPECT_EQ(plan.attackTimes, (std::vector<std::pair<int, int32_t>>{{1, 8 + 2 * 3600 + 50}}));
}

TEST(LeavingSchedule, MilestonesPassedInOneSecondComeInOrderBeforeTheWeakenedMonster) {
    away::LeavingInput in;
    in.storedMorale = 150;
    in.battlePower = 1'000'000'000'000;  // passes every milestone in the first second
    in.millionShown = true;              // already reached once: not announced
    in.hp = 1000;
    const away::LeavingPlan plan = away::planLeaving(in, drawsOf({}));
    EXPECT_EQ(roles(plan), (std::vector<NoticeRole>{NoticeRole::MoraleLow, NoticeRole::Billion, NoticeRole::Trillion,
                                                    NoticeRole::MonsterWeakened}));
    for (size_t i = 1; i < plan.notices.size(); ++i) EXPECT_EQ(plan.notices[i].seconds, 0) << i;
}

TEST(LeavingSchedule, TheMonsterWeakensWhereItsHitPointsRunOut) {
    // 100 power at morale 100: 10 tenths of damage a second, no regeneration: 55 tenths
    // are gone in second 5.
    away::LeavingInput in;
    in.storedMorale = 100;
    in.battlePower = 100;
    in.hp = 55;
    const away::LeavingPlan plan = away::planLeaving(in, drawsOf({}));
    ASSERT_GE(plan.notices.size(), 2u);
    EXPECT_EQ(plan.notices[1].role, NoticeRole::MonsterWeakened);
    EXPECT_EQ(plan.notices[1].seconds, 5);
    // Afterwards it is below 0: no second weakened notice from the closing estimate.
    for (size_t i = 2; i < plan.notices.size(); ++i) EXPECT_NE(plan.notices[i].role, NoticeRole::MonsterWeakened);
}

}  // namespace
