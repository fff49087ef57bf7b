#pragma once
// Building blocks for drawing nodes: a textured quad in world space and a node's
// displayed colour as a vertex colour.
#include "engine/core/Renderer.h"
#include "engine/scene/Node.h"

namespace tg::quad {

// The node's displayed tint and opacity.
inline Color4B vertexColor(const Node& node) { return Color4B(node.getDisplayedColor(), node.getDisplayedOpacity()); }

// Colour `a` tinted by `b` (per channel product).
inline Color4B modulate(Color4B a, Color4B b) {
    return {uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255), uint8_t(a.a * b.a / 255)};
}

// Quad for the local rectangle `box` showing `texRect` (texture pixels, top-left origin)
// of a texture `texSize` big. Corners go counter-clockwise from the bottom-left.
inline void textured(Vertex (&q)[4], const Affine& world, const Rect& box, Size texSize, const Rect& texRect,
                     Color4B color, bool flipX = false, bool flipY = false) {
    float iw = texSize.width > 0 ? 1.0f / texSize.width : 0, ih = texSize.height > 0 ? 1.0f / texSize.height : 0;
    float u0 = texRect.minX() * iw, u1 = texRect.maxX() * iw;
    float vTop = texRect.minY() * ih, vBottom = texRect.maxY() * ih;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    q[0] = {world.apply({box.minX(), box.minY()}), color, u0, vBottom};
    q[1] = {world.apply({box.maxX(), box.minY()}), color, u1, vBottom};
    q[2] = {world.apply({box.maxX(), box.maxY()}), color, u1, vTop};
    q[3] = {world.apply({box.minX(), box.maxY()}), color, u0, vTop};
}

}  // namespace tg::quad
