#pragma once
// What a frame put on the screen, node by node: while a recorder is active it notes every
// label, picture, solid layer and button drawn to the screen (not into a render texture)
// with its box on the screen, the opacity it was drawn with, its picture or text. Tools
// read it to find text that collides with other text or runs off the screen.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace tg {

struct DrawnNode {
    enum class Kind { Label, Sprite, Button };
    Kind kind = Kind::Sprite;
    // Axis-aligned box on the screen, in design units of the visible area (origin at its
    // bottom-left corner, y up), cut to the clip it was drawn in.
    Rect box;
    // Labels: the box the laid-out lines cover (their widest line by their line heights,
    // placed as the alignment places them), cut to the clip like `box`; past `box` where the
    // text does not fit it.
    Rect ink;
    bool inkCut = false;  // labels: the clip cut part of the lines off
    float opacity = 1;                // 0..1 as drawn (the displayed opacity; a label's text colour too)
    std::string picture;              // the picture's path in the content folder (a digit strip's
                                      // character map), "" for none
    std::string text;                 // labels
    std::vector<std::string> lines;   // labels: the lines as laid out
    int parent = -1;                  // index of the nearest recorded ancestor, -1 for none
    const Node* node = nullptr;       // valid only while the tree that drew it lives
};

class LayoutRecorder : public Node::DrawObserver {
public:
    // Starts recording; the destructor (or stop) ends it.
    LayoutRecorder();
    ~LayoutRecorder() override;
    LayoutRecorder(const LayoutRecorder&) = delete;
    LayoutRecorder& operator=(const LayoutRecorder&) = delete;
    void stop();

    void drawn(const Node& node, const Affine& world, const Renderer& renderer) override;

    // What was recorded, in drawing order; every node wholly outside the screen (or its clip)
    // or drawn fully transparent left out.
    const std::vector<DrawnNode>& nodes() const { return nodes_; }
    Size screen() const { return screen_; }
    // {"screen": [W, H], "nodes": [{"kind", "box": [x0, y0, x1, y1], "opacity", "picture",
    // "text", "lines", "parent", labels also "ink": [x0, y0, x1, y1] and "cut"}, ...]}
    Json toJson() const;
    // The same as a file's text: the screen first, then one node to a line.
    std::string toText() const;

    static const char* kindName(DrawnNode::Kind kind);

private:
    std::vector<DrawnNode> nodes_;
    std::unordered_map<const Node*, int> index_;
    Size screen_;
    Vec2 origin_;
    bool active_ = false;
};

}  // namespace tg
