// The mega cannon's hit on the monster and, at zero hit points, the kill sequence: the
// explosions, the kill bonus and the stored date of the kill.
#include <cstdio>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Label.h"
#include "game/battle/BattleState.h"
#include "game/battle/BossAI.h"
#include "game/battle/BossAISupport.h"
#include "game/battle/BossStats.h"
#include "game/battle/catalogue/BossRules.h"
#include "game/battle/catalogue/MotherBaseCatalogue.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Saturate.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/SoundFiles.h"
#include "game/core/Tenths.h"

using bossai::game;
using bossai::spriteOrEmpty;

namespace {

// Started 0.15 s apart, the last of the six begins 0.75 s after the first and needs 0.15 s to grow
// and 0.5 s to fade. They are over 1.4 s after the start, which is when the big explosion begins,
// so changing this count means retiming that one.
constexpr int kKillExplosions = 6;

// In shown points, not tenths. Callers convert it before it touches hit points.
int64_t currentCannonDamage() { return catalogue::cannonDamage(game().baseCount[0]); }

std::string explosionPicture() {
    return "effects/Cannoneffects/explosion0" + std::to_string(1 + tg::random::lrand48() % 2) + ".png";
}

// The kill's local date as "year/MM/DD" and time as "HH:MM".
struct KillStamp {
    std::string days;
    std::string time;
};

// tm_year counts from 1900 and tm_mon from 0, hence the two offsets: 124, 2 and 7 become
// "2024/03/07".
KillStamp killStamp(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char days[32];
    char time[16];
    std::snprintf(days, sizeof days, "%d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    std::snprintf(time, sizeof time, "%02d:%02d", local.tm_hour, local.tm_min);
    return {days, time};
}

}  // namespace

// The shot that brings HP down to 0 still counts as a hit and returns true. Only a further shot,
// fired while HP is 0, starts the kill. With no monster built it returns true, so no kill is
// reported.
bool BossAI::cannonAttack() {
    if (!bossSprite) return true;
    if (killedByCannon) {
        // One killing blow per monster: a second shot during the explosions pays nothing.
        tg::log::warn("BossAI: cannon shot on a monster already going down");
        return false;
    }
    if (hp > 0) {
        bossSprite->runAction(tg::Sequence::create(tg::DelayTime::create(0.5f),
                                                   tg::CallFunc::create([this] { CannonAddCoinCallBack(true); })));
        getAttack(Tenths::fromPoints(currentCannonDamage()).tenths());
        return true;
    }

    // Set before anything is queued, because it turns away further shots above and new fireballs
    // in AttackEnemy while the explosions play.
    killedByCannon = true;
    if (hpFrame) hpFrame->stopAllActions();
    if (shadowSprite) shadowSprite->stopAllActions();
    // This has to come before the kill bonus is queued on the same sprite below, or it would
    // cancel that callback too.
    bossSprite->stopAllActions();
    battle.events.killStarted = true;

    const float start = boss::killExplosionDelay(game().openedCategories);
    const tg::Size size = bossSprite->getContentSize();
    for (int i = 0; i < kKillExplosions; ++i) {
        auto explosion = spriteOrEmpty(explosionPicture());
        // Positions are in the monster's own space, around its middle: x shifts by -50, 0 or 50, y
        // by -150 to 100 in steps of 50, and the scale runs from 0.5 to 0.9.
        const float x = size.width * 0.5f - 50 + float(tg::random::lrand48() % 3) * 50;
        const float y = size.height * 0.5f - 150 + float(tg::random::lrand48() % 6) * 50;
        const float scale = 0.5f + float(tg::random::lrand48() % 5) / 10.0f;
        explosion->setPosition(x, y);
        // Scale 0 keeps the explosion out of sight until its delay has passed.
        explosion->setScale(0);
        bossSprite->addChild(explosion.get());
        explosion->runAction(tg::Sequence::create(
            {tg::DelayTime::create(start + float(i) * 0.15f),
             tg::EaseInOut::create(tg::ScaleTo::create(0.15f, scale), 1.0f),
             tg::CallFunc::create([] { AudioManager::playEff(SoundFile::SFX_EXPLOSION_SMALL); }),
             tg::FadeOut::create(0.5f), tg::RemoveSelf::create()}));
    }
    // The bonus is paid half a second after the shot, whatever the explosion delay is.
    bossSprite->runAction(tg::Sequence::create(tg::DelayTime::create(0.5f),
                                               tg::CallFunc::create([this] { CannonAddCoinCallBack(false); })));

    auto big = spriteOrEmpty(explosionPicture());
    big->setPosition(size.width * 0.5f, size.height * 0.5f);
    big->setScale(0);
    bossSprite->addChild(big.get());
    // The flash finishes growing at start + 1.9 s. Only then does removeAllCallBack mark the
    // monster dead and take it off the scene, so checkBossDead stays false through the explosions.
    big->runAction(tg::Sequence::create(
        {tg::DelayTime::create(start + 1.4f), tg::EaseInOut::create(tg::ScaleTo::create(0.5f, 2.0f), 3.0f),
         tg::CallFunc::create([] { AudioManager::playEff(SoundFile::SFX_EXPLOSION_BIG); }),
         tg::Spawn::create(tg::FadeOut::create(0.5f), tg::CallFunc::create([this] { removeAllCallBack(); }))}));
    return false;
}

void BossAI::CannonAddCoinCallBack(bool hitAlive) {
    const int64_t total = DataManager::loadInt64(SaveKey::TOTAL_CANNON_ATTACK_ADD_COIN, 0);
    // A hit pays by the cannon's damage and a kill by the level's bonus. Both go into the same
    // stored total.
    const int64_t amount = hitAlive ? currentCannonDamage() : boss::levelStats(level).killBonus;
    const boss::Reward reward = hitAlive ? boss::cannonHitReward(amount) : boss::killReward(amount);
    pendingChange = reward.pendingChange;
    game().addCoin(reward.scoreTenths);
    DataManager::saveInt64(SaveKey::TOTAL_CANNON_ATTACK_ADD_COIN, saturatingAdd(total, reward.scoreTenths));
    // Only a hit shows a figure, for example "-1,500", sliding from 0 to -40 at the HP frame's x.
    if (hitAlive && hpFrame) {
        const float x = hpFrame->getPositionX();
        floatFigure("-" + StrByHP(amount), "UI/numbers/num_text_red.png", {x, 0}, {0, 0.5f}, {x, -40});
    }
}

void BossAI::removeAllCallBack() {
    isDead = true;
    const KillStamp stamp = killStamp(tg::clock::now());
    // The keys carry the level, so killing the same level again overwrites its stamp.
    DataManager::saveData(SaveKey::bossDeadDays(level), stamp.days);
    DataManager::saveData(SaveKey::bossDeadSecond(level), stamp.time);

    tg::Node* parts[] = {killChanceSprite.get(), hpCaptionLabel.get(), hpValueLabel.get(), hpFrame.get(),
                         shadowSprite.get(),     bossSprite.get(),     attackNode.get()};
    // The members still hold references, so the nodes outlive their removal. That matters because
    // this call comes from an action running on a child of bossSprite.
    for (tg::Node* node : parts)
        if (node) node->removeFromParentAndCleanup(false);
    for (FireSlot& slot : slots) {
        slot.fireLocked = false;
        slot.fireActive = false;
    }
}
