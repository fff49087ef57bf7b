// The monster's fireballs: launch, flight, impact on a forward-base band, and the rockets
// that shoot them down when the player taps them in time.
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Touch.h"
#include "game/battle/BattleState.h"
#include "game/battle/BossAI.h"
#include "game/battle/BossAISupport.h"
#include "game/battle/BossStats.h"
#include "game/battle/catalogue/BossRules.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/SoundFiles.h"
#include "game/core/Util.h"

using bossai::framesOrWait;
using bossai::game;
using bossai::spriteOrEmpty;

namespace {

constexpr float kFireballFrame = 0.2f;
constexpr float kRocketFrame = 0.2f;

// `frame` is a two-digit number such as "01", or "shadow".
std::string fireballPicture(int type, const std::string& frame) {
    return "effects/Fireballs/fireball" + boss::typeCode(type) + "_" + frame + ".png";
}

// Added to a target's y so that the picture's lower edge, not its middle, meets that height.
float halfHeight(const tg::Node* node) { return node->getContentSize().height * 0.5f; }

}  // namespace

// Every refusal comes before the sound, the counter and the warning, so a rejected launch leaves
// no trace in the game's state. With all slots in flight the attack is dropped, not queued.
void BossAI::AttackEnemy(int category) {
    if (category < 1 || category > 9) {
        tg::log::error("BossAI: no fireball for category %d (forward bases are 1..9)", category);
        return;
    }
    if (!bossSprite || !attackNode) {
        tg::log::error("BossAI: fireball asked for before the monster was placed");
        return;
    }
    if (killedByCannon) return;  // a monster going down throws nothing more
    int index = -1;
    for (int i = 0; i < kFireSlots && index < 0; ++i)
        if (!slots[size_t(i)].fireActive) index = i;
    if (index < 0) return;
    FireSlot& slot = slots[size_t(index)];

    AudioManager::playEff(SoundFile::SFX_ATTACK_WARNING);
    bossai::countUp(SaveKey::TOTAL_BOSS_ATTACK_COURT);
    // Stays on until removeEnemy finds no fireball left in the slots.
    battle.warningActive = true;

    // Kept in the slot because EnemyTouch later needs the target to judge the height and to aim
    // the rocket.
    slot.fireTarget = boss::fireballTarget(category, Util::POINT_CENTER.x, long(tg::random::lrand48()));
    const tg::Vec2 target = slot.fireTarget;
    const tg::Vec2 monster = bossSprite->getPosition();

    slot.fireSprite = spriteOrEmpty(fireballPicture(bossType, "01"));
    tg::Sprite* fire = slot.fireSprite.get();
    fire->setPosition(monster);
    fire->setOpacity(0);
    attackNode->addChild(fire, Util::LAYER_BG + 1);
    const float fireHalf = halfHeight(fire);

    const float flight = boss::fireballFlightTime(game().openedCategories, category);
    const bool tutorialShot = bossai::tutorialStatus() == TutorialStatus::ShootFireball;
    const boss::TypeInfo& info = boss::typeInfo(bossType);

    // A kill frees the slots by their flags alone, so an earlier monster's shadow may still be
    // referenced here, and not every type brings a new one.
    slot.fireShadow = nullptr;
    if (info.fireballShadow) {
        slot.fireShadow = spriteOrEmpty(fireballPicture(bossType, "shadow"));
        tg::Sprite* shadow = slot.fireShadow.get();
        // The shadow starts 60 below the fireball. In normal flight both finish at the same point;
        // in the tutorial the gap only closes to 30, since one moves down 200 and the other 230.
        shadow->setPosition(monster.x, monster.y - 60);
        attackNode->addChild(shadow, Util::LAYER_BG);
        if (tutorialShot)
            shadow->runAction(tg::Sequence::create(tg::DelayTime::create(0.3f),
                                                   tg::MoveTo::create(1, {monster.x, monster.y - 230})));
        else
            shadow->runAction(tg::Sequence::create(
                {tg::DelayTime::create(0.3f), tg::MoveTo::create(flight, {target.x, target.y + fireHalf - 30}),
                 tg::FadeOut::create(0.5f)}));
    }

    std::vector<std::string> frames;
    // The fixed leading "0" gives 01, 02, 03 and so on, which fits frame numbers up to 9.
    for (int i = 1; i <= info.fireballFrames; ++i) frames.push_back(fireballPicture(bossType, "0" + std::to_string(i)));
    // The frame loop runs beside the movement as a separate action, since an endless action cannot
    // be a step of a sequence.
    fire->runAction(tg::RepeatForever::create(framesOrWait(frames, kFireballFrame, false)));
    // The tutorial shot has no landing callback, so it disables no category and keeps its slot
    // until a rocket or the monster's kill ends it.
    if (tutorialShot) {
        // Hangs below the monster until the player shoots it.
        fire->runAction(tg::Sequence::create(tg::FadeIn::create(0.3f),
                                             tg::MoveTo::create(1, {monster.x, monster.y - 200})));
    } else {
        // The fireball reaches the band after 0.3 s plus the flight time, sinks 30 more in 0.1 s
        // and only then disables the category. Stopping the sprite's actions before that point is
        // what cancels the impact.
        fire->runAction(tg::Sequence::create(
            {tg::FadeIn::create(0.3f), tg::MoveTo::create(flight, {target.x, target.y + fireHalf}),
             tg::MoveTo::create(0.1f, {target.x, target.y + fireHalf - 30}),
             tg::CallFunc::create([this, category, index] { disableAnCategoryCallBack(category, index); })}));
    }
    slot.fireActive = true;
}

// The category is checked against the record's array size before it is used as an index. A bad one
// is logged, but the slot is still freed, so a fireball cannot block it.
void BossAI::disableAnCategoryCallBack(int category, int slot) {
    SaveRecord& g = game();
    if (category >= 0 && category < SaveRecord::kCategorySlots) {
        g.categoryDisabled[size_t(category)] = true;
        // Written to storage together with the record in memory, so that the two agree.
        DataManager::saveData(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, category), true);
    } else {
        tg::log::error("BossAI: fireball landed on unknown category %d", category);
    }
    categoryHit = true;
    // This tutorial step moves on only by an impact, which is why EnemyTouch refuses to shoot
    // during it.
    if (bossai::tutorialStatus() == TutorialStatus::AwaitAttack) bossai::storeTutorialStatus(TutorialStatus::BaseHit);
    removeEnemy(slot);
}

// Can be called on a slot that is already empty; it then just clears the fields again.
void BossAI::removeEnemy(int index) {
    if (!validSlot(index)) return;
    FireSlot& slot = slots[size_t(index)];
    if (slot.fireSprite) slot.fireSprite->removeFromParentAndCleanup(true);
    if (slot.fireShadow) slot.fireShadow->removeFromParentAndCleanup(true);
    slot.fireSprite = nullptr;
    slot.fireShadow = nullptr;
    // Only the reference is dropped. A rocket still in the air reaches RemoveEnemyBtnCallback,
    // finds it no longer belongs to the slot and removes itself.
    slot.rocket = nullptr;
    slot.fireLocked = false;
    slot.fireActive = false;
    // Worked out after this slot is cleared, because others may still be flying: with two
    // fireballs in the air, the first to land leaves the warning on.
    battle.warningActive = isFireEnemy();
}

bool BossAI::isFireEnemy() const {
    for (const FireSlot& slot : slots)
        if (slot.fireActive) return true;
    return false;
}

tg::Vec2 BossAI::myEnemyPoint() const {
    std::vector<float> ys;
    for (const FireSlot& slot : slots)
        if (slot.fireActive && slot.fireSprite) ys.push_back(slot.fireSprite->getPositionY());
    const float y = boss::fireballCameraY(ys, Util::POINT_CENTER.y);
    if (!ys.empty()) tg::log::debug("myEnemy Fire Y = %f", double(y));
    return {0, y};
}

tg::Vec2 BossAI::GetEnemyPoint() { return std::exchange(lastShotDownPoint, tg::Vec2{}); }

// Slots are tried in order, so the lowest index wins where boxes overlap. The tap counts as taken
// even if EnemyTouch then declines to send a rocket.
bool BossAI::onTouchBegan(tg::Touch* touch, tg::Event*, float scrollY) {
    if (!touch) return false;
    const tg::Vec2 at = touch->getLocation();
    for (int i = 0; i < kFireSlots; ++i) {
        const FireSlot& slot = slots[size_t(i)];
        if (!slot.fireActive || !slot.fireSprite) continue;
        const tg::Sprite* fire = slot.fireSprite.get();
        const tg::Size size = fire->getContentSize();
        const int x0 = int(fire->getPositionX());
        // The box reaches 10 beyond the picture on each side. A fireball 80 wide at x 300 takes
        // taps strictly between 250 and 350.
        const int halfW = int(size.width * 0.5f + 10);
        if (!(float(x0 - halfW) < at.x && at.x < float(x0 + halfW))) continue;
        // The fireball's y is in the scrolled battlefield and the touch is not, so the scroll is
        // added before comparing.
        const int y0 = int(fire->getPositionY() + scrollY);
        const int halfH = int(size.height * 0.5f + 10);
        if (!(float(y0 - halfH) < at.y && at.y < float(y0 + halfH))) continue;
        EnemyTouch(slot.fireTarget, i);
        return true;
    }
    return false;
}

// Sends at most one rocket per fireball. The hit is settled in RemoveEnemyBtnCallback half a
// second later, and the slot stays occupied until removeRocketCallBack.
void BossAI::EnemyTouch(tg::Vec2 target, int index) {
    if (!validSlot(index) || !attackNode) return;
    FireSlot& slot = slots[size_t(index)];
    if (!slot.fireActive || !slot.fireSprite || slot.fireLocked) return;
    const TutorialStatus tutorial = bossai::tutorialStatus();
    if (tutorial == TutorialStatus::AwaitAttack) return;
    if (tutorial == TutorialStatus::ShootFireball && battle.tutorialSubStep == TutorialStep::Pointed) {
        battle.tutorialSubStep = TutorialStep::Done;
        battle.tutorialPointerVisible = false;
    }
    tg::Sprite* fire = slot.fireSprite.get();
    const tg::Vec2 firePos = fire->getPosition();
    if (!boss::canShootDown(target.y, firePos.y)) return;
    const int lead = boss::interceptionLead(target.y, firePos.y);

    AudioManager::playEff(SoundFile::SFX_MISSILE_LOCKON);
    bossai::countUp(SaveKey::TOTAL_KILL_ENEMY_COURT);

    const tg::Size fireSize = fire->getContentSize();
    // The three marks are children of the fireball, so they move with it. They start 0.05 s apart
    // and have all settled after 0.25 s, half the rocket's flight.
    for (int i = 1; i <= 3; ++i) {
        auto mark = spriteOrEmpty("effects/lock_on0" + std::to_string(i) + ".png");
        mark->setPosition(fireSize.width * 0.5f, fireSize.height * 0.5f);
        mark->setOpacity(0);
        mark->setScale(1.6f);
        fire->addChild(mark.get(), Util::LAYER_UI);
        mark->runAction(tg::Sequence::create(
            tg::DelayTime::create(float(i - 1) * 0.05f),
            tg::Spawn::create(tg::ScaleTo::create(0.15f, 1.0f), tg::FadeIn::create(0.15f))));
    }
    // From here further taps on this fireball send nothing.
    slot.fireLocked = true;

    slot.rocket = spriteOrEmpty("effects/Fireballs/rocket01.png");
    tg::Sprite* rocket = slot.rocket.get();
    const float rocketH = rocket->getContentSize().height;
    const float startX = Util::POINT_CENTER.x - 300 + float(tg::random::lrand48() % 600);
    // Starts a screen height plus its own height below the fireball. With a rocket 100 high, a
    // screen of 1000 and a fireball at y 800, that is y -300.
    rocket->setPosition(startX, firePos.y - rocketH - Util::POINT_SCREEN.y);
    attackNode->addChild(rocket, Util::LAYER_UI);
    rocket->runAction(tg::RepeatForever::create(
        framesOrWait({"effects/Fireballs/rocket01.png", "effects/Fireballs/rocket02.png"}, kRocketFrame, false)));

    const float across = std::fabs(float(int(startX - firePos.x)));
    // The tilt comes from the sideways distance over the climb. With a climb of 1100 and the
    // fireball 300 to the right, it is about 15 degrees; 300 to the left gives -15.
    float angle = std::atan(across / (rocketH + Util::POINT_SCREEN.y)) * 180.0f / std::numbers::pi_v<float>;
    if (firePos.x <= startX) angle = -angle;
    rocket->setRotation(angle);
    // Half the rocket's height is taken off so that its tip, not its middle, meets the fireball.
    // With the fireball at y 800, a lead of -60 and a rocket 100 high, the rocket stops at 700 and
    // its tip at 750, 10 above the expected 740.
    const tg::Vec2 aim{firePos.x + float(boss::interceptionLead(target.x, firePos.x)),
                       firePos.y + float(lead) - rocketH * 0.5f + 10};
    rocket->runAction(tg::Sequence::create(
        tg::MoveTo::create(0.5f, aim),
        tg::CallFunc::create([this, rocket, index] { RemoveEnemyBtnCallback(rocket, index); })));
}

void BossAI::RemoveEnemyBtnCallback(tg::Sprite* rocket, int index) {
    if (!rocket) return;
    // A rocket whose fireball has already gone (landed or replaced) just leaves.
    if (!validSlot(index) || slots[size_t(index)].rocket.get() != rocket) {
        rocket->removeFromParentAndCleanup(true);
        return;
    }
    FireSlot& slot = slots[size_t(index)];
    AudioManager::playEff(SoundFile::SFX_PROJECTILE_DESTROYED);
    // Stopping the fireball's actions also drops its landing callback, so the category is spared.
    // The fade must be started after the stop, or it would be cancelled as well.
    for (tg::Node* node : {static_cast<tg::Node*>(rocket), static_cast<tg::Node*>(slot.fireSprite.get()),
                           static_cast<tg::Node*>(slot.fireShadow.get())}) {
        if (!node) continue;
        node->stopAllActions();
        node->runAction(tg::FadeOut::create(0.5f));
    }

    auto explosion = spriteOrEmpty("effects/Cannoneffects/explosion0" + std::to_string(1 + tg::random::lrand48() % 2) +
                                   ".png");
    explosion->setPosition(rocket->getContentSize().width * 0.5f, rocket->getContentSize().height);
    explosion->setScale(0);
    rocket->addChild(explosion.get());
    // The explosion takes 0.8 s, longer than the 0.5 s fade, so the pictures are gone from view
    // before the nodes are removed. Until then the slot stays active and the warning on.
    explosion->runAction(tg::Sequence::create(
        {tg::ScaleTo::create(0.3f, 1.0f),
         tg::CallFunc::create([] { AudioManager::playEff(SoundFile::SFX_EXPLOSION_SMALL); }),
         tg::FadeOut::create(0.5f),
         tg::CallFunc::create([this, rocket, index] { removeRocketCallBack(rocket, index); })}));

    // Paid at the moment of the hit, and scaled by the level's regeneration.
    const boss::Reward reward = boss::fireballShotDownReward(boss::levelStats(level).regeneration);
    pendingChange = reward.pendingChange;
    game().addCoin(reward.scoreTenths);

    // Taken now, since removeEnemy will drop the sprite. A second hit before GetEnemyPoint is read
    // replaces the first.
    if (slot.fireSprite) lastShotDownPoint = slot.fireSprite->getPosition();
    if (bossai::tutorialStatus() == TutorialStatus::ShootFireball) bossai::storeTutorialStatus(TutorialStatus::Tips);
}

void BossAI::removeRocketCallBack(tg::Sprite* rocket, int index) {
    // Decided before the rocket is removed. If the slot has meanwhile passed to another fireball,
    // only the rocket goes and the new fireball is left alone.
    const bool ours = validSlot(index) && rocket && slots[size_t(index)].rocket.get() == rocket;
    if (rocket) rocket->removeFromParentAndCleanup(true);
    if (ours) removeEnemy(index);
}
