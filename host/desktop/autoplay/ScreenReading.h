#pragma once
// What the automatic player can see: whether a node is shown, where it stands on screen,
// and the numbers and words its labels show. Free functions over the scene graph; they
// read, never change it. A node or label that is missing reads as not shown / no number.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/Types.h"
#include "engine/scene/Scene.h"

namespace tg {
class Label;
}  // namespace tg

namespace tg::desktop::screen {

// It and every ancestor visible, and not transparent.
bool shown(const Node* node);
// Inside the visible area.
bool onScreen(Vec2 p);
// Where the centre of a shown node's box stands in screen space, on screen or not.
std::optional<Vec2> worldCentre(const Node* node);
// The centre of a shown node's box, when it is on screen.
std::optional<Vec2> centreOf(const Node* node);
// Where the tutorial's tap finger points: the ring at the top of its picture, left of the
// middle (right when mirrored, which its transform already does).
std::optional<Vec2> fingerTip(const Node* finger);
Vec2 screenCentre();
Size visibleSize();

// The first number a text shows, its groups of three digits separated by ','
// ("ATTACK POWER: 1,234" is 1234); none when it shows no digit or more than int64 holds.
std::optional<int64_t> numberIn(std::string_view text);
// The same for a shown label's text.
std::optional<int64_t> numberOn(const Label* label);
// The multiplier an upgrade's text promises: "... attack power x20" or "20倍にアップ".
std::optional<int64_t> multiplierIn(std::string_view text);

// The scene itself or its first child of type T.
template <class T>
T* layerOf(Scene* scene) {
    if (!scene) return nullptr;
    if (auto* self = dynamic_cast<T*>(static_cast<Node*>(scene))) return self;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}

}  // namespace tg::desktop::screen
