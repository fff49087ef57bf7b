#pragma once
// Shows its children only inside the stencil node's box. The stencil is placed like a
// child (its transform is relative to this node) but is never drawn. The clip is the
// axis-aligned world box of the stencil's content, done with a scissor, so rotated
// stencils clip to their bounds and the alpha threshold does not shape the clip.
#include "engine/scene/Node.h"

namespace tg {

class ClippingNode : public Node {
public:
    // A null stencil clips nothing away.
    static RefPtr<ClippingNode> create(RefPtr<Node> stencil = nullptr);

    void setStencil(RefPtr<Node> stencil) { stencil_ = std::move(stencil); }
    Node* getStencil() const { return stencil_.get(); }
    // Kept for callers; the scissor clip does not depend on it.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    // Inverted clipping cannot be done with a scissor: logged and ignored.
    void setInverted(bool inverted);
    bool isInverted() const { return inverted_; }

    // The clip rectangle in world (design) space for a given world transform of this node.
    Rect stencilWorldRect(const Affine& world) const;

    void visit(Renderer& renderer, const Affine& parentTransform) override;

protected:
    ClippingNode() = default;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace tg
