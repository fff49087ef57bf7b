#pragma once
// The wall closing the battlefield above the ninth band: a wall only, open until the ninth
// category has a base, then sliding shut.
#include "game/battle/BandWall.h"

namespace tg {
class Layer;
class Node;
}  // namespace tg

class Level10 {
public:
    Level10() = default;
    ~Level10();
    Level10(const Level10&) = delete;
    Level10& operator=(const Level10&) = delete;

    static constexpr int kBand = 10;

    // Builds band 10's wall on `layer`; already shut when category 9 has a base. False
    // (logged) for a null layer or a band other than 10.
    bool init(tg::Layer* layer, int band = kBand);
    // Slides the wall shut once category 9 has a base.
    void BuildForward();
    // Shown when level > 9.
    void setVisableByEnableLevel(int level);
    // The wall has no buttons.
    void setTouchEnable(bool on) { (void)on; }

    bool isClosed() const { return wall.isClosed(); }
    tg::Node* getBandNode() const { return wall.getBandNode(); }
    const BandWall& getWall() const { return wall; }

private:
    BandWall wall;
    bool built = false;
};
