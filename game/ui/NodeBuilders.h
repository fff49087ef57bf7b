#pragma once
// Small builders the battlefield's panels and dialogs share: labels that may fail without
// crashing (a missing font logs and yields null), picture buttons that fall back to an
// empty item, and sizes of nodes that may be missing.
#include <string>
#include <vector>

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
// Stacks `lines` (labels that may be null) from `topLeft` down inside `box`: each wraps at the
// box's width and all share one scale, the largest (at most `maxScale`, not below `minScale`)
// at which they fit the box's height. Font sizes stay as they were set; only the drawing
// shrinks. Returns the scale.
float fitLinesInBox(const std::vector<tg::Label*>& lines, tg::Vec2 topLeft, tg::Size box, float minScale,
                    float maxScale = 1.0f);
// A label that stands on the battlefield or a see-through plate: a dark outline and a drop
// shadow keep it readable over fire, smoke and soldiers. The label may be null.
void standOnField(tg::Label* label);
// Sets the text of a label that may be null.
void setText(tg::Label* label, const std::string& text);
// Sets the text of a label that may be null and keeps it on one line of at most `width`:
// a longer text is narrowed instead of running past its box.
void setTextWithin(tg::Label* label, const std::string& text, float width);
// A picture button, or an empty item (still tappable by code) when the picture is missing.
tg::RefPtr<tg::MenuItem> imageButton(const std::string& normal, const std::string& pressed,
                                     tg::MenuItem::Callback callback);
float widthOf(const tg::Node* node);
float heightOf(const tg::Node* node);
