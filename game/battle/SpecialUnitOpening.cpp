#include "game/battle/SpecialUnitOpening.h"

#include "engine/scene/Node.h"

// The cut-in's pictures and timings come with the super hero; until then it shows nothing.

SpecialUnitOpening::SpecialUnitOpening() = default;
SpecialUnitOpening::~SpecialUnitOpening() = default;

bool SpecialUnitOpening::init() {
    overlayNode = tg::Node::create();
    return overlayNode != nullptr;
}

void SpecialUnitOpening::startOpening(int type) { superHero(type); }

void SpecialUnitOpening::superHero(int) {}
