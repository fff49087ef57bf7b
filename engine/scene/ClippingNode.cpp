/*
 * Draws its subtree between a scissor push and pop, with the clip rectangle worked out again at
 * each visit from the stencil's current transform and size.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/base/Log.h"
#include "engine/core/Renderer.h"

namespace tg {

RefPtr<ClippingNode> ClippingNode::create(RefPtr<Node> stencil) {
    auto node = RefPtr<ClippingNode>::adopt(new ClippingNode());
    if (!node->init()) return nullptr;
    node->stencil_ = std::move(stencil);
    return node;
}

void ClippingNode::setInverted(bool inverted) {
    if (inverted) log::warn("ClippingNode: inverted clipping is not supported; clipping normally");
    inverted_ = inverted;
}

// The stencil must be set before this is called; visit() tests for null first.
Rect ClippingNode::stencilWorldRect(const Affine& world) const {
    Affine s = world * stencil_->nodeToParentTransform();
    Size size = stencil_->getContentSize();
    return s.applyToRect({0, 0, size.width, size.height});
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!isVisible()) return;
    if (!stencil_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // Push and pop stay paired around the visit: returning between them would leave later nodes
    // clipped too.
    renderer.pushScissor(stencilWorldRect(parentTransform * nodeToParentTransform()));
    Node::visit(renderer, parentTransform);
    renderer.popScissor();
}

}  // namespace tg
