// The monster's level table, growth above level 10 in single precision, and the type draw.
#include "game/battle/BossStats.h"
#include "game/core/Saturate.h"

#include <gtest/gtest.h>

namespace {

TEST(BossLevels, TableForLevelsOneToTen) {
    struct Row {
        // The level as the player counts it, starting at 1; it is also printed with a failing row.
        int level;
        // Health in whole points. The stats hold tenths, so the check multiplies by ten: level 1
        // shows 3 and must give 30.
        int64_t shownHp;
        int64_t regeneration;
        int64_t killBonus;
        float scale;
    };
    const Row rows[] = {
        {1, 3, 0, 100, 0.8f},
        {2, 10560, 25, 1260, 1.0f},
        {3, 173760, 100, 12060, 1.0f},
        {4, 3871800, 1000, 141060, 1.0f},
        {5, 31580000, 7500, 1047000, 1.0f},
        {6, 229000000, 40000, 12408000, 1.0f},
        {7, 1180000000, 200000, 99422666, 1.0f},
        {8, 6000000000, 750000, 948373333, 0.8f},
        {9, 39400000000, 5000000, 19764500000, 0.8f},
        {10, 866000000000, 75000000, 311075250000, 0.9f},
    };
    for (const auto& row : rows) {
        const boss::LevelStats stats = boss::levelStats(row.level);
        EXPECT_EQ(stats.maxHpTenths, row.shownHp * 10) << "level " << row.level;
        EXPECT_EQ(stats.regeneration, row.regeneration) << "level " << row.level;
        EXPECT_EQ(stats.killBonus, row.killBonus) << "level " << row.level;
        // Exact comparison works because both sides are floats taken straight from literals, with
        // no arithmetic in between.
        EXPECT_EQ(stats.scale, row.scale) << "level " << row.level;
    }
    // Level 0 lies below the table and must give the same 30 tenths as level 1.
    EXPECT_EQ(boss::levelStats(0).maxHpTenths, 30);
}

// From level 10 on, health grows by 1.05 a level, regeneration and kill bonus by 1.2. The expected
// numbers include float rounding: 8660000000000 * 1.05 is 9093000000000 exactly, but level 11 must
// give 9092999413760. Doing the growth in double would break these rows.
TEST(BossLevels, GrowthAboveTenIsSinglePrecision) {
    struct Row {
        int level;
        int64_t maxHpTenths;
        int64_t regeneration;
        int64_t killBonus;
    };
    const Row rows[] = {
        {11, 9092999413760, 90000000, 373290303488},
        {12, 9547649384448, 108000008, 447948390400},
        {13, 10025031434240, 129600016, 537538101248},
    };
    for (const auto& row : rows) {
        const boss::LevelStats stats = boss::levelStats(row.level);
        EXPECT_EQ(stats.maxHpTenths, row.maxHpTenths) << "level " << row.level;
        EXPECT_EQ(stats.regeneration, row.regeneration) << "level " << row.level;
        EXPECT_EQ(stats.killBonus, row.killBonus) << "level " << row.level;
        // The size does not carry on from level 10's 0.9; it is back to 1.0 here.
        EXPECT_EQ(stats.scale, 1.0f) << "level " << row.level;
    }
}

// The values reach the 64-bit limit at different levels. By level 200 health has grown about
// 10,600-fold and still fits, while 1.2 to the power 190 has pushed regeneration and kill bonus
// past it.
TEST(BossLevels, VeryHighLevelsSaturate) {
    const boss::LevelStats at200 = boss::levelStats(200);
    EXPECT_EQ(at200.maxHpTenths, 91935037691265024);
    EXPECT_EQ(at200.regeneration, kInt64Max);
    EXPECT_EQ(at200.killBonus, kInt64Max);
    const boss::LevelStats at1000 = boss::levelStats(1000);
    EXPECT_EQ(at1000.maxHpTenths, kInt64Max);
    EXPECT_EQ(at1000.regeneration, kInt64Max);
    EXPECT_EQ(boss::levelStats(2000000000).maxHpTenths, kInt64Max);

    int64_t previousHp = 0;
    for (int level = 1; level <= 1000; ++level) {
        const int64_t hp = boss::levelStats(level).maxHpTenths;
        // Equal neighbours are allowed because capped levels repeat the same value. A wrapped
        // overflow would show up as a drop.
        ASSERT_GE(hp, previousHp) << "level " << level;
        previousHp = hp;
    }
}

TEST(BossTypes, TypeOfEachLevel) {
    struct Case {
        int level;
        int stored;
        // The random number is passed in, so each case has one fixed answer. The drawn types match
        // draw % 10 + 1, for example 13 gives 4.
        long draw;
        int type;
    };
    // Levels 1 to 10 give their own number as the type, whatever is stored. Above 11 a stored 1 to
    // 10 wins over the draw; 0 or the level number itself, such as 12, does not count as a type.
    const Case cases[] = {
        {1, 1, 7, 1},     {7, 7, 3, 7},    {10, 10, 0, 10},
        {11, 11, 5, 1},   {11, 6, 5, 1},   // level 11 is always Twin Tail
        {12, 12, 0, 1},   {12, 12, 13, 4}, {15, 15, 19, 10},  // nothing stored: draw
        {12, 6, 0, 6},                     // drawn once, reused after a restart
        {12, 0, 2, 3},    {3, 42, 0, 3},   // a stored value that is not a type
    };
    for (const auto& c : cases) {
        EXPECT_EQ(boss::typeForLevel(c.level, c.stored, c.draw), c.type)
            << "level " << c.level << " stored " << c.stored;
    }
}

TEST(BossTypes, PerTypeTable) {
    EXPECT_STREQ(boss::typeInfo(1).name, "Twin Tail");
    EXPECT_EQ(boss::typeInfo(1).fireballFrames, 3);
    EXPECT_EQ(boss::typeInfo(2).idleFrames, 4);
    EXPECT_EQ(boss::typeInfo(2).walkFrames, 0);
    EXPECT_EQ(boss::typeInfo(7).hpFrameLift, -20);
    EXPECT_EQ(boss::typeInfo(8).addLayerY, -11);
    EXPECT_FLOAT_EQ(boss::typeInfo(8).attackScaleY, 4.02f);
    EXPECT_STREQ(boss::typeInfo(10).name, "Radovevire");
    // The type number is padded to two digits in the file name, so 1 becomes 01 and 10 stays as it
    // is.
    EXPECT_EQ(boss::monsterPicture(1, "idle01"), "Boss/monster01_idle01.png");
    EXPECT_EQ(boss::monsterPicture(10, "shadow"), "Boss/monster10_shadow.png");
    EXPECT_EQ(boss::typeInfo(10).attackArea, 150);
    const bool shadows[] = {true, true, true, true, true, false, true, true, false, false};
    for (int type = 1; type <= 10; ++type) {
        // Each entry must carry the number it is looked up by, which catches a row out of order.
        EXPECT_EQ(boss::typeInfo(type).type, type);
        EXPECT_EQ(boss::typeInfo(type).fireballShadow, shadows[type - 1]) << "type " << type;
    }
}

}  // namespace
