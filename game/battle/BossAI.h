#pragma once
// The monster the battle is fought against. One object per battle scene, reused for every
// monster by create(level). It is not a node: it builds the monster's sprites, HP bar,
// regeneration glow and fireball layer and hands them to the battlefield manager, which
// places them. It owns its hit points and their regeneration, the fireball attacks and
// their interception, the mega cannon's hit and the kill sequence, and the points those
// events pay. Hit points are in tenths of a shown point.
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
// Complete, since the record's RefPtr<Sprite> fields are destroyed wherever it is.
#include "engine/scene/Sprite.h"

namespace tg {
class Event;
class Label;
class LabelAtlas;
class Node;
class ProgressTimer;
class Touch;
}  // namespace tg

struct BattleState;

class BossAI {
public:
    static constexpr int kFireSlots = 3;

    // `battle` is the battlefield's state: the warning, the rating and the kill go there.
    explicit BossAI(BattleState& battle);
    virtual ~BossAI();
    BossAI(const BossAI&) = delete;
    BossAI& operator=(const BossAI&) = delete;

    // Once, when the battlefield is built: clears the fire slots.
    bool init();

    // Builds a new monster of `level` on this object; returns its sprite.
    tg::Sprite* create(int level);
    tg::Sprite* createShadow(int level);
    // The HP frame with bar, labels and banner; starts the regeneration timer.
    tg::Sprite* createHpBar(int level);
    tg::Sprite* createShield(int level);
    // A fresh, empty parent for fireballs, their shadows and rockets.
    tg::Node* SetUpEnemyAttackMenu();

    void PlayIdleAnimation();
    // Walk-in of a new monster (1 s wait, 1 s walk; interstitial 4 s after the start).
    void moveToCreatePoint();
    // One wandering step; the battlefield manager calls it every 1.8 s.
    void MoveAction();

    // Damage in tenths; below one point HP stops at 0 and the kill chance begins.
    void getAttack(int64_t damageTenths);
    // Special-unit hit in shown HP, with a floating red figure.
    void getAttackByUnit(int64_t amount);
    // Pays `amount` shown points.
    void getCoinByUnit(int64_t amount);
    // The mega cannon's shot: true when it only hurt the monster, false when it started
    // the kill sequence.
    bool cannonAttack();

    bool checkBossDead() const { return isDead; }
    int64_t NowBossHp() const { return hp; }
    int64_t NowBossMaxHp() const { return maxHp; }
    // hp = min(v, maxHp), and 0 below one shown point (the kill chance); offline progress.
    void setBossHp(int64_t v);
    // The change the battle scene shows this frame; reset to 0 by reading.
    int64_t HpChangeByRecoveryOrCannon();

    // Launches a fireball at forward-base category 1..9 into the first free slot.
    void AttackEnemy(int category);
    bool isFireEnemy() const;
    // Where the camera should look for the lowest incoming fireball; (0, 0) when none.
    tg::Vec2 myEnemyPoint() const;
    // Where the last fireball was shot down, then (0, 0).
    tg::Vec2 GetEnemyPoint();

    // Tap test on fireballs; true when a fireball's box took the tap.
    bool onTouchBegan(tg::Touch* touch, tg::Event* event, float scrollY);
    void onTouchMoved(tg::Touch* touch, tg::Event* event, float scrollY);
    void onTouchEnded(tg::Touch* touch, tg::Event* event, float scrollY);
    void onTouchCancelled(tg::Touch* touch, tg::Event* event, float scrollY);
    // Tap test on the monster itself (special unit).
    bool onTouchBossForSpecialUnit(tg::Touch* touch, float scrollY) const;
    // A tap on the fireball of `slot`: sends a rocket while it is still high enough.
    void EnemyTouch(tg::Vec2 target, int slot);

    tg::Vec2 getPosition() const;
    // Content size × bossScale.
    tg::Size getBossSpSize() const;
    int AttackArea() const;
    float AttackScaleY() const;
    int AddLayerY() const;

    // Rating reward (20,000 shown points, and the floating text says so) and share reward
    // (a hundred seconds of income).
    void PressRateNow();
    void PressShareAddRecoveryPoint();

    virtual void update(float dt);

    // Callbacks of timed sequences.
    void recoverHPCallback();
    void NendForNowBossCallBack();
    void disableAnCategoryCallBack(int category, int slot);
    void RemoveEnemyBtnCallback(tg::Sprite* rocket, int slot);
    void removeRocketCallBack(tg::Sprite* rocket, int slot);
    void CannonAddCoinCallBack(bool hitAlive);
    void removeAllCallBack();
    void removeLabelCallBack(tg::Node* label);
    void removeEnemy(int slot);

    // The number with a comma every three digits.
    static std::string StrByHP(int64_t value);

    // Read-only views for the battlefield manager, camera and tests.
    int getLevel() const { return level; }
    int getBossType() const { return bossType; }
    tg::Vec2 getHomePosition() const { return homePosition; }
    tg::Sprite* getBossSprite() const { return bossSprite.get(); }
    tg::Sprite* getShadowSprite() const { return shadowSprite.get(); }
    tg::Sprite* getHpFrame() const { return hpFrame.get(); }
    tg::ProgressTimer* getHpBar() const { return hpBar.get(); }
    tg::Label* getHpValueLabel() const { return hpValueLabel.get(); }
    tg::Label* getKillTextLabel() const { return killTextLabel.get(); }
    tg::Sprite* getKillChanceSprite() const { return killChanceSprite.get(); }
    tg::Node* getAttackNode() const { return attackNode.get(); }
    bool isFireActive(int slot) const;
    bool isFireLocked(int slot) const;
    tg::Sprite* getFireSprite(int slot) const;
    tg::Vec2 getFireTarget(int slot) const;

    // One-shot signal, cleared by its reader.
    bool categoryHit = false;  // a fireball disabled a category (battlefield manager)

private:
    BattleState& battle;
    struct FireSlot {
        tg::RefPtr<tg::Sprite> fireSprite;
        tg::RefPtr<tg::Sprite> fireShadow;
        tg::RefPtr<tg::Sprite> rocket;  // the interceptor on its way, if any
        tg::Vec2 fireTarget;
        bool fireLocked = false;
        bool fireActive = false;
    };

    void showKillChance(bool on);
    // HP is 0: the kill-chance look, and the next regeneration only after 30 s.
    void beginKillChance();
    void refreshHpDisplay();
    void floatFigure(const std::string& text, const char* strip, tg::Vec2 from, tg::Vec2 anchor, tg::Vec2 to);
    void scheduleRecovery(float delay);
    void retireNodes();
    tg::Vec2 hpFramePlaceFor(tg::Vec2 monsterPosition) const;
    bool validSlot(int slot) const { return slot >= 0 && slot < kFireSlots; }

    tg::RefPtr<tg::Sprite> bossSprite;
    tg::RefPtr<tg::Sprite> shadowSprite;
    tg::RefPtr<tg::Sprite> hpFrame;
    tg::RefPtr<tg::Sprite> regenSprite;
    tg::RefPtr<tg::Sprite> killChanceSprite;
    tg::RefPtr<tg::ProgressTimer> hpBar;
    tg::RefPtr<tg::Label> hpValueLabel;
    tg::RefPtr<tg::Label> hpCaptionLabel;
    tg::RefPtr<tg::Label> killTextLabel;
    tg::RefPtr<tg::Node> attackNode;
    tg::Vec2 homePosition;
    float bossScale = 1.0f;
    int level = 1;
    int bossType = 1;
    int64_t hp = 0;
    int64_t maxHp = 0;
    int64_t pendingChange = 0;
    bool idleAnimating = false;
    bool isDead = false;
    bool killedByCannon = false;
    bool killChanceShown = false;
    tg::Vec2 lastShotDownPoint;
    std::array<FireSlot, kFireSlots> slots{};
};
