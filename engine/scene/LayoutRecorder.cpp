/*
 * Builds a list of what a frame showed by standing in as the draw observer of Node from
 * construction until stop or destruction. For a node passed to drawn, the code sorts it by type,
 * drops it if nothing of it would show, cuts its box to the current clip, shifts it to the visible
 * area's corner and appends it. The index from node to list position is filled along the way, so a
 * later descendant can name its nearest recorded ancestor. The JSON and text forms are made from
 * the finished list and leave it unchanged.
 */
#include "engine/scene/LayoutRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace tg {
namespace {

// A cached picture's full path as the game names it: the part after the resource folder
// and the search path it was found through.
std::string contentPath(const Texture* texture) {
    if (!texture) return {};
    std::string path = TextureCache::getInstance().keyOf(texture);
    if (path.empty()) return {};
    const FileUtils& files = FileUtils::getInstance();
    std::string root = files.getResourceRoot();
    if (!root.empty() && root.back() != '/') root += '/';
    std::string best;
    // The longest matching prefix wins: with root "res/" and search paths "" and "hd",
    // "res/hd/a.png" matches both "res/" and "res/hd/" and gives "a.png". The added slash keeps
    // "res/hd" from matching "res/hdr/a.png".
    for (const std::string& search : files.getSearchPaths()) {
        std::string prefix = root + search;
        if (!prefix.empty() && prefix.back() != '/') prefix += '/';
        if (path.rfind(prefix, 0) == 0 && prefix.size() > best.size()) best = prefix;
    }
    // Outside every search path only the root is taken off; a path outside the root too is
    // returned whole.
    if (best.empty() && !root.empty() && path.rfind(root, 0) == 0) best = root;
    return path.substr(best.size());
}

float unit(uint8_t value) { return float(value) / 255.0f; }

// One decimal, 12.34 to 12.3; worked out in double, since a float's nearest value to 12.3 would
// print with a tail of digits.
double rounded(float v) { return std::round(double(v) * 10) / 10; }

}  // namespace

LayoutRecorder::LayoutRecorder() {
    Director* director = Director::getInstance();
    screen_ = director->getVisibleSize();
    origin_ = director->getVisibleOrigin();
    Node::setDrawObserver(this);
    active_ = true;
}

LayoutRecorder::~LayoutRecorder() { stop(); }

void LayoutRecorder::stop() {
    // A second call must do nothing: after an early stop the destructor still runs, and by then
    // the observer may be another one.
    if (!active_) return;
    Node::setDrawObserver(nullptr);
    active_ = false;
}

void LayoutRecorder::drawn(const Node& node, const Affine& world, const Renderer& renderer) {
    if (renderer.drawingIntoTarget()) return;  // a picture being made, not the screen
    DrawnNode d;
    d.node = &node;
    float opacity = unit(node.getDisplayedOpacity());
    if (dynamic_cast<const MenuItem*>(&node)) {
        d.kind = DrawnNode::Kind::Button;
    } else if (auto* label = dynamic_cast<const Label*>(&node)) {
        if (label->getString().empty()) return;
        d.kind = DrawnNode::Kind::Label;
        d.text = label->getString();
        d.lines = label->laidOutLines();
        // Both alphas multiply: 128 on the node and 128 on the text give about 0.25.
        opacity *= unit(label->getTextColor().a);
    } else if (auto* digits = dynamic_cast<const LabelAtlas*>(&node)) {
        if (digits->getString().empty()) return;
        d.kind = DrawnNode::Kind::Label;
        d.text = digits->getString();
        d.lines = {d.text};
        d.picture = contentPath(digits->getTexture());
    } else if (auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        if (!sprite->getTexture()) return;
        d.picture = contentPath(sprite->getTexture());
    } else if (auto* bar = dynamic_cast<const ProgressTimer*>(&node)) {
        if (!bar->getSprite() || !bar->getSprite()->getTexture()) return;
        d.picture = contentPath(bar->getSprite()->getTexture());
    } else if (!dynamic_cast<const LayerColor*>(&node)) {
        // Such a node gets no index entry, so its children link past it to a higher recorded
        // ancestor.
        return;  // draws nothing of its own
    }
    if (opacity <= 0) return;
    d.opacity = opacity;

    const Size size = node.getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    Rect clip;
    const bool clipped = renderer.currentScissor(clip);
    // The part of `r` the clip lets through; false when nothing.
    auto cut = [&](Rect& r) {
        if (!clipped) return true;
        // Edges that merely touch count as nothing left, and `r` is then unchanged. A box from x
        // 10 to 50 in a clip from 30 to 100 becomes 30 to 50.
        const float x0 = std::max(r.minX(), clip.minX()), y0 = std::max(r.minY(), clip.minY());
        const float x1 = std::min(r.maxX(), clip.maxX()), y1 = std::min(r.maxY(), clip.maxY());
        if (x1 <= x0 || y1 <= y0) return false;
        r = {x0, y0, x1 - x0, y1 - y0};
        return true;
    };
    Rect box = world.applyToRect({0, 0, size.width, size.height});
    if (!cut(box)) return;
    // Shifted only after the cut, because the clip is compared in world coordinates.
    box.origin = box.origin - origin_;
    // Only boxes wholly outside are dropped; one partly outside keeps its full extent, so running
    // off the screen stays visible in the record.
    if (box.maxX() <= 0 || box.maxY() <= 0 || box.minX() >= screen_.width || box.minY() >= screen_.height) return;
    d.box = box;
    if (d.kind == DrawnNode::Kind::Label) {
        auto* label = dynamic_cast<const Label*>(&node);
        // A digit strip has no text rectangle of its own, so its whole content box serves as ink.
        Rect ink = label ? world.applyToRect(label->textRect()) : world.applyToRect({0, 0, size.width, size.height});
        const Rect whole = ink;
        if (!cut(ink)) return;  // the lines stand wholly outside the clip: nothing shows
        // Compared before the origin shift, which would otherwise look like a cut.
        d.inkCut = !(ink == whole);
        ink.origin = ink.origin - origin_;
        d.ink = ink;
    }

    // The search starts at the parent and stops at the first ancestor already recorded; with none,
    // parent stays -1.
    for (const Node* up = node.getParent(); up && d.parent < 0; up = up->getParent())
        if (auto it = index_.find(up); it != index_.end()) d.parent = it->second;
    // Must precede the push, while the size is still the new entry's position. A node drawn again
    // overwrites its index, so later children link to its latest entry.
    index_[&node] = int(nodes_.size());
    nodes_.push_back(std::move(d));
}

const char* LayoutRecorder::kindName(DrawnNode::Kind kind) {
    switch (kind) {
        case DrawnNode::Kind::Label: return "label";
        case DrawnNode::Kind::Button: return "button";
        case DrawnNode::Kind::Sprite: break;
    }
    return "sprite";
}

Json LayoutRecorder::toJson() const {
    Json nodes = Json::array();
    auto corners = [](const Rect& r) {
        return Json{rounded(r.minX()), rounded(r.minY()), rounded(r.maxX()), rounded(r.maxY())};
    };
    for (const DrawnNode& d : nodes_) {
        Json n = {
            {"kind", kindName(d.kind)},
            {"box", corners(d.box)},
            {"opacity", std::round(double(d.opacity) * 1000) / 1000},
            {"picture", d.picture},
            {"text", d.text},
            {"lines", d.lines},
            {"parent", d.parent},
        };
        if (d.kind == DrawnNode::Kind::Label) {
            n["ink"] = corners(d.ink);
            n["cut"] = d.inkCut;
        }
        nodes.push_back(std::move(n));
    }
    return {{"screen", {rounded(screen_.width), rounded(screen_.height)}}, {"nodes", nodes}};
}

std::string LayoutRecorder::toText() const {
    const Json all = toJson();
    std::string text = "{\"screen\": " + json::dump(all["screen"]) + ",\n \"nodes\": [";
    const Json& nodes = all["nodes"];
    // The comma goes before every node but the first, so none trails; an empty list closes on the
    // same line as "[]}".
    for (size_t i = 0; i < nodes.size(); ++i) text += (i ? ",\n  " : "\n  ") + json::dump(nodes[i]);
    return text + (nodes.empty() ? "]}\n" : "\n ]}\n");
}

}  // namespace tg
