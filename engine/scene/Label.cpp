#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Quad.h"

namespace tg {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto label = RefPtr<Label>::adopt(new Label());
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign)) return nullptr;
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                        TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!init()) return false;
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty()) {
        log::error("Label: font not found: %s", fontFile.c_str());
        return false;
    }
    text_ = text;
    // A size of zero or less becomes 1 here, whereas setFontSize() ignores such a value and keeps
    // the old one.
    style_ = {path, fontSize > 0 ? fontSize : 1, dimensions, hAlign, vAlign};
    // Measured now and made when first drawn, like any change; a font that cannot be
    // opened fails now (an empty text never needs one).
    const Size measured = measure();
    if (!text_.empty() && measured.width <= 0) return false;
    outdated_ = !text_.empty();
    fitContentSize(measured);
    return true;
}

namespace {
// The plain text's style: measuring and laying out never depend on the outline.
TextStyle plain(TextStyle style) {
    style.outline = 0;
    return style;
}

// Pixels per design unit on the screen, in eighths (a window resized by a pixel does not
// make every label again): the scale a label's picture is made at, so its glyphs are drawn
// one to one instead of stretched.
float screenScale(const Renderer& renderer) {
    const Affine& view = renderer.viewTransform();
    const float scale = std::max(std::abs(view.a), std::abs(view.d));
    return std::clamp(std::round(scale * 8) / 8, 0.25f, 4.0f);
}
}  // namespace

Size Label::measure() const { return text_.empty() ? Size{0, 0} : Renderer::current().measureText(text_, plain(style_)); }

std::vector<std::string> Label::laidOutLines() const {
    if (text_.empty()) return {};
    return Renderer::current().layoutText(text_, plain(style_));
}

// Each side is decided by itself: with dimensions {200, 0} and text of 180 x 48 the box is 200 x
// 48.
Size Label::boxAround(Size text) const {
    const Size box = style_.dimensions;
    return {box.width > 0 ? box.width : text.width, box.height > 0 ? box.height : text.height};
}

void Label::fitContentSize(Size text) { setContentSize(boxAround(text)); }

Size Label::owedContentSize() const {
    // With both sides fixed the text cannot alter the box, so measuring is skipped.
    const Size box = style_.dimensions;
    return box.width > 0 && box.height > 0 ? box : boxAround(measure());
}

Rect Label::textRect() const {
    const Size box = getContentSize();
    if (text_.empty()) return {0, box.height, 0, 0};
    Renderer& renderer = Renderer::current();
    TextStyle line = plain(style_);
    line.dimensions = {0, 0};
    float widest = 0, height = 0;
    for (const std::string& l : laidOutLines()) {
        const Size s = renderer.measureText(l.empty() ? " " : l, line);
        widest = std::max(widest, l.empty() ? 0 : s.width);
        height += s.height;
    }
    const float x = style_.hAlign == TextHAlignment::Left     ? 0
                    : style_.hAlign == TextHAlignment::Center ? (box.width - widest) / 2
                                                              : box.width - widest;
    // Lines start at the top of the box, or are centred in it or end at its bottom when it
    // has a height of its own.
    const float boxH = style_.dimensions.height;
    const float fromTop = boxH <= 0 || style_.vAlign == TextVAlignment::Top ? 0
                          : style_.vAlign == TextVAlignment::Center         ? (boxH - height) / 2
                                                                            : boxH - height;
    return {x, box.height - fromTop - height, widest, height};
}

void Label::rasterize(float scale) {
    ++rasterizeCount_;
    outdated_ = false;
    Renderer& renderer = Renderer::current();
    style_.scale = scale;
    texture_ = text_.empty() ? nullptr : renderer.renderText(text_, plain(style_));
    outlineTexture_ = texture_ && style_.outline > 0 ? renderer.renderText(text_, style_) : nullptr;
    // At one pixel per unit the picture is the measure; at another scale it is measured.
    if (scale == 1 || !texture_) fitContentSize(texture_ ? texture_->size() : Size{0, 0});
    else fitContentSize(measure());
}

void Label::changed() {
    outdated_ = true;
    texture_ = nullptr;
    outlineTexture_ = nullptr;
    oweContentSize();
}

void Label::setOutline(Color4B color, float width) {
    outlineColor_ = color;
    width = std::max(0.0f, width);
    if (width == style_.outline) return;
    style_.outline = width;
    // Only the silhouette is new: the glyphs and the size stay.
    if (texture_) outlineTexture_ = width > 0 ? Renderer::current().renderText(text_, style_) : nullptr;
}

void Label::setShadow(Color4B color, Vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    changed();
}

void Label::setFontSize(float size) {
    if (size <= 0 || size == style_.fontSize) return;
    style_.fontSize = size;
    changed();
}

void Label::setDimensions(float width, float height) {
    Size d{std::max(0.0f, width), std::max(0.0f, height)};
    if (d == style_.dimensions) return;
    style_.dimensions = d;
    changed();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == style_.hAlign && v == style_.vAlign) return;
    style_.hAlign = h;
    style_.vAlign = v;
    changed();
}

void Label::draw(Renderer& renderer, const Affine& world) {
    const float scale = screenScale(renderer);
    if (outdated_ || (texture_ && scale != style_.scale)) rasterize(scale);
    if (!texture_) return;
    const Color4B tint = quad::vertexColor(*this);
    // The picture in design units: made `scale` pixels to the unit.
    const float unit = 1 / style_.scale;
    Size s{texture_->size().width * unit, texture_->size().height * unit};
    // The picture sits at the top of the box when a box is given (its own height otherwise).
    float top = getContentSize().height;
    Rect box{0, top - s.height, s.width, s.height};
    auto drawPicture = [&](Texture* texture, Rect at, Color4B colour) {
        Vertex q[4];
        Size ts = texture->size();
        quad::textured(q, world, at, ts, {0, 0, ts.width, ts.height}, quad::modulate(colour, tint));
        renderer.drawQuad(texture, q);
    };
    // The stroked picture is bigger by the outline on every side, its glyphs where the plain ones are.
    Texture* silhouette = outlineTexture_ ? outlineTexture_.get() : texture_.get();
    const float pad = outlineTexture_ ? (outlineTexture_->size().width * unit - s.width) / 2 : 0;
    const Rect around{box.minX() - pad, box.minY() - pad, box.size.width + 2 * pad, box.size.height + 2 * pad};
    if (shadowColor_.a > 0)
        drawPicture(silhouette, {around.minX() + shadowOffset_.x, around.minY() + shadowOffset_.y, around.size.width,
                                 around.size.height},
                    shadowColor_);
    if (outlineTexture_ && outlineColor_.a > 0) drawPicture(outlineTexture_.get(), around, outlineColor_);
    drawPicture(texture_.get(), box, textColor_);
}

}  // namespace tg
