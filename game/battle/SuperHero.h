#pragma once
// The super hero: appears beside the monster after its cut-in, dashes to it, strikes on
// every tap that reaches it (counting the combo on a hit counter) and, when its time is up,
// lands a final blow and leaves. A plain object, owned by SpecialUnitManager; it owns one
// root node (getRoot()) that its owner adds to the battlefield. Every node of the hero, its
// effects and every timed chain that calls back into this object live under that root, so
// removing the root or destroying the hero cancels them all. Pictures that are missing show
// nothing; the timings stay.
//
// States (getHeroState): 0 idle, 1 appearing, 2 dashing in, 3 waiting for taps, 4 striking,
// 5 moving for the final blow, 6 final blow, 7 finished. Taps strike only in 3 and 4.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace tg {
class FiniteTimeAction;
class LabelAtlas;
class Node;
class Sprite;
}  // namespace tg

struct BattleEvents;

class SuperHero {
public:
    enum State { kIdle = 0, kAppearing, kDashing, kWaiting, kStriking, kFinalMove, kFinalBlow, kFinished };

    // `events` is the battlefield's: the finished blow asks there for the battle music again.
    explicit SuperHero(BattleEvents& events);
    ~SuperHero();
    SuperHero(const SuperHero&) = delete;
    SuperHero& operator=(const SuperHero&) = delete;

    // Builds the root and the counter's node. False when they cannot be built.
    [[nodiscard]] bool init();
    tg::Node* getRoot() const { return rootNode.get(); }

    // Removes every node of the last unit and cancels its chains; back to state 0.
    void resetData();
    // A new unit beside the monster at `bossPos`, shown once `delay` (the cut-in) is over.
    // The size is not used.
    void createSH(tg::Vec2 bossPos, tg::Vec2 bossSize, float delay);
    void createHitCourtFrame();
    void setHitCourtText(int n);
    void setHitCourtAnimation();
    // Every frame while the monster lives: the hero follows it, the counter stays put.
    void moveNodeByBossAction(tg::Vec2 bossPos);
    void move();
    void waitTap();
    // A tap on the monster: true when the hero struck (states 3 and 4 only).
    bool hitBoss();
    void attack();
    void attackAction();
    void attackDash();
    void createAttackEffect(bool dash);
    // Time is up: the final blow starts, from any state, and counts as one more hit.
    void lastHitForTimeUp();
    void lastHitMove();
    void lastHitAction();
    void createLastHitEffect();
    void process(float dt);

    int getHitCourt() const { return hitCount; }
    int64_t getAttackBossScore() const { return attackScore; }
    // True once, on the frame the final blow lands (reading clears it).
    bool getLastHitAttack();
    // True while the unit still has something to do (states 1 to 6).
    bool getIsRunningAllAction() const { return heroState != kIdle && heroState != kFinished; }

    // Read-only views for the battlefield and tests.
    int getHeroState() const { return heroState; }
    bool getSide() const { return side; }
    int getLastPose() const { return lastPose; }
    tg::Vec2 getBossPoint() const { return bossPoint; }
    tg::Vec2 getDashTarget() const { return dashTarget; }
    tg::Node* getUiNode() const { return uiNode.get(); }
    tg::Sprite* getHeroSprite() const { return heroSprite.get(); }
    tg::Sprite* getTapHint() const { return tapHint.get(); }
    tg::Sprite* getHitCountFrame() const { return hitCountFrame.get(); }
    tg::LabelAtlas* getHitCountLabel() const { return hitCountLabel.get(); }
    tg::Sprite* getLastHitShade() const { return lastHitShade.get(); }
    size_t getEffectCount() const { return effects.size(); }

private:
    BattleEvents& events;
    float heroWidth() const;
    bool heroIdle() const;
    // Faces right (mirrored, the pictures face left) when `right`.
    void faceRight(bool right);
    // Where the hero stands beside the monster on `side`, `gap` units from it.
    tg::Vec2 besideBoss(float gap, float dy) const;
    // A picture, or an empty sprite when it is missing, so chains on it keep their timing.
    static tg::RefPtr<tg::Sprite> pictureOrEmpty(const std::string& name);
    tg::Sprite* addEffect(const std::string& name, tg::Vec2 at, float scale);

    tg::RefPtr<tg::Node> rootNode;
    tg::RefPtr<tg::Node> uiNode;
    tg::Vec2 bossPoint;
    tg::Vec2 dashTarget;
    tg::RefPtr<tg::Sprite> heroSprite;
    tg::RefPtr<tg::Sprite> tapHint;
    tg::RefPtr<tg::Sprite> lastHitShade;
    tg::RefPtr<tg::Sprite> hitCountFrame;
    tg::RefPtr<tg::LabelAtlas> hitCountLabel;
    std::vector<tg::RefPtr<tg::Sprite>> effects;
    float poseTimer = 0;
    int hitCount = 0;
    int lastPose = 0;
    int64_t attackScore = 0;
    bool side = false;  // false: on the monster's left; true: on its right
    bool posing = false;
    bool lastHitReady = false;
    int heroState = kIdle;
};
