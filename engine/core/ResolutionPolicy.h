#pragma once
// How the design rectangle maps onto a window of some pixel size.
#include "engine/base/Affine.h"
#include "engine/base/Types.h"

namespace tg {

enum class ResolutionPolicy {
    FixedWidth,   // design width fills the window; visible height follows the aspect
    FixedHeight,  // design height fills the window; visible width follows the aspect
    ShowAll,      // whole design visible, letterboxed, uniform scale
    ExactFit,     // design stretched to the window, non-uniform scale
};

// The outcome of a policy for one window size.
struct ViewportMapping {
    float scaleX = 1, scaleY = 1;  // window pixels per design unit
    Size visibleSize;              // design units visible in the window
    Vec2 visibleOrigin;            // bottom-left of the visible design rectangle
    Vec2 windowOrigin;             // design point at the window's bottom-left corner
    Size frameSize;                // window pixels

    // Design (y up) → window pixels (y down).
    Affine designToWindow() const;
    // Window pixel (y down) → design point (y up).
    Vec2 windowToDesign(Vec2 pixel) const;
};

// Fixed width / fixed height: the design area grows to the window's aspect from the
// origin, so the visible rectangle starts at (0, 0) and its top-right corner is its extent.
// Show all: the design rectangle is centred between bars. A zero-sized frame or design
// yields the identity mapping of the design.
ViewportMapping computeViewport(Size design, Size frame, ResolutionPolicy policy);

}  // namespace tg
