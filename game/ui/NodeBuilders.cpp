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
    tg::Label* raw = label.get();
    parent->addChild(label);
    return raw;
}

void fitLabelInBox(tg::Label* label, tg::Size box, float minSize) {
    if (!label || box.width <= 0 || box.height <= 0) return;
    label->setDimensions(box.width, 0);
    for (float size = label->getFontSize(); size > minSize && label->getContentSize().height > box.height;)
        label->setFontSize(size = std::max(minSize, size - 1));
    label->setDimensions(box.width, box.height);
}

void setText(tg::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

tg::RefPtr<tg::MenuItem> imageButton(const std::string& normal, const std::string& pressed,
                                     tg::MenuItem::Callback callback) {
    if (auto item = tg::MenuItemImage::create(normal, pressed, callback)) return item;
    return tg::MenuItem::create(std::move(callback));
}

float widthOf(const tg::Node* node) { return node ? node->getContentSize().width : 0; }
float heightOf(const tg::Node* node) { return node ? node->getContentSize().height : 0; }
