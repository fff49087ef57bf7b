#pragma once
// The wall of one band: shadows, the band's wall picture, the right wall, the blinking
// lamps and the rail, grouped so the two halves can stand apart (open) and slide together.
// Shared by the forward-base bands and the closing wall.
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"

namespace tg {
class Layer;
}  // namespace tg

// The picture `fileName`, or an empty sprite in its place when it is missing (the engine logs
// the miss), so a band without content still builds.
tg::RefPtr<tg::Sprite> bandPicture(const std::string& fileName);

class BandWall {
public:
    // Builds band `band`'s wall (wall picture `wallPicture`) into a new band node added to
    // `layer` at LAYER_BG + 1. Missing pictures leave empty sprites in their place.
    void build(tg::Layer* layer, int band, const std::string& wallPicture);

    // Halves apart and rail folded (a wall still waiting for the band below).
    void setOpen();
    // Halves together and rail out, at once.
    void setClosed();
    // Halves slide together in 1 s; the rail unfolds after 0.5 s over 0.5 s.
    void slideClosed();
    bool isClosed() const { return closed; }

    tg::Node* getBandNode() const { return bandNode.get(); }
    tg::Node* getLeftWall() const { return leftWall; }
    tg::Node* getRightWall() const { return rightWall; }
    tg::Node* getRailNode() const { return railNode; }
    tg::Sprite* getWallSprite() const { return wallSprite; }
    // The wall picture's centre height: every other height of the band is measured from it.
    float wallY() const;

    // Takes the band node off its layer (stopping its actions).
    void remove();

private:
    tg::RefPtr<tg::Node> bandNode;
    tg::Node* leftWall = nullptr;   // children of bandNode
    tg::Node* rightWall = nullptr;
    tg::Node* railNode = nullptr;
    tg::Sprite* wallSprite = nullptr;
    bool closed = true;
};
