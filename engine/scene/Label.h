#pragma once
// Text in a TTF/OTF font (UTF-8; Japanese works with a font that has the glyphs). Lines
// break at "\n" and, inside non-zero dimensions, wrap at spaces or between wide
// characters. Anchor (0.5, 0.5); content size = the text box. The picture is made when the
// label is first drawn and again only when the text, font, size, box or alignment changes,
// and then only when it is next drawn; creation measures the text at once (a font that
// cannot be opened fails there), a change when the content size is next read or drawn: a
// label never shown, or one that changes every frame while no frame is drawn, costs no
// picture and no measuring. The picture is made at the screen's pixels per design unit (made
// again when that changes), so text stays sharp on a large screen. Colours are vertex tints. An outline (the glyphs stroked) and a
// drop shadow (the text's silhouette again, offset) make text read over a busy picture;
// neither changes the content size: they reach past the box by their width and offset.
#include <string>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/scene/Node.h"

namespace tg {

class Label : public Node {
public:
    // Null with a logged error when the font file is missing or unreadable.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       Size dimensions = {0, 0}, TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    // {0, 0}: as big as the text; width only: wrap at that width, height follows the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return style_.dimensions; }
    void setWidth(float width) { setDimensions(width, style_.dimensions.height); }
    void setAlignment(TextHAlignment h) { setAlignment(h, style_.vAlign); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, style_.vAlign); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(style_.hAlign, v); }
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }

    // Colour of the glyphs; the node colour (setColor) tints on top of it.
    void setTextColor(Color4B color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }

    // Text over a busy picture: a stroke `width` design units wide around every glyph
    // (0 removes it), drawn in `color` behind the glyphs.
    void setOutline(Color4B color, float width);
    Color4B getOutlineColor() const { return outlineColor_; }
    float getOutlineWidth() const { return style_.outline; }
    // A copy of the text's silhouette (outline included) in `color`, `offset` design units
    // away (y up: {2, -2} is below right), drawn behind everything. Alpha 0 removes it.
    void setShadow(Color4B color, Vec2 offset);
    Color4B getShadowColor() const { return shadowColor_; }
    Vec2 getShadowOffset() const { return shadowOffset_; }

    // The lines the text is laid out in (after "\n" splits and wrapping in the box).
    std::vector<std::string> laidOutLines() const;
    // Where those lines stand in the node's own space: their widest line by their line
    // heights, placed in the box as the alignment places them. Taller than the box when
    // the box cuts lines off.
    Rect textRect() const;

    // How many times the text picture was made (tests check re-rasterising is avoided).
    int rasterizeCount() const { return rasterizeCount_; }
    // True while a change waits to be rasterised at the next draw.
    bool pictureOutdated() const { return outdated_; }

    void draw(Renderer& renderer, const Affine& world) override;

protected:
    Label();
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign);
    // Makes the picture at `scale` pixels per design unit.
    void rasterize(float scale);
    // A change: content size measured when next read, the picture made at the next draw.
    void changed();
    Size measure() const;                   // {0, 0} for no text or a font that cannot be opened
    Size boxAround(Size text) const;        // the box where given, else the text's size
    void fitContentSize(Size text);
    Size owedContentSize() const override;  // boxAround(measure()), without measuring a whole box

private:
    std::string text_;
    TextStyle style_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    Color4B shadowColor_{0, 0, 0, 0};
    Vec2 shadowOffset_;
    RefPtr<Texture> texture_;
    RefPtr<Texture> outlineTexture_;  // the stroked glyphs, style_.outline bigger on every side
    int rasterizeCount_ = 0;
    bool outdated_ = false;
};

}  // namespace tg
