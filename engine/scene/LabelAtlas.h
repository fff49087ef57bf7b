#pragma once
// Text drawn from a character-map picture: character c shows cell (c - startChar) of a
// grid of itemWidth × itemHeight cells read left to right, top to bottom. Meant for
// digit strips. Anchor (0, 0) like other atlas nodes; content size = length × cell.
#include <string>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/scene/Node.h"

namespace tg {

class LabelAtlas : public Node {
public:
    // Null with a logged error when the picture is missing or a cell size is not positive.
    static RefPtr<LabelAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                     int itemHeight, int startChar);

    // Characters without a cell in the picture are left blank (one warning per string).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The character-map picture.
    Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const Affine& world) override;

protected:
    LabelAtlas() = default;

private:
    void layout();

    std::string text_;
    RefPtr<Texture> texture_;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
    int columns_ = 0, cells_ = 0;
    std::vector<Rect> cellRects_;  // texture rect of each drawn character (x, in order)
    std::vector<float> cellX_;     // its left edge in the node
    std::vector<Vertex> vertices_;  // scratch, reused every frame
    std::vector<int> indices_;
};

}  // namespace tg
