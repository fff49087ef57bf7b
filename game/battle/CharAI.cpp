/*
 * Runs one soldier as a chain of timed actions on its sprite, where the last action of a stage
 * calls the method that picks the next. A new soldier enters, marches to the front line, then
 * attacks or loiters by chance until it attacks, explodes, fades and is handed back to the pool.
 * Standing troops take single steps instead, with no follow-up queued. The walk animation runs
 * beside the movement under its own tag. The callbacks hold `this`, so the sprite's actions must
 * not outlive the soldier.
 */
#include "game/battle/CharAI.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "game/battle/BossAI.h"
#include "game/battle/LayerManager.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/Saturate.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"

namespace {

constexpr int kWalkTag = 0x5A1C;  // the running chain of walk cycles
constexpr float kWalkCycleSeconds = 1.0f;

int64_t g_spritesCreated = 0;

long draw() { return long(tg::random::lrand48()); }

// A truncation that gives 0 for NaN (a soldier standing exactly where the monster is
// divides 0 by 0) instead of an undefined conversion.
int truncToInt(double v) {
    if (!(v == v)) return 0;
    return int(std::trunc(v));
}

// One random step of a wanderer: on each axis back, stay or forward by 20 + (0..59),
// drawn as r1, r2, a, b.
std::pair<float, float> wanderStep(tg::Vec2 p) {
    // Declarators run left to right, which fixes the order of the draws; as arguments of one call
    // their order would be open.
    const long r1 = draw(), r2 = draw();
    const long a = draw() % 60, b = draw() % 60;
    // With a = 15 the step is 35, and a remainder of 0, 1 or 2 moves x by -35, 0 or 35.
    return {p.x - float(a + 20) + float((r1 % 3) * (a + 20)), p.y - float(b + 20) + float((r2 % 3) * (b + 20))};
}

tg::RefPtr<tg::FiniteTimeAction> call(std::function<void()> fn) { return tg::CallFunc::create(std::move(fn)); }

}  // namespace

BossAI* CharAI::monster() const { return battle.getBoss(); }

bool CharAI::monsterGone() const {
    const BossAI* boss = monster();
    return !boss || boss->checkBossDead();
}

int64_t CharAI::spritesCreated() { return g_spritesCreated; }

std::string CharAI::walkFrameName(int imageId, int frame) {
    char name[48];
    std::snprintf(name, sizeof name, "Char/%d_walk0%d.png", imageId, frame);
    return name;
}

float CharAI::marchDuration(float y, int openedCategories) {
    // It comes to 1.5 s per 250 of height left to the front line, plus 1 s: from y = 700 with 2
    // bands open, 3 + 1 - 1.5 = 2.5 s.
    return float(openedCategories) * 1.5f + 1.0f - ((y - 450.0f) / 250.0f) * 1.5f;
}

tg::Sprite* CharAI::create(int id, tg::Vec2 point) {
    const std::string first = walkFrameName(id, 1);
    if (!sprite) {
        sprite = tg::Sprite::create(first);
        if (!sprite) return nullptr;
        ++g_spritesCreated;
    } else {
        // Actions left from the last use end in callbacks that would push the new soldier through
        // the old one's stages.
        sprite->stopAllActions();
        if (!sprite->setTexture(first)) return nullptr;
    }
    // Compared before imageId is overwritten below, otherwise a soldier changing its image set
    // would keep the old set's cycle. Without a cycle the soldier still moves, just without
    // animation.
    if (!walkAction || imageId != id) {
        tg::Animation* cycle = battle.getWalkCycle(id);
        walkAction = cycle ? tg::Animate::create(tg::RefPtr<tg::Animation>(cycle)) : nullptr;
    }
    imageId = id;
    sprite->resume();
    // The last use may have ended faded out, or upside down after explosionCharAI, so opacity and
    // both scales are set back.
    sprite->setVisible(true);
    sprite->setOpacity(255);
    sprite->setScale(1.0f, 1.0f);
    sprite->setPosition(point);
    return sprite.get();
}

void CharAI::face(float targetX) {
    sprite->setScaleX(targetX > sprite->getPositionX() ? -1.0f : 1.0f);
}

void CharAI::startWalk(float seconds) {
    // Removes the walk cycle alone; a running move goes on.
    sprite->stopActionByTag(kWalkTag);
    runMoveAnimationCallback(seconds);
}

// One cycle for each whole cycle's time in `seconds` (counted down as a chain of cycles
// would count), each starting at the frame after the last one ended: one action for the
// walk, not a new chain per cycle.
void CharAI::runMoveAnimationCallback(float seconds) {
    if (!sprite || !walkAction) return;
    // 2.7 s gives 2 cycles. Under 1 s there are none, and the soldier glides.
    unsigned cycles = 0;
    if (seconds >= float(1 << 24)) cycles = UINT_MAX;  // counting down by 1 would stall: for ever
    else
        for (float left = seconds; left >= kWalkCycleSeconds; left -= kWalkCycleSeconds) ++cycles;
    if (cycles == 0) return;
    auto walk = tg::Rerun::create(walkAction, cycles);
    walk->setTag(kWalkTag);
    sprite->runAction(walk);
}

void CharAI::MoveAction(int category) {
    if (!sprite) return;
    sprite->setOpacity(0);
    state = kEntering;
    const float x = sprite->getPositionX();
    // Goes part of the way to the centre line: 540/630 or about 86% for category 0, 1040/1130 or
    // about 92% for category 2. The sign follows the side it starts from.
    const float dx = (Util::POINT_CENTER.x - x) / float(category * 250 + 630) * float(category * 250 + 540);
    face(x + dx);
    // Out of the mother base the soldier walks up to 540; from other bases it keeps its height and
    // waits 0 to 0.9 s, so a group does not enter in step.
    const float targetY = category == 0 ? 540.0f : float(int(sprite->getPositionY()));
    const float delay = category == 0 ? 0.0f : float(draw() % 10) / 10.0f;
    sprite->runAction(tg::Sequence::create({
        tg::DelayTime::create(delay),
        tg::FadeIn::create(0.5f),
        call([this] { startWalk(2.0f); }),
        tg::MoveTo::create(2.0f, {x + dx, targetY}),
        call([this] { MoveFrontCallback(); }),
    }));
}

void CharAI::MoveFrontAction(int) {
    if (!sprite) return;
    sprite->setOpacity(255);
    MoveFrontCallback();
}

void CharAI::MoveFrontCallback() {
    if (!sprite) return;
    state = kMarching;
    // The march goes straight up, so the facing is left to chance.
    sprite->setScaleX(draw() % 2 == 1 ? 1.0f : -1.0f);
    march();
}

void CharAI::ResumeMoveAction(int) {
    if (!sprite) return;
    sprite->stopAllActions();
    march();
}

void CharAI::march() {
    const int opened = game().openedCategories;
    // Worked out from the present height, so a march restarted halfway gets just the time for the
    // rest.
    const float seconds = marchDuration(sprite->getPositionY(), opened);
    startWalk(seconds);
    sprite->runAction(tg::Sequence::create(
        tg::MoveTo::create(seconds, {sprite->getPositionX(), float(opened * 250 + 450)}),
        call([this] { randomActionCallBack(0); })));
}

void CharAI::randomActionCallBack(int mode) {
    if (tutorialStatus() <= TutorialStatus::CannonIntro) {
        attackCallBack();
        return;
    }
    // Image set 0 attacks with a 30% chance per decision, the others with 70%. Mode 0 is the first
    // decision after the march; mode 1 follows a loitering step, so the wide move below the
    // monster happens once and short steps follow.
    const long threshold = imageId != 0 ? 70 : 30;
    if (draw() % 100 < threshold) attackCallBack();
    else if (mode == 0) aroundBossCallBack();
    else StatusMoveActionCallBack();
}

void CharAI::aroundBossCallBack() {
    state = kLoitering;
    // With the monster gone nothing more is queued, and the soldier stays put until it is told
    // otherwise.
    if (!sprite || monsterGone()) return;
    BossAI* boss = monster();
    const long d = draw() % 50;
    const long radius = 200 + draw() % 3;
    // r stays below radius, so the root is real. Radius 200 with r = 120 gives h = 160: the target
    // lies 160 to one side and 60 lower than the arc's top, on an ellipse half as deep as it is
    // wide.
    const long r = draw() % radius;
    int h = int(std::trunc(std::sqrt(double(radius * radius - r * r))));
    if (draw() % 2 == 0) h = -h;
    const tg::Vec2 at = boss->getPosition();
    const float height = boss->getBossSpSize().height;
    const tg::Vec2 target{at.x + float(h), at.y - height * 0.5f + 50.0f - float(r / 2)};
    face(target.x);
    const float seconds = float(d + 1);
    startWalk(seconds);
    sprite->runAction(tg::Sequence::create({
        tg::MoveTo::create(seconds, target),
        tg::DelayTime::create(1.0f),
        call([this] { randomActionCallBack(1); }),
    }));
}

void CharAI::StatusMoveActionCallBack() {
    if (!sprite || monsterGone()) return;
    BossAI* boss = monster();
    const tg::Vec2 p = sprite->getPosition();
    auto [nx, ny] = wanderStep(p);
    const int opened = game().openedCategories;
    // An axis that would leave the allowed field keeps its old value, so the step may run along
    // one axis or stand still.
    if (ny > boss->getPosition().y + sprite->getContentSize().height * 0.5f || ny < float(opened * 250 + 540)) ny = p.y;
    if (nx < 0 || nx > Util::POINT_SCREEN.x) nx = p.x;
    face(nx);
    startWalk(1.0f);
    sprite->runAction(tg::Sequence::create({
        tg::MoveTo::create(1.0f, {nx, ny}),
        tg::DelayTime::create(1.0f),
        call([this] { randomActionCallBack(1); }),
    }));
}

void CharAI::attackCallBack() {
    state = kRunningIn;
    if (!sprite || monsterGone()) return;
    BossAI* boss = monster();
    const double area = double(boss->AttackArea());
    const double scaleY = double(boss->AttackScaleY());
    const tg::Vec2 m = boss->getPosition();
    const tg::Vec2 p = sprite->getPosition();
    const float height = boss->getBossSpSize().height;
    // Not the true direction: the angle spans -100 to 100 radians, so small differences in
    // position scatter the soldiers around the monster. Equal heights give an infinite ratio,
    // which tanh turns into 1 or -1.
    const double theta = 100.0 * double(std::tanh((m.x - p.x) / (m.y - p.y)));
    int ox = truncToInt(area * std::sin(theta));
    int oy = truncToInt(area * std::cos(theta));
    const float below = m.y - height * 0.5f - p.y;
    // The scattered offsets take the signs of the real distances, so the soldier stops on the side
    // it came from.
    if ((below > 0 && oy < 0) || (below < 0 && oy > 0)) oy = -oy;
    const float across = m.x - p.x;
    if ((across > 0 && ox < 0) || (across < 0 && ox > 0)) ox = -ox;
    sprite->setScaleX(ox > 0 ? -1.0f : 1.0f);
    startWalk(1.0f);
    // Area 130 with scale 2.5 makes an ellipse 130 by 52; the added 52 puts soldiers from below
    // between the monster's lower edge and 52 above it.
    const tg::Vec2 target{m.x - float(ox),
                          float(double(m.y - height * 0.5f) - std::trunc(double(oy) / scaleY) + area / scaleY)};
    sprite->runAction(tg::Sequence::create(tg::MoveTo::create(1.0f, target), call([this] { DeadCallBack(); })));
}

void CharAI::DeadCallBack() {
    if (!sprite) return;
    setCharDead();
    sprite->setPositionY(sprite->getPositionY() + float(draw() % 10));
}

void CharAI::setCharDead() {
    if (!sprite) return;
    // Ends the walk cycle too, which would otherwise put a walking picture over the explosion.
    sprite->stopAllActions();
    char name[48];
    std::snprintf(name, sizeof name, "effects/soldier_explode0%d.png", int(1 + draw() % 3));
    sprite->setTexture(std::string(name));
    sprite->runAction(tg::Sequence::create(tg::FadeOut::create(1.0f), call([this] { RemoveCallBack(); })));
    SaveRecord& g = game();
    // Counted as the explosion starts, not when the fade ends.
    g.casualties = saturatingAdd(g.casualties, 1);
}

void CharAI::RemoveCallBack() {
    state = kFree;
    if (!sprite) return;
    battle.removeChar(sprite.get());
}

void CharAI::explosionCharAI() {
    if (!sprite) return;
    const tg::Vec2 p = sprite->getPosition();
    const int opened = game().openedCategories;
    const float dx = Util::POINT_CENTER.x - p.x;
    const float dy = float((opened + 1) * 250 + 555) - p.y;
    const double theta = 100.0 * double(std::tanh(dx / dy));
    int px = truncToInt(double(Util::POINT_SCREEN.x) * std::sin(theta));
    const int py = truncToInt(double(Util::POINT_SCREEN.y) * std::cos(theta));
    sprite->stopAllActions();
    char name[48];
    std::snprintf(name, sizeof name, "Char/%d_fly_away.png", imageId);
    sprite->setTexture(std::string(name));
    sprite->setScaleY(-1.0f);
    const bool rightOfCentre = p.x > Util::POINT_CENTER.x;
    // Gives px the sign that carries the soldier outward on its own half of the screen; MoveTo
    // subtracts it from the centre.
    if ((rightOfCentre && px > 0) || (!rightOfCentre && px < 0)) px = -px;
    sprite->setScaleX(px > 0 ? -1.0f : 1.0f);
    auto fly = tg::MoveTo::create(1.0f, {Util::POINT_CENTER.x - float(px), p.y - float(std::abs(py))});
    sprite->runAction(tg::Sequence::create(tg::EaseOut::create(fly, 1.5f), call([this] { RemoveCallBack(); })));
}

void CharAI::statusMoveAction(bool again) { statusMoveCallBack(again); }

void CharAI::statusMoveCallBack(bool) {
    if (!sprite) return;
    const tg::Vec2 p = sprite->getPosition();
    auto [nx, ny] = wanderStep(p);
    if (ny > 514.0f || ny < sprite->getContentSize().height * 0.5f) ny = p.y;
    if (nx < -50.0f || nx > Util::POINT_SCREEN.x + 50.0f) nx = p.x;
    {
        const float halfW = battle.GetCannonSizeW() / 2;
        const float cx = Util::POINT_CENTER.x;
        // A low step that would end in front of the cannon is moved 30 past its nearer edge: with
        // a cannon 200 wide, a target 40 left of the centre becomes 130 left.
        if (ny < battle.GetCannonSizeH() / 2 + 100 && nx > cx - halfW && nx < cx + halfW)
            nx = nx < cx ? cx - halfW - 30 : cx + halfW + 30;
    }
    face(nx);
    const float wait = float(draw() % 10) / 10.0f;
    sprite->runAction(tg::Sequence::create({
        tg::DelayTime::create(wait),
        call([this] { startWalk(1.0f); }),
        tg::MoveTo::create(1.0f, {nx, ny}),
    }));
}

void CharAI::stopanimation(bool pause) {
    if (!sprite) return;
    // Pausing keeps the sequence and its callbacks, so the soldier carries on at the same point of
    // its chain.
    if (pause) sprite->pause();
    else sprite->resume();
}
