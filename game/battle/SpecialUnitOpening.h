#pragma once
// The special unit's full-screen cut-in: an overlay node that the battle scene adds above
// everything (z LAYER_PAUSE). startOpening plays it; getOpeningUseTime says how long it
// covers the field, which is when the unit itself appears. The overlay owns every node of
// the cut-in and empties itself when it ends.
#include "engine/base/Ref.h"

namespace tg {
class Node;
}

class SpecialUnitOpening {
public:
    SpecialUnitOpening();
    ~SpecialUnitOpening();
    SpecialUnitOpening(const SpecialUnitOpening&) = delete;
    SpecialUnitOpening& operator=(const SpecialUnitOpening&) = delete;

    // Builds the (empty) overlay node. False when it cannot be built.
    [[nodiscard]] bool init();
    // The overlay; the battle scene adds it to its tree.
    tg::Node* getRoot() const { return overlayNode.get(); }
    // Plays the cut-in of unit `type` (0: the super hero; other types show nothing).
    void startOpening(int type);
    // Seconds the cut-in covers the field (0 before the first one).
    float getOpeningUseTime() const { return openingUseTime; }

private:
    void superHero(int type);

    tg::RefPtr<tg::Node> overlayNode;
    float openingUseTime = 0;
};
