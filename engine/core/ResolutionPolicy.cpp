#include "engine/core/ResolutionPolicy.h"

#include <algorithm>

namespace tg {

Affine ViewportMapping::designToWindow() const {
    // px = (x - ox) * sx;  py = frameH - (y - oy) * sy
    return {scaleX, 0, 0, -scaleY, -windowOrigin.x * scaleX, frameSize.height + windowOrigin.y * scaleY};
}

Vec2 ViewportMapping::windowToDesign(Vec2 pixel) const {
    return {pixel.x / scaleX + windowOrigin.x, (frameSize.height - pixel.y) / scaleY + windowOrigin.y};
}

ViewportMapping computeViewport(Size design, Size frame, ResolutionPolicy policy) {
    ViewportMapping m;
    m.frameSize = frame;
    if (design.width <= 0 || design.height <= 0 || frame.width <= 0 || frame.height <= 0) {
        m.frameSize = design;
        m.visibleSize = design;
        return m;
    }
    float sx = frame.width / design.width;
    float sy = frame.height / design.height;
    switch (policy) {
        case ResolutionPolicy::FixedWidth: sy = sx; break;
        case ResolutionPolicy::FixedHeight: sx = sy; break;
        case ResolutionPolicy::ShowAll: sx = sy = std::min(sx, sy); break;
        case ResolutionPolicy::ExactFit: break;
    }
    m.scaleX = sx;
    m.scaleY = sy;
    // The window shows frame / scale design units.
    Size windowInDesign{frame.width / sx, frame.height / sy};
    if (policy == ResolutionPolicy::ShowAll) {
        // Letterboxed: the design rectangle is centred, the bars show nothing, so only the
        // design rectangle counts as visible.
        m.windowOrigin = {(design.width - windowInDesign.width) / 2, (design.height - windowInDesign.height) / 2};
        m.visibleSize = design;
    } else {
        // The window's bottom-left corner is the design origin; the longer side shows more.
        m.visibleSize = windowInDesign;
    }
    m.visibleOrigin = {0, 0};
    return m;
}

}  // namespace tg
