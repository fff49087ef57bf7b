/*
 * Maps each byte of a string to a cell of one shared picture and draws the string in one triangle
 * batch. create() fixes the grid, then layout() turns the text into cell rectangles and x
 * positions, again at each new string. draw() builds vertices from those two parallel lists, so
 * they must keep the same length.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/scene/Quad.h"
#include "engine/scene/TextureCache.h"

namespace tg {

RefPtr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                      int itemHeight, int startChar) {
    // Checked before the divisions below, which need a cell size above zero.
    if (itemWidth <= 0 || itemHeight <= 0) {
        log::error("LabelAtlas: cell size %d x %d for %s", itemWidth, itemHeight, charMapFile.c_str());
        return nullptr;
    }
    RefPtr<Texture> t = TextureCache::getInstance().addImage(charMapFile);
    if (!t) {
        log::error("LabelAtlas: cannot create from %s", charMapFile.c_str());
        return nullptr;
    }
    auto label = RefPtr<LabelAtlas>::adopt(new LabelAtlas());
    if (!label->init()) return nullptr;
    label->texture_ = std::move(t);
    label->itemWidth_ = itemWidth;
    label->itemHeight_ = itemHeight;
    label->startChar_ = startChar;
    // Whole cells count: a picture 128 wide with cells of 12 gives 10 columns. At least one column
    // is kept because layout() divides by columns_.
    label->columns_ = std::max(1, label->texture_->width() / itemWidth);
    label->cells_ = label->columns_ * std::max(1, label->texture_->height() / itemHeight);
    label->text_ = text;
    label->layout();
    return label;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelAtlas::layout() {
    cellRects_.clear();
    cellX_.clear();
    bool warned = false;
    for (size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes above 127 positive where char is signed. With startChar_ 48, the
        // character '7' (55) gives cell 7.
        int cell = int(static_cast<unsigned char>(text_[i])) - startChar_;
        if (cell < 0 || cell >= cells_) {
            if (!warned) log::warn("LabelAtlas: no cell for a character of \"%s\"", text_.c_str());
            warned = true;
            continue;
        }
        // With 10 columns of 16 x 20 cells, cell 13 is column 3, row 1, so its corner is (48, 20).
        cellRects_.push_back({float((cell % columns_) * itemWidth_), float((cell / columns_) * itemHeight_),
                              float(itemWidth_), float(itemHeight_)});
        // Placed by index in the text, so a skipped character leaves a gap one cell wide.
        cellX_.push_back(float(i) * float(itemWidth_));
    }
    setContentSize({float(text_.size()) * float(itemWidth_), float(itemHeight_)});
}

void LabelAtlas::draw(Renderer& renderer, const Affine& world) {
    if (cellRects_.empty()) return;
    Color4B color = quad::vertexColor(*this);
    vertices_.resize(cellRects_.size() * 4);
    indices_.resize(cellRects_.size() * 6);
    for (size_t i = 0; i < cellRects_.size(); ++i) {
        Vertex q[4];
        quad::textured(q, world, {cellX_[i], 0, float(itemWidth_), float(itemHeight_)}, texture_->size(),
                       cellRects_[i], color);
        std::copy(std::begin(q), std::end(q), vertices_.begin() + long(i * 4));
        // Each quad's corner indices are shifted past the four vertices of every quad before it.
        for (int k = 0; k < 6; ++k) indices_[i * 6 + size_t(k)] = int(i * 4) + Renderer::kQuadIndices[k];
    }
    renderer.drawTriangles(texture_.get(), vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

}  // namespace tg
