/*
 * Keeps its fill in the node's own colour and opacity and draws it as one rectangle of the content
 * size.
 */
#include "engine/scene/LayerColor.h"

#include "engine/core/Renderer.h"
#include "engine/scene/Quad.h"

namespace tg {

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    auto layer = RefPtr<LayerColor>::adopt(new LayerColor());
    if (!layer->init()) return nullptr;
    // init() has just set the visible size, so this passes the full-screen size on to
    // initWithColor().
    Size s = layer->getContentSize();
    if (!layer->initWithColor(color, s.width, s.height)) return nullptr;
    return layer;
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto layer = RefPtr<LayerColor>::adopt(new LayerColor());
    if (!layer->init() || !layer->initWithColor(color, width, height)) return nullptr;
    return layer;
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    setColor({color.r, color.g, color.b});
    // Alpha is kept apart from the colour, as node opacity.
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const Affine& world) {
    Size s = getContentSize();
    // An empty or negative size draws nothing.
    if (s.width <= 0 || s.height <= 0) return;
    renderer.drawSolidRect(world, {0, 0, s.width, s.height}, quad::vertexColor(*this));
}

}  // namespace tg
