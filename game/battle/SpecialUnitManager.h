#pragma once
// The battlefield's one door to the special unit. Owned by the battlefield manager, it owns
// the super hero (unit type 0, the only one the battle scene calls) and runs the unit's
// clock: the cut-in's time plus 10 s of fighting, then the final blow. While a unit is in
// use the monster throws no fireballs and the camera stays on it. For any other type the
// unit's time runs but nothing appears, nothing strikes and every query answers 0 or false.
#include <cstdint>
#include <memory>

#include "engine/base/Types.h"

namespace tg {
class Node;
}

class SuperHero;
struct BattleEvents;

class SpecialUnitManager {
public:
    // `events` is the battlefield's; the hero it builds records there.
    explicit SpecialUnitManager(BattleEvents& events);
    ~SpecialUnitManager();
    SpecialUnitManager(const SpecialUnitManager&) = delete;
    SpecialUnitManager& operator=(const SpecialUnitManager&) = delete;

    // Builds the hero and adds its root to `battlefield` (the scrolled battle layer) at z
    // LAYER_UI + 10000. False when the hero cannot be built or there is no battlefield.
    [[nodiscard]] bool init(tg::Node* battlefield);
    // A unit of `type` beside the monster at `bossPos`, appearing after `openingTime` (the
    // cut-in's length) and fighting until 10 s after that. A unit still running is
    // replaced. `bossSize` is passed on unused.
    void createSpUnit(int type, tg::Vec2 bossPos, tg::Vec2 bossSize, float openingTime);
    // Every frame, from the battlefield manager.
    void spUnitProcess(float dt);
    // Every frame while the monster lives.
    void moveUnitByBossAction(tg::Vec2 bossPos);
    // A tap landed on the monster: true when the hero strikes (the caller deals the strike).
    bool ClickBoss();
    // True once, on the frame the final blow lands (the caller deals it, see finalBlowDamage
    // in SuperHeroRules.h).
    bool checkLastHitByUnit();
    // The damage of one strike in shown points, and the hits so far.
    int64_t getSpUnitAttackScore() const;
    int getSpUnitCombo() const;
    // True from createSpUnit until the unit has finished its final blow.
    bool checkUsingSpUnit() const;

    // Read-only views for the battlefield and tests.
    SuperHero* getHero() const { return hero.get(); }
    bool isActive() const { return active; }
    float getTimeLeft() const { return timeLeft; }

private:
    BattleEvents& events;
    bool heroUnit() const { return unitType == kSuperHero && hero; }

    static constexpr int kSuperHero = 0;

    std::unique_ptr<SuperHero> hero;
    bool active = false;
    float timeLeft = 0;
    int unitType = kSuperHero;
};
