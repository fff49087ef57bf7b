// One soldier's life on a real field: entrance, the march and its duration, the tutorial's
// straight run-in, the explosion with its casualty and the return to the pool, being blown
// away on a kill, and the standing troops keeping clear of the cannon.
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/core/Renderer.h"
#include "engine/scene/TextureCache.h"
#include "tests/game/manager/BattleFixture.h"

namespace {

using battletest::BattleTest;
using battletest::kFrame;

// Each test drives one soldier by hand through the pool slot from spare() and checks its state,
// sprite and the casualty count frame by frame, so nothing else on the field may use that slot.
class SoldierLife : public BattleTest {
protected:
    // The last slot of the pool: no spawner reaches it while fewer than ten bands are open.
    CharAI& spare() { return *manager->getSoldiers().back(); }

    // The soldier supplies the sprite and this hangs it on the layer, which a running soldier
    // needs to be part of the scene. A failed create only records a failure here and returns null,
    // so callers assert on the result before using it.
    tg::Sprite* place(CharAI& soldier, int imageId, tg::Vec2 at) {
        tg::Sprite* sprite = soldier.create(imageId, at);
        EXPECT_NE(sprite, nullptr);
        if (sprite) layer->addChild(sprite, Util::LAYER_UI);
        return sprite;
    }

    // Compares texture addresses, not pixels. This works because the cache hands back the same
    // texture for the same path.
    bool shows(tg::Sprite* sprite, const std::string& picture) {
        return sprite->getTexture() == tg::TextureCache::getInstance().addImage(picture).get();
    }
};

// The seconds follow from the height still to climb, in bands of 250: (450 + 250 * opened - y) /
// 250 bands, times 1.5, plus 1. With one band open and y 575 that is half a band, so 0.75 + 1 =
// 1.75 s. At y 1200 with two open the sum is negative, and the expected march is 0.
struct MarchCase {
    int opened;
    float y;
    float seconds;
};

TEST_F(SoldierLife, TheMarchTakesOneAndAHalfSecondsPerBandStillToGoPlusOne) {
    for (const MarchCase c : {MarchCase{1, 450, 2.5f}, MarchCase{1, 575, 1.75f}, MarchCase{3, 450, 5.5f},
                              MarchCase{2, 1200, 0.0f}}) {
        SCOPED_TRACE(c.y);
        // Every case needs its own field, but the framework sets up just once per test. The field
        // in place is torn down first, and the last one is left to the framework, so set-up and
        // tear-down stay paired.
        TearDown();
        SetUp();
        setTutorialStatus(TutorialStatus::Welcome);  // no loops; a soldier at the front runs straight in
        game().openedCategories = c.opened;
        game().bossLevel = c.opened;
        build();
        CharAI& soldier = spare();
        tg::Sprite* sprite = place(soldier, 0, {200, c.y});
        ASSERT_NE(sprite, nullptr);
        soldier.MoveFrontAction(1);
        EXPECT_EQ(sprite->getOpacity(), 255);
        // Rounded because the float quotient can fall just short of a whole frame. The loop stops
        // one frame early, and the two frames after it let the march end on the computed frame or
        // the next. With an arrival of 0 the loop body never runs and a single frame must do.
        const int arrival = int(std::lround(c.seconds / kFrame));
        for (int f = 0; f < arrival - 1; ++f) {
            frame();
            ASSERT_EQ(soldier.state, CharAI::kMarching) << "frame " << f;
            ASSERT_NEAR(sprite->getPositionX(), 200, 1e-3) << "straight up";
        }
        runFrames(arrival == 0 ? 1 : 2);
        EXPECT_EQ(soldier.state, CharAI::kRunningIn);
    }
}

TEST_F(SoldierLife, TheWalkCycleShowsFourFramesASecondAndEndsOnTheFirst) {
    setTutorialStatus(TutorialStatus::Welcome);
    game().openedCategories = 3;
    game().bossLevel = 3;
    build();
    CharAI& soldier = spare();
    tg::Sprite* sprite = place(soldier, 5, {200, 450});
    ASSERT_NE(sprite, nullptr);
    soldier.MoveFrontAction(5);  // a 5.5 s march: five whole cycles
    // Sampling at 0.125 s, 0.375 s and so on keeps each look away from the instant a picture
    // changes, where rounding could show either one. Quarter 6, for example, is seen at 1.625 s
    // and must show picture 3.
    runSeconds(0.125f);          // look in the middle of each quarter second
    for (int quarter = 0; quarter < 20; ++quarter) {
        EXPECT_TRUE(shows(sprite, "Char/5_walk0" + std::to_string(quarter % 4 + 1) + ".png")) << quarter;
        runSeconds(0.25f);
    }
    // The clock stands at 5.125 s here and at 5.375 s after the next run, both inside the last
    // half second of the 5.5 s march.
    EXPECT_TRUE(shows(sprite, "Char/5_walk01.png")) << "the last half cycle is not walked";
    runSeconds(0.25f);
    EXPECT_TRUE(shows(sprite, "Char/5_walk01.png"));
}

struct EntranceCase {
    int category;
    float x, y;
    float endY;      // 540 out of the mother base; the base's own height otherwise
    float scaleX;    // facing toward where it walks
};

TEST_F(SoldierLife, TheEntranceFadesInAndWalksTwoSecondsTowardTheCentreLine) {
    const float cx = Util::POINT_CENTER.x;
    for (const EntranceCase c : {EntranceCase{0, cx, 300, 540, 1}, EntranceCase{0, 100, 300, 540, -1},
                                 EntranceCase{3, 600, 1301.7f, 1301, 1}}) {
        SCOPED_TRACE(c.category);
        TearDown();
        SetUp();
        setTutorialStatus(TutorialStatus::Welcome);
        game().openedCategories = 4;
        game().bossLevel = 4;
        build();
        CharAI& soldier = spare();
        tg::Sprite* sprite = place(soldier, c.category == 0 ? 0 : c.category, {c.x, c.y});
        ASSERT_NE(sprite, nullptr);
        soldier.MoveAction(c.category);
        EXPECT_EQ(soldier.state, CharAI::kEntering);
        EXPECT_EQ(sprite->getOpacity(), 0);
        EXPECT_EQ(sprite->getScaleX(), c.scaleX);
        // The walk stops short of the centre line, covering 540/630 of the gap for category 0 and
        // 1290/1380 for category 3. A gap of 63 would give a step of 54, and a soldier already on
        // the line gets 0.
        const float dx = (cx - c.x) / float(c.category * 250 + 630) * float(c.category * 250 + 540);
        int frames = 0;
        bool opaqueAfterFade = false;
        // The cap of 300 frames turns a soldier that never leaves this state into a failed check
        // instead of an endless loop.
        while (soldier.state == CharAI::kEntering && frames < 300) {
            frame();
            ++frames;
            // Frame 31 is the first after the 30 frames of fade-in. Other categories pass without
            // a look, since their random wait may still be running then.
            if (frames == 31) opaqueAfterFade = sprite->getOpacity() == 255 || c.category != 0;
        }
        // 0.5 s fade-in and 2 s walk; a forward soldier first waits up to 0.9 s.
        if (c.category == 0) EXPECT_EQ(frames, 150);
        else EXPECT_TRUE(frames >= 150 && frames <= 204) << frames;
        EXPECT_TRUE(opaqueAfterFade);
        EXPECT_EQ(sprite->getOpacity(), 255);
        EXPECT_EQ(soldier.state, CharAI::kMarching);
        EXPECT_NEAR(sprite->getPositionX(), c.x + dx, 0.01f);
        EXPECT_NEAR(sprite->getPositionY(), c.endY, 3);  // at most a frame of its march
    }
}

TEST_F(SoldierLife, DuringTheTutorialEverySoldierRunsStraightIn) {
    for (TutorialStatus status : {TutorialStatus::CannonIntro, TutorialStatus::AboutBases}) {
        SCOPED_TRACE(toInt(status));
        TearDown();
        SetUp();
        setTutorialStatus(status);
        setBases(1, 10);
        game().bossLevel = 5;
        build();
        bool loitered = false;
        for (int f = 0; f < 60 * 40; ++f) {
            frame();
            // Gathered over every frame and soldier, because a soldier may loiter briefly and be
            // gone by the end of the 40 seconds.
            for (auto& s : manager->getSoldiers()) loitered |= s->state == CharAI::kLoitering;
        }
        EXPECT_GT(game().casualties, 20);
        // Follows the order of the enum: CannonIntro must show no loitering at all, while a status
        // after it must show some.
        EXPECT_EQ(loitered, status > TutorialStatus::CannonIntro);
    }
}

TEST_F(SoldierLife, RunningInEndsBesideTheMonsterInAnExplosionThatFreesTheSlot) {
    setTutorialStatus(TutorialStatus::Welcome);
    game().bossLevel = 2;
    build();
    runSeconds(3);  // the monster has walked in
    const tg::Vec2 m = boss().getPosition();
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        // The second side takes the same slot again, which works because the first pass ends with
        // the soldier free and its sprite detached.
        CharAI& soldier = spare();
        tg::Sprite* sprite = place(soldier, 0, {m.x + side * 150, 700});
        ASSERT_NE(sprite, nullptr);
        const int64_t casualties = game().casualties;
        soldier.attackCallBack();
        EXPECT_EQ(soldier.state, CharAI::kRunningIn);
        EXPECT_EQ(sprite->getScaleX(), side < 0 ? -1.0f : 1.0f);
        // The extra frame lets the one-second run finish and its follow-up take effect before the
        // checks.
        runSeconds(1.0f + kFrame);
        // On the monster's near side, below its centre.
        EXPECT_EQ(sprite->getPositionX() < m.x, side < 0);
        EXPECT_LT(sprite->getPositionY(), m.y);
        EXPECT_TRUE(shows(sprite, "effects/soldier_explode01.png") || shows(sprite, "effects/soldier_explode02.png") ||
                    shows(sprite, "effects/soldier_explode03.png"));
        EXPECT_EQ(game().casualties, casualties + 1);
        runSeconds(1.0f);
        EXPECT_EQ(soldier.state, CharAI::kFree);
        EXPECT_EQ(sprite->getParent(), nullptr);
    }
}

TEST_F(SoldierLife, SoldiersAtTheSameSpotBesideTheMonsterEndAtTheSamePoint) {
    setTutorialStatus(TutorialStatus::Welcome);
    game().bossLevel = 2;
    build();
    runSeconds(3);
    const tg::Vec2 m = boss().getPosition();
    std::vector<float> endX;
    for (int i = 0; i < 2; ++i) {
        // Two different slots are used because the first soldier is still exploding when the
        // second is placed. The pool must hold at least 600 soldiers.
        CharAI& soldier = *manager->getSoldiers()[size_t(598 + i)];
        tg::Sprite* sprite = place(soldier, 0, {m.x - 90, 760});
        ASSERT_NE(sprite, nullptr);
        soldier.attackCallBack();
        runSeconds(1.0f + kFrame);
        endX.push_back(sprite->getPositionX());
    }
    // Exact equality is intended: the end point may depend on the starting spot, but not on chance
    // or on the slot.
    EXPECT_EQ(endX[0], endX[1]);
}

TEST_F(SoldierLife, BlownAwayOnAKillCountsNoCasualty) {
    setTutorialStatus(TutorialStatus::Welcome);
    game().bossLevel = 2;
    build();
    CharAI& soldier = spare();
    tg::Sprite* sprite = place(soldier, 4, {150, 600});
    ASSERT_NE(sprite, nullptr);
    // Set by hand so that the soldier counts as being at the front without marching there first.
    soldier.state = CharAI::kLoitering;
    const int64_t casualties = game().casualties;
    soldier.explosionCharAI();
    EXPECT_TRUE(shows(sprite, "Char/4_fly_away.png"));
    EXPECT_EQ(sprite->getScaleY(), -1.0f);
    runSeconds(1.0f + kFrame);
    EXPECT_EQ(soldier.state, CharAI::kFree);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(game().casualties, casualties);
}

TEST_F(SoldierLife, StandingTroopsMillAboutInFrontOfTheBaseAndClearOfTheCannon) {
    setTutorialStatus(TutorialStatus::AboutBases);
    game().bossLevel = 2;
    build();
    const float cx = Util::POINT_CENTER.x;
    const float halfW = manager->GetCannonSizeW() / 2;
    // The cannon is treated as a box around the centre line whose middle is 100 high, so its top
    // is half its height above that.
    const float cannonTop = manager->GetCannonSizeH() / 2 + 100;
    // With a width of zero the box would be empty and the check on each troop below could not
    // fail.
    ASSERT_GT(halfW, 0);
    std::vector<tg::Vec2> start;
    for (auto& t : manager->getStandingTroops()) start.push_back(t->GetSprite()->getPosition());
    runSeconds(30);
    int moved = 0;
    for (size_t i = 0; i < start.size(); ++i) {
        CharAI& troop = *manager->getStandingTroops()[i];
        EXPECT_EQ(troop.state, CharAI::kStanding);
        const tg::Vec2 p = troop.GetSprite()->getPosition();
        // Counted before the skip below, so a troop still walking counts as moved. The starts are
        // matched by index, so the list must keep its order during the run.
        moved += !(p == start[i]);
        EXPECT_LE(p.y, 514);  // placed at most 497 high; a step never goes above 514
        // Where a step ends (a walk may cross the cannon's corner on its way).
        if (troop.GetSprite()->getNumberOfRunningActions() > 0) continue;
        EXPECT_FALSE(p.y < cannonTop && p.x > cx - halfW && p.x < cx + halfW) << "troop " << i << " in the cannon";
    }
    // Keeps the test from passing on a field where the troops are missing or simply stand still.
    EXPECT_GT(moved, 400);
}

}  // namespace
