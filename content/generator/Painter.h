#pragma once
// Paints a path filled and outlined, or as a cyan line drawing for the panel "outline" pictures.

#include "Canvas.h"

namespace tg::content {

struct Painter {
    Canvas& cv;
    bool blueprint;
    double lw;
    void paint(Rgb c, double alpha = 1.0) const {
        if (blueprint) {
            cv.fill(pal::cyan, 0.12);
            cv.stroke(pal::ice, lw * 0.8);
        } else {
            cv.fillStroke(c, lw, pal::ink, alpha);
        }
    }
};

}  // namespace tg::content
