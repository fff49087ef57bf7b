#include "game/battle/SpecialUnitManager.h"

// No hero yet: the unit never becomes active, so every query answers "nothing happening".

void SpecialUnitManager::init(tg::Node* field) {
    battlefield = field;
    active = false;
    timeLeft = 0;
}

void SpecialUnitManager::createSpUnit(int type, tg::Vec2, tg::Vec2, float) { unitType = type; }

void SpecialUnitManager::spUnitProcess(float) {}

void SpecialUnitManager::moveUnitByBossAction(tg::Vec2) {}

bool SpecialUnitManager::ClickBoss() { return false; }

bool SpecialUnitManager::checkLastHitByUnit() { return false; }
