#pragma once
// The special unit's full-screen cut-in: an overlay node that the battle scene adds above
// everything (z LAYER_PAUSE). startOpening plays it (3.3 s of pictures, then the hero's
// music); getOpeningUseTime says when the unit itself appears (3.8 s). The overlay owns
// every node of the cut-in and empties itself when it ends; destroying this object ends a
// cut-in under way and takes the overlay out of the scene.
#include <string>

#include "engine/base/Ref.h"

namespace tg {
class Node;
class Sprite;
}  // namespace tg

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
    // Seconds from startOpening until the unit appears (0 before the first cut-in).
    float getOpeningUseTime() const { return openingUseTime; }

private:
    void superHero(int type);
    // One picture of the cut-in, centred and transparent, at z LAYER_BG + k.
    tg::Sprite* addLayer(const std::string& picture, int k, float scale);

    tg::RefPtr<tg::Node> overlayNode;
    float openingUseTime = 0;
};
