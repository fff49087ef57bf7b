// What a player sees the moment the battlefield is built: soldiers already marching for a
// returning player (none when only the mother base produces), standing troops by power.
#include "engine/scene/Sprite.h"
#include "tests/game/manager/BattleFixture.h"

namespace {

using battletest::BattleTest;

class FieldSetUp : public BattleTest {};

struct SetUpCase {
    const char* what;
    bool firstStart;
    int64_t battlePower;
    int category1Bases;
    TutorialStatus tutorialStatus;
    int marching;      // soldiers placed on the field at once
    int troopsShown;   // standing troops visible at once
};

TEST_F(FieldSetUp, ReturningPlayersFindTheFieldBusy) {
    using enum TutorialStatus;
    const SetUpCase cases[] = {
        {"returning, 5,000 a second", false, 5'000, 5, AboutBases, 100, 166},
        {"returning, beyond 200 soldiers", false, 50'000, 5, AboutBases, 200, 500},
        {"only the mother base produces: nowhere to place them", false, 5'000, 0, AboutBases, 0, 166},
        {"first start: an empty field, fifty troops", true, 5'000, 5, AboutBases, 0, 166},
        {"first start, weak", true, 600, 5, AboutBases, 0, 50},
        {"before the battle loops run, troops wait for the talk about bases", false, 5'000, 5, Welcome, 100, 0},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        setTutorialStatus(c.tutorialStatus);
        game().firstStart = c.firstStart;
        game().battlePower = c.battlePower;
        setBases(1, c.category1Bases);
        game().bossLevel = 3;
        build();
        int marching = 0;
        for (auto& s : manager->getSoldiers()) marching += s->state == CharAI::kMarching;
        EXPECT_EQ(marching, c.marching);
        EXPECT_EQ(activeSoldiers(), c.marching);
        int shown = 0;
        for (auto& t : manager->getStandingTroops()) {
            EXPECT_EQ(t->state, CharAI::kStanding);
            shown += t->GetSprite()->isVisible();
        }
        EXPECT_EQ(shown, c.troopsShown);
    }
}

}  // namespace
