/*
 * Creates and fits scene nodes for the panels and dialogs. Labels handed out here belong to their
 * parent node, and callers keep plain pointers that may be null, which the text and size helpers
 * accept. Long text is handled by drawing scale, never by changing the font size.
 */
#include "game/ui/NodeBuilders.h"

#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"

#include <algorithm>

tg::Label* addLabel(tg::Node* parent, const std::string& text, const std::string& font, float size,
                    tg::Color3B colour, tg::Vec2 anchor, tg::Vec2 position, tg::Size box,
                    tg::TextHAlignment hAlign, tg::TextVAlignment vAlign) {
    auto label = tg::Label::createWithTTF(text, font, size, box, hAlign, vAlign);
    if (!label) return nullptr;
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    // Valid as long as the label stays in the scene tree, since the parent keeps it alive after
    // this function returns.
    tg::Label* raw = label.get();
    parent->addChild(label);
    return raw;
}

float fitLinesInBox(const std::vector<tg::Label*>& lines, tg::Vec2 topLeft, tg::Size box, float minScale,
                    float maxScale) {
    if (box.width <= 0 || box.height <= 0) return 1.0f;
    // Wrapped at the box's width seen at `scale`, the lines' height in the parent's units.
    auto heightAt = [&](float scale) {
        float total = 0;
        for (tg::Label* label : lines)
            if (label) {
                // Drawn at 0.5, a label in a box 300 wide must wrap at 600 to fill that width.
                label->setDimensions(box.width / scale, 0);
                total += label->getContentSize().height * scale;
            }
        return total;
    };
    // Never starts above 1, even with a larger maxScale. The scale then falls by 0.02 at a time
    // until the lines fit or minScale is reached; at minScale they may still be too tall.
    float scale = std::max(minScale, std::min(1.0f, maxScale));
    while (scale > minScale && heightAt(scale) > box.height) scale = std::max(minScale, scale - 0.02f);
    // The loop ends without measuring when it reaches minScale, so the wrapping is set once more
    // for the final scale.
    heightAt(scale);
    float y = topLeft.y;
    for (tg::Label* label : lines)
        if (label) {
            label->setAnchorPoint({0, 1});
            label->setScale(scale);
            label->setPosition(topLeft.x, y);
            y -= label->getContentSize().height * scale;
        }
    return scale;
}

void setText(tg::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

tg::RefPtr<tg::MenuItem> imageButton(const std::string& normal, const std::string& pressed,
                                     tg::MenuItem::Callback callback) {
    if (auto item = tg::MenuItemImage::create(normal, pressed, callback)) return item;
    // The callback is still whole here because it was not moved into the first attempt.
    return tg::MenuItem::create(std::move(callback));
}

void setTextWithin(tg::Label* label, const std::string& text, float width) {
    if (!label) return;
    label->setString(text);
    const float w = widthOf(label);
    // A text 525 wide in a width of 420 gets 0.8. The 1.0 undoes the narrowing left by an earlier,
    // longer text.
    label->setScaleX(w > width ? width / w : 1.0f);
}

float widthOf(const tg::Node* node) { return node ? node->getContentSize().width : 0; }
float heightOf(const tg::Node* node) { return node ? node->getContentSize().height : 0; }

void standOnField(tg::Label* label) {
    if (!label) return;
    label->setOutline({16, 22, 30, 255}, 2.5f);
    label->setShadow({0, 0, 0, 150}, {1.5f, -2});
}
