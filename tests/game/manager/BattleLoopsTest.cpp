// The battlefield's clocks on a real field: income and monster damage per second by morale,
// forward-base spawning by visible buildings, the mother-base spawn interval.
#include <vector>

#include "game/battle/ForwardBaseLayer.h"
#include "game/battle/MainLayer.h"
#include "tests/game/manager/BattleFixture.h"

namespace {

using battletest::BattleTest;
using battletest::kFrame;

class BattleLoops : public BattleTest {
protected:
    // 1 (mother base, level 1) + 4 × 1 + 1 × 5 + 11 × 90 = 1,000 points per second.
    void buildThousandPerSecond() {
        setBases(1, 4);
        setBases(2, 1);
        setBases(4, 11);
        game().openedCategories = 4;
        game().bossLevel = 3;  // 173,760 shown HP: lasts well beyond the test
        build();
    }
};

struct MoraleCase {
    int morale;
    int64_t perSecondTenths;  // 1,000 points × the factor, in tenths
};

TEST_F(BattleLoops, IncomeAndDamagePerSecondFollowTheTruncatedMoraleFactor) {
    for (const MoraleCase c : {MoraleCase{100, 10'000}, MoraleCase{159, 15'000}, MoraleCase{95, 9'000}}) {
        SCOPED_TRACE(c.morale);
        TearDown();
        SetUp();
        setTutorialStatus(TutorialStatus::AboutBases);
        buildThousandPerSecond();
        game().morale = c.morale;
        // The damage loop starts 5 s after the monster; regeneration ticks at 5 s and 10 s.
        runSeconds(5.35f);
        ASSERT_EQ(game().battlePower, 1000);
        const int64_t score = game().score;
        const int64_t hp = boss().NowBossHp();
        runFrames(60);  // exactly one second: ten 0.1 s ticks of each loop
        EXPECT_EQ(game().score - score, c.perSecondTenths);
        EXPECT_EQ(hp - boss().NowBossHp(), c.perSecondTenths);
    }
}

TEST_F(BattleLoops, NothingIsEarnedOrDealtBeforeTutorialStatusTwoStartsTheLoopsOnce) {
    setTutorialStatus(TutorialStatus::Welcome);
    buildThousandPerSecond();
    runSeconds(8);
    EXPECT_EQ(game().score, 0);
    const int64_t fullHp = boss().NowBossHp();
    EXPECT_EQ(fullHp, boss().NowBossMaxHp());

    setTutorialStatus(TutorialStatus::FirstAttack);
    runSeconds(5.35f);  // damage begins 5 s after status 2
    const int64_t score = game().score;
    const int64_t hp = boss().NowBossHp();
    runFrames(60);
    // One income loop and one damage loop, not two.
    EXPECT_EQ(game().score - score, 10'000);
    EXPECT_EQ(hp - boss().NowBossHp(), 10'000);
}

TEST_F(BattleLoops, ABattleReopenedAtTutorialStatusTwoRunsOneSetOfLoops) {
    setTutorialStatus(TutorialStatus::FirstAttack);
    buildThousandPerSecond();
    runSeconds(5.35f);
    const int64_t score = game().score;
    const int64_t hp = boss().NowBossHp();
    runFrames(60);
    EXPECT_EQ(game().score - score, 10'000);
    EXPECT_EQ(hp - boss().NowBossHp(), 10'000);
}

// Forward-base soldiers that were started over `seconds`, counted by the frames at which a
// pool slot leaves the free state, with the mother-base spawner off (tutorial status 0).
int spawnsDuring(BattleTest& t, const std::vector<std::unique_ptr<CharAI>>& pool, float seconds,
                 const std::function<void()>& frame) {
    std::vector<int> previous(pool.size(), CharAI::kFree);
    int spawned = 0;
    for (int f = 0; f < int(std::lround(seconds / kFrame)); ++f) {
        frame();
        for (size_t i = 0; i < pool.size(); ++i) {
            if (previous[i] == CharAI::kFree && pool[i]->state != CharAI::kFree) ++spawned;
            previous[i] = pool[i]->state;
        }
    }
    (void)t;
    return spawned;
}

struct SpawnCase {
    std::vector<std::pair<int, int>> bases;  // category, bases
    int opened;
    int perSecond;
};

TEST_F(BattleLoops, ForwardBasesSpawnByTheirVisibleBuildingsOncePerSecond) {
    const std::vector<SpawnCase> cases = {
        {{}, 1, 0},
        {{{3, 10}}, 3, 1},
        {{{3, 11}}, 3, 2},
        {{{1, 30}}, 1, 3},
        {{{1, 40}, {2, 30}, {3, 30}, {4, 30}, {5, 30}, {6, 30}, {7, 30}, {8, 30}, {9, 30}}, 10, 27},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.perSecond);
        TearDown();
        SetUp();
        setTutorialStatus(TutorialStatus::Welcome);
        for (auto [category, count] : c.bases) setBases(category, count);
        game().openedCategories = c.opened;
        game().bossLevel = 10;
        build();
        // Spawns at the first frame and then once a second: three in 2.5 s.
        const int spawned = spawnsDuring(*this, manager->getSoldiers(), 2.5f, [this] { frame(); });
        EXPECT_EQ(spawned, 3 * c.perSecond);
        if (c.bases.size() == 1 && c.bases[0].first == 3) {
            for (auto& s : manager->getSoldiers()) {
                if (s->state != CharAI::kFree) {
                    EXPECT_EQ(s->getImageId(), 3);
                }
            }
        }
    }
}

TEST_F(BattleLoops, CategoriesAreDrawnInProportionToTheirBuildings) {
    setTutorialStatus(TutorialStatus::Welcome);
    setBases(2, 10);
    setBases(5, 30);
    game().openedCategories = 5;
    game().bossLevel = 10;
    build();
    std::array<int, 10> byImage{};
    std::vector<int> previous(LayerManager::kSoldierCount, CharAI::kFree);
    for (int f = 0; f < 60 * 40; ++f) {
        frame();
        const auto& pool = manager->getSoldiers();
        for (size_t i = 0; i < pool.size(); ++i) {
            if (previous[i] == CharAI::kFree && pool[i]->state != CharAI::kFree) ++byImage[size_t(pool[i]->getImageId())];
            previous[i] = pool[i]->state;
        }
    }
    // 40 buildings → 4 a second for 40 s; a quarter from category 2, the rest from 5.
    EXPECT_EQ(byImage[2] + byImage[5], 160);
    EXPECT_NEAR(byImage[2], 40, 15);
    EXPECT_EQ(byImage[0] + byImage[1] + byImage[3] + byImage[4], 0);
}

struct IntervalCase {
    int cannonType;  // mother-base level: attack 1, 500, 33,333 or 2,500,000 per second
    int opened;
    float seconds;   // expected delay between mother-base soldiers
};

TEST_F(BattleLoops, MotherBaseSpawnsAtTheIntervalOfThePowerAndOpenBands) {
    for (const IntervalCase c : {IntervalCase{1, 1, 1.1795f}, IntervalCase{2, 1, 0.93f}, IntervalCase{2, 10, 0.75f},
                                 IntervalCase{3, 1, 0.05f}}) {
        SCOPED_TRACE(c.cannonType);
        TearDown();
        SetUp();
        setTutorialStatus(TutorialStatus::AboutBases);
        game().openedCategories = c.opened;
        game().bossLevel = 10;
        game().baseCount[0] = c.cannonType - 1;
        DataManager::saveData(SaveKey::DATA_SAVE_USER_CANNON_TYPE, c.cannonType);
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, 0), c.cannonType - 1);
        build();
        frame();  // battlePower follows the mother base from the first frame
        std::vector<int> spawnFrames;
        std::vector<int> previous(LayerManager::kSoldierCount, CharAI::kFree);
        for (int f = 0; f < 60 * 6; ++f) {
            frame();
            const auto& pool = manager->getSoldiers();
            for (size_t i = 0; i < pool.size(); ++i) {
                if (previous[i] == CharAI::kFree && pool[i]->state != CharAI::kFree) spawnFrames.push_back(f);
                previous[i] = pool[i]->state;
            }
        }
        ASSERT_GE(spawnFrames.size(), 4u);
        // Skip the first, which came at the power of the first frame.
        const float mean = float(spawnFrames.back() - spawnFrames[1]) * kFrame / float(spawnFrames.size() - 2);
        EXPECT_NEAR(mean, c.seconds, kFrame);
    }
}

}  // namespace
