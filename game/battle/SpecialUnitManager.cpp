/*
 * Keeps one hero for the manager's lifetime and times its turns on the field. Calling a unit sets
 * the clock, the frame tick runs it down, and once it is spent the hero's final blow starts; after
 * that the hero's own states tell when the unit is done. Taps and score queries first pass the
 * unit type test.
 */
#include "game/battle/SpecialUnitManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "game/battle/SuperHero.h"
#include "game/battle/SuperHeroRules.h"
#include "game/core/Util.h"

namespace {
constexpr int kHeroDepthLift = 10000;  // above every soldier and building of the field
}

SpecialUnitManager::SpecialUnitManager(BattleEvents& events) : events(events) {}
SpecialUnitManager::~SpecialUnitManager() = default;

bool SpecialUnitManager::init(tg::Node* battlefield) {
    active = false;
    timeLeft = 0;
    if (hero) {
        tg::log::error("SpecialUnitManager::init called twice; the hero stays where it is");
        return false;
    }
    if (!battlefield) {
        tg::log::error("SpecialUnitManager: no battlefield to put the hero on");
        return false;
    }
    auto made = std::make_unique<SuperHero>(events);
    if (!made->init()) {
        tg::log::error("SpecialUnitManager: the hero's nodes could not be built");
        return false;
    }
    // Set only after the nodes were built, so a failed init can be tried again.
    hero = std::move(made);
    battlefield->addChild(hero->getRoot(), Util::LAYER_UI + kHeroDepthLift);
    return true;
}

void SpecialUnitManager::createSpUnit(int type, tg::Vec2 bossPos, tg::Vec2 bossSize, float openingTime) {
    active = true;
    // An opening of 3.8 s and 10 s of fighting give 13.8 s.
    timeLeft = openingTime + hero::kFightSeconds;
    unitType = type;
    // Done before the type test, so a unit of another type also clears the old hero away.
    if (hero) hero->resetData();
    if (!heroUnit()) return;
    hero->createSH(bossPos, bossSize, openingTime);
}

void SpecialUnitManager::spUnitProcess(float dt) {
    if (active) {
        if (timeLeft > 0) {
            timeLeft -= dt;
        } else {
            // Only a hero that was called in has a blow to land.
            if (heroUnit()) hero->lastHitForTimeUp();
            active = false;
        }
    }
    if (hero) hero->process(dt);
}

void SpecialUnitManager::moveUnitByBossAction(tg::Vec2 bossPos) {
    if (hero) hero->moveNodeByBossAction(bossPos);
}

bool SpecialUnitManager::ClickBoss() { return heroUnit() && hero->hitBoss(); }

bool SpecialUnitManager::checkLastHitByUnit() { return heroUnit() && hero->getLastHitAttack(); }

int64_t SpecialUnitManager::getSpUnitAttackScore() const { return heroUnit() ? hero->getAttackBossScore() : 0; }

int SpecialUnitManager::getSpUnitCombo() const { return heroUnit() ? hero->getHitCourt() : 0; }

// The clock goes inactive as the blow starts; from there the hero's state keeps the unit in use.
bool SpecialUnitManager::checkUsingSpUnit() const { return (heroUnit() && hero->getIsRunningAllAction()) || active; }
