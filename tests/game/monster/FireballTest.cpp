// Fireballs on a real field: flight time to the impact that disables a band, the 126-unit
// interception rule through a tap on the fireball, and the three-slot limit.
#include "tests/game/monster/MonsterTestSupport.h"

#include "engine/scene/Sprite.h"

namespace monstertest {
namespace {

// stored() reads counters as text, so "missing" tells a counter that was never written from one
// that holds 0. heightAboveTarget() measures in field units, independent of scrolling.
class FireballTest : public MonsterTest {
protected:
    std::string stored(const char* key) { return DataManager::loadData(key, "missing"); }
    float heightAboveTarget(int slot) {
        return boss->getFireSprite(slot)->getPositionY() - boss->getFireTarget(slot).y;
    }
};

TEST_F(FireballTest, BandIsDisabledWhenTheFlightEnds) {
    struct Case {
        int opened, category;
        double seconds;  // fade-in 0.3 + flight + final drop 0.1
    };
    // The flight takes 2 s to the last opened band and 3 s more for each band further down: with 3
    // opened, band 1 needs 2 + 2 x 3 = 8 s, 8.4 s in all, or 504 frames.
    const Case cases[] = {{1, 1, 0.3 + 2.0 + 0.1}, {3, 1, 0.3 + 8.0 + 0.1}, {3, 2, 0.3 + 5.0 + 0.1}, {3, 3, 2.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opened " << c.opened << " category " << c.category);
        game().openedCategories = c.opened;
        // The store, the monster object and the record live on through all cases. The first two
        // both hit band 1, so a flag left set would fail the check for an early landing.
        game().categoryDisabled = {};
        place(3);
        boss->AttackEnemy(c.category);
        ASSERT_TRUE(boss->isFireActive(0));
        EXPECT_TRUE(battle.warningActive);

        const int frames = framesFor(c.seconds);
        step(frames - 1);
        EXPECT_FALSE(game().categoryDisabled[size_t(c.category)]) << "landed a frame early";
        step(1);
        EXPECT_TRUE(game().categoryDisabled[size_t(c.category)]);
        EXPECT_TRUE(boss->categoryHit);
        EXPECT_TRUE(DataManager::loadData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, c.category), false));
        EXPECT_FALSE(boss->isFireActive(0));
        EXPECT_FALSE(battle.warningActive);
        // Reset by hand so that the next case proves its own impact instead of seeing this one's
        // flag.
        boss->categoryHit = false;
    }
    // The launch counter adds up over the four cases, since place() doesn't reset it.
    EXPECT_EQ(stored(SaveKey::TOTAL_BOSS_ATTACK_COURT), "4");
}

TEST_F(FireballTest, TapWhileHighSendsARocketThatShootsTheFireballDown) {
    place(3);  // regeneration 100: a shot-down fireball pays 1,000 points
    boss->AttackEnemy(1);
    // Stops in the narrow window from 126 up to 135 units, the lowest heights at which a tap still
    // shoots. The assertion after it catches a frame step that jumps past the window.
    stepUntil([&] { return heightAboveTarget(0) < 135.0f; }, 600);
    ASSERT_GE(heightAboveTarget(0), 126.0f);

    const float scrollY = -300;
    const tg::Vec2 fire = boss->getFireSprite(0)->getPosition();
    // The fireball's position is in the field, the tap's on the screen, so the scroll is added
    // here and handed to onTouchBegan() as well.
    tg::Touch touch = touchAt({fire.x, fire.y + scrollY});
    const int64_t scoreBefore = game().score;
    EXPECT_TRUE(boss->onTouchBegan(&touch, nullptr, scrollY));
    EXPECT_TRUE(boss->isFireLocked(0));
    EXPECT_EQ(boss->getFireSprite(0)->getChildrenCount(), 3u) << "three lock-on marks";
    // The counter rises with the tap that locks on, before the rocket has arrived.
    EXPECT_EQ(stored(SaveKey::TOTAL_KILL_ENEMY_COURT), "1");

    // A second tap on the locked fireball is taken and does nothing more.
    EXPECT_TRUE(boss->onTouchBegan(&touch, nullptr, scrollY));
    EXPECT_EQ(stored(SaveKey::TOTAL_KILL_ENEMY_COURT), "1");

    step(framesFor(0.5));  // the rocket arrives
    // Ten times the regeneration of 100 is 1,000 points, held as 10,000 tenths in the score.
    EXPECT_EQ(game().score - scoreBefore, 10 * 100 * 10);
    EXPECT_EQ(boss->HpChangeByRecoveryOrCannon(), -1000);
    // GetEnemyPoint() hands out the place of the explosion once; the second call gives the zero
    // vector. More than 48 units above the target means the fireball was hit in flight.
    const tg::Vec2 shotDown = boss->GetEnemyPoint();
    EXPECT_GT(shotDown.y, boss->getFireTarget(0).y + 48);
    EXPECT_EQ(boss->GetEnemyPoint(), tg::Vec2());

    step(framesFor(0.8));  // explosion grown and faded
    EXPECT_FALSE(boss->isFireActive(0));
    EXPECT_FALSE(battle.warningActive);
    // Longer than the whole 2.4 s from launch to impact, so a fireball that was still falling
    // would have landed by now.
    step(framesFor(3));
    EXPECT_FALSE(game().categoryDisabled[1]) << "a shot-down fireball never lands";
}

// Below 126 units a tap on the fireball is still consumed, but it neither locks the fireball nor
// counts as a kill.
TEST_F(FireballTest, TapWithin126OfTheTargetIsTakenButShootsNothing) {
    place(3);
    boss->AttackEnemy(1);
    stepUntil([&] { return heightAboveTarget(0) < 126.0f; }, 600);
    ASSERT_GT(heightAboveTarget(0), 48.0f) << "still in flight";

    const float scrollY = -300;
    const tg::Sprite* fire = boss->getFireSprite(0);
    const float x0 = float(int(fire->getPositionX()));
    const float y0 = float(int(fire->getPositionY() + scrollY));
    // The tap box reaches 10 units beyond half the sprite's width, truncated to whole units. A tap
    // exactly on the edge misses, one half a unit inside is taken.
    const float half = float(int(fire->getContentSize().width * 0.5f + 10));
    struct Tap {
        tg::Vec2 offset;
        bool taken;
    };
    const Tap taps[] = {{{0, 0}, true},         {{half - 0.5f, 0}, true}, {{half, 0}, false},
                        {{-half, 0}, false},    {{0, half - 0.5f}, true}, {{0, -half}, false}};
    // No frame is stepped between the taps, so the fireball stays put and the offsets remain valid
    // for all of them.
    for (const Tap& tap : taps) {
        SCOPED_TRACE(testing::Message() << "offset " << tap.offset.x << ", " << tap.offset.y);
        tg::Touch touch = touchAt({x0 + tap.offset.x, y0 + tap.offset.y});
        EXPECT_EQ(boss->onTouchBegan(&touch, nullptr, scrollY), tap.taken);
    }
    EXPECT_FALSE(boss->isFireLocked(0));
    EXPECT_EQ(stored(SaveKey::TOTAL_KILL_ENEMY_COURT), "missing");

    // The ignored taps must not hold up the fall: one second covers the rest of the flight and the
    // final drop.
    step(framesFor(1.0));
    EXPECT_TRUE(game().categoryDisabled[1]);
}

TEST_F(FireballTest, FourthFireballIsNotLaunched) {
    game().openedCategories = 10;
    place(3);
    for (int category = 1; category <= 3; ++category) boss->AttackEnemy(category);
    // Taken with all three slots in use, as the baseline that a refused launch must leave
    // unchanged, along with the third sprite and the launch counter.
    const size_t nodes = boss->getAttackNode()->getChildrenCount();
    const tg::Sprite* third = boss->getFireSprite(2);

    boss->AttackEnemy(4);
    EXPECT_EQ(boss->getAttackNode()->getChildrenCount(), nodes);
    EXPECT_EQ(boss->getFireSprite(2), third);
    EXPECT_EQ(stored(SaveKey::TOTAL_BOSS_ATTACK_COURT), "3");
    EXPECT_FALSE(game().categoryDisabled[4]);

    // A freed slot takes the next fireball again.
    boss->removeEnemy(1);
    // Slots count from 0, so the gap is in the middle; the new fireball must fill slot 1 while 0
    // and 2 stay in use.
    boss->AttackEnemy(4);
    EXPECT_TRUE(boss->isFireActive(1));
    // The target height follows from the band, not the slot: band 4 gives 4 x 250 + 450 = 1450.
    EXPECT_EQ(boss->getFireTarget(1).y, 4 * 250 + 450);
}

}  // namespace
}  // namespace monstertest
