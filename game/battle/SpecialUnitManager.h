#pragma once
// The battlefield's one door to the super hero. The hero itself is not built yet, so no
// unit is ever in use: the monster keeps attacking, taps on it strike nothing and no final
// blow is dealt. The operations are the ones the battlefield manager calls.
#include <cstdint>

#include "engine/base/Types.h"

namespace tg {
class Node;
}

class SpecialUnitManager {
public:
    // Where the hero's nodes will go (the scrolled battlefield layer).
    void init(tg::Node* battlefield);
    void createSpUnit(int type, tg::Vec2 bossPos, tg::Vec2 bossSize, float openingTime);
    void spUnitProcess(float dt);
    void moveUnitByBossAction(tg::Vec2 bossPos);
    // A tap landed on the monster: true when the hero strikes.
    bool ClickBoss();
    // True once, when the hero's final blow is due.
    bool checkLastHitByUnit();
    int64_t getSpUnitAttackScore() const { return attackScore; }
    int getSpUnitCombo() const { return hitCount; }
    // While true the monster throws no fireballs.
    bool checkUsingSpUnit() const { return active; }

private:
    tg::Node* battlefield = nullptr;
    bool active = false;
    float timeLeft = 0;
    int unitType = 0;
    int64_t attackScore = 0;
    int hitCount = 0;
};
