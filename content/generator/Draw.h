#pragma once
// Drawing routines, one family per source file; `drawPicture` picks the routine the manifest names.

#include "Canvas.h"
#include "../manifest/Manifest.h"

#include <cstdint>

namespace tg::content {

void drawPicture(const Entry& e, Canvas& cv);

// Draws another manifest picture inside this one: rendered at its own size, then placed with its
// top-left corner at (x, y), scaled and turned about that corner.
void drawNested(const Entry& e, Canvas& cv, double x, double y, double scale = 1.0, double rotation = 0);

// Families (each handles the arts of its file).
bool drawField(const Entry& e, Canvas& cv);
bool drawMotherBases(const Entry& e, Canvas& cv);
bool drawUpgrades(const Entry& e, Canvas& cv);
bool drawMonsters(const Entry& e, Canvas& cv);
bool drawEffects(const Entry& e, Canvas& cv);
bool drawHero(const Entry& e, Canvas& cv);
bool drawInterface(const Entry& e, Canvas& cv);
bool drawTutorial(const Entry& e, Canvas& cv);
bool drawStories(const Entry& e, Canvas& cv);

// Shared pieces used across families.
void drawForwardBaseShape(Canvas& cv, int category, double x, double y, double w, double h, bool blueprint);
void drawMotherBaseShape(Canvas& cv, int level, double x, double y, double w, double h, double openness,
                         double rise, bool blueprint);
void drawMonsterShape(Canvas& cv, int type, double cx, double cy, double scale, int frame, int pose);
void drawHeroFigure(Canvas& cv, double cx, double cy, double scale, int pose);
void drawBurst(Canvas& cv, double cx, double cy, double r, Rgb core, Rgb rim, int spikes, double phase);

// Deterministic pseudo-random numbers for texture details.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        s_ = s_ * 1664525u + 1013904223u;
        return s_ >> 8;
    }
    double unit() { return (next() & 0xffff) / 65536.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    uint32_t s_;
};

// Accent colour of each forward-base category (1..10).
Rgb categoryColour(int category);

}  // namespace tg::content
