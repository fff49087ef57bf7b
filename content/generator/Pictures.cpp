/*
 * Offers an entry to a chain of drawing routines until one accepts it, and supplies helpers for
 * embedding one picture in another, choosing a category colour and painting a burst. Embedding
 * goes back through the same chain, so an entry draws alike alone or nested.
 */
#include "Draw.h"

#include <cstdio>

namespace tg::content {

void drawPicture(const Entry& e, Canvas& cv) {
    // The first routine to return true ends the search, so later ones never see that entry.
    if (drawField(e, cv) || drawMotherBases(e, cv) || drawUpgrades(e, cv) || drawMonsters(e, cv) || drawEffects(e, cv) || drawHero(e, cv) || drawInterface(e, cv) || drawTutorial(e, cv) ||
        drawStories(e, cv))
        return;
    std::fprintf(stderr, "content: no drawing routine for %s\n", e.path.c_str());
}

void drawNested(const Entry& e, Canvas& cv, double x, double y, double scale, double rotation) {
    // Drawn at full size on its own surface first, so scale and rotation act on the finished
    // bitmap about its top-left corner.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(surface);
    Canvas inner(cr, e.width, e.height);
    drawPicture(e, inner);
    cairo_destroy(cr);
    cv.save();
    cv.translate(x, y);
    cv.rotate(rotation);
    cv.scale(scale, scale);
    cairo_set_source_surface(cv.cr(), surface, 0, 0);
    cairo_paint(cv.cr());
    cv.restore();
    cairo_surface_destroy(surface);
}

Rgb categoryColour(int category) {
    static const Rgb colours[] = {pal::green,  pal::cyan, pal::orange, pal::concrete, pal::pink,
                                  pal::teal,   pal::purpleLight, pal::red, pal::purple, pal::rust};
    if (category < 1 || category > 10) return pal::steel;
    return colours[category - 1];
}

void drawBurst(Canvas& cv, double cx, double cy, double r, Rgb core, Rgb rim, int spikes, double phase) {
    cv.star(cx, cy, r, r * 0.62, spikes, phase);
    cv.fillStroke(rim, std::max(2.0, r * 0.04));
    cv.star(cx, cy, r * 0.7, r * 0.42, spikes, phase + 0.2);
    cv.fill(core);
    cv.circle(cx, cy, r * 0.32);
    cv.fill(pal::white);
}

}  // namespace tg::content
