// The mega cannon on a real field: a shot at a living monster hurts (at most to 0) and pays
// its damage; a shot at 0 HP runs the kill sequence, pays the kill bonus once and stores
// the kill's local date and time.
#include "tests/game/monster/MonsterTestSupport.h"

#include "engine/scene/Sprite.h"

namespace monstertest {
namespace {

class CannonTest : public MonsterTest {
protected:
    int64_t cannonTotal() { return DataManager::loadInt64(SaveKey::TOTAL_CANNON_ATTACK_ADD_COIN, -1); }
};

TEST_F(CannonTest, ShotAtALivingMonsterNeverKillsIt) {
    struct Case {
        int motherBaseLevel;
        int64_t damageShown;
        int64_t hpAfter;
    };
    const Case cases[] = {{0, 50, 105'600 - 500}, {3, 50'000'000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mother base level index " << c.motherBaseLevel);
        game().baseCount[0] = c.motherBaseLevel;
        DataManager::saveData(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, 2), "105600");
        DataManager::saveInt64(SaveKey::TOTAL_CANNON_ATTACK_ADD_COIN, 0);
        place(2);
        const int64_t scoreBefore = game().score;

        EXPECT_TRUE(boss->cannonAttack());
        EXPECT_EQ(boss->NowBossHp(), c.hpAfter);
        step(framesFor(0.5));
        EXPECT_EQ(game().score - scoreBefore, 10 * c.damageShown);
        EXPECT_EQ(cannonTotal(), 10 * c.damageShown);
        EXPECT_EQ(boss->HpChangeByRecoveryOrCannon(), -c.damageShown);

        step(framesFor(5));
        EXPECT_FALSE(boss->checkBossDead());
        EXPECT_FALSE(battle.events.killStarted);
    }
}

TEST_F(CannonTest, ShotAtZeroHpRunsTheKillSequence) {
    place(2);  // kill bonus 1,260 points
    boss->getAttack(boss->NowBossHp());
    ASSERT_EQ(boss->NowBossHp(), 0);
    DataManager::saveInt64(SaveKey::TOTAL_CANNON_ATTACK_ADD_COIN, 5);
    const int64_t scoreBefore = game().score;

    EXPECT_FALSE(boss->cannonAttack());
    EXPECT_TRUE(battle.events.killStarted);
    step(framesFor(0.5));
    EXPECT_EQ(game().score - scoreBefore, 12'600);
    EXPECT_EQ(boss->HpChangeByRecoveryOrCannon(), -1'260);
    EXPECT_EQ(cannonTotal(), 5 + 12'600);

    // One band open: the explosions start after 0.5 s and the big one ends 1.9 s later.
    step(framesFor(0.5 + 1.9 - 0.5) - 1);
    EXPECT_FALSE(boss->checkBossDead());
    EXPECT_TRUE(boss->getBossSprite()->getParent()) << "still on the field during the explosions";
    step(1);
    EXPECT_TRUE(boss->checkBossDead());
    EXPECT_EQ(DataManager::loadData(SaveKey::bossDeadDays(2), ""), "2026/03/05");
    EXPECT_EQ(DataManager::loadData(SaveKey::bossDeadSecond(2), ""), "07:04");
    EXPECT_EQ(boss->getBossSprite()->getParent(), nullptr);
    EXPECT_EQ(boss->getHpFrame()->getParent(), nullptr);
    EXPECT_EQ(boss->getAttackNode()->getParent(), nullptr);

    // Nothing hurts, pays or attacks once the killing blow has landed.
    EXPECT_FALSE(boss->cannonAttack());
    boss->AttackEnemy(1);
    EXPECT_FALSE(boss->isFireEnemy());
    boss->getAttack(1'000);
    step(framesFor(1));
    EXPECT_EQ(game().score - scoreBefore, 12'600);
    EXPECT_EQ(boss->NowBossHp(), 0);
}

// Hit points below one shown point are the kill chance however they arrive (a stored
// value, the credit for time away): the cannon finishes the monster. Left at 1..9 tenths
// the monster would ignore all damage and every shot would find it alive, and a monster
// without regeneration (level 1) could never be killed.
TEST_F(CannonTest, LessThanOnePointLeftIsTheKillChanceWhereverItComesFrom) {
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored" : "set by the time-away credit");
        if (stored) DataManager::saveData(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, 1), "5");
        place(1);
        if (!stored) boss->setBossHp(5);
        EXPECT_EQ(boss->NowBossHp(), 0);
        EXPECT_FALSE(boss->cannonAttack()) << "the shot is the killing blow";
        step(framesFor(3));
        EXPECT_TRUE(boss->checkBossDead());
        DataManager::saveData(SaveKey::indexed(SaveKey::MY_BOSS_HP_BY_LEVEL, 1), "30");
    }
}

TEST_F(CannonTest, NextMonsterOnTheSameObjectStartsAlive) {
    place(2);
    boss->getAttack(boss->NowBossHp());
    boss->cannonAttack();
    step(framesFor(3));
    ASSERT_TRUE(boss->checkBossDead());

    game().openedCategories = 2;
    place(3);
    EXPECT_FALSE(boss->checkBossDead());
    EXPECT_EQ(boss->NowBossHp(), 1'737'600);
    boss->getAttack(10);
    EXPECT_EQ(boss->NowBossHp(), 1'737'590) << "damage counts again";
    EXPECT_TRUE(boss->cannonAttack()) << "a new monster is hurt, not killed";
}

}  // namespace
}  // namespace monstertest
