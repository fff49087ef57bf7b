#pragma once
// A solid rectangle of the node colour and opacity: dim backgrounds and placeholders.
#include "engine/scene/Layer.h"

namespace tg {

class LayerColor : public Layer {
public:
    // The whole visible size.
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);

    void draw(Renderer& renderer, const Affine& world) override;
    // Like every layer, positioned by its bottom-left corner: the anchor is ignored.
    void setAnchorPoint(Vec2) override {}

protected:
    LayerColor() = default;
    bool initWithColor(Color4B color, float width, float height);
};

}  // namespace tg
