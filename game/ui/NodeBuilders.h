#pragma once
// Small builders the battlefield's panels and dialogs share: labels that may fail without
// crashing (a missing font logs and yields null), picture buttons that fall back to an
// empty item, and sizes of nodes that may be missing.
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/Renderer.h"
#include "engine/scene/MenuItem.h"

namespace tg {
class Label;
class Node;
}  // namespace tg

// A label added to `parent` at `position`, or null when the font is missing.
tg::Label* addLabel(tg::Node* parent, const std::string& text, const std::string& font, float size,
                    tg::Color3B colour, tg::Vec2 anchor, tg::Vec2 position, tg::Size box = {},
                    tg::TextHAlignment hAlign = tg::TextHAlignment::Left,
                    tg::TextVAlignment vAlign = tg::TextVAlignment::Top);
// Wraps `label`'s text at `box`.width and lowers its font size, not below `minSize`, until
// the wrapped text is no taller than `box`.height; the label then keeps `box` as its size.
// A null label is left alone.
void fitLabelInBox(tg::Label* label, tg::Size box, float minSize);
// Sets the text of a label that may be null.
void setText(tg::Label* label, const std::string& text);
// A picture button, or an empty item (still tappable by code) when the picture is missing.
tg::RefPtr<tg::MenuItem> imageButton(const std::string& normal, const std::string& pressed,
                                     tg::MenuItem::Callback callback);
float widthOf(const tg::Node* node);
float heightOf(const tg::Node* node);
