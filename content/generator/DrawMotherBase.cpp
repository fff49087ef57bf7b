// The mother base at its four levels: idle, lights, opening frames and the panel outline.
#include "Draw.h"
#include "Painter.h"

#include "../manifest/MonsterTypes.h"

#include <cmath>

namespace tg::content {

void drawMotherBaseShape(Canvas& cv, int level, double x, double y, double w, double h, double openness,
                         double rise, bool blueprint) {
    // Drawn in a 300 x 250 box scaled to (w, h); the barrel rises by `rise` box units as the base opens.
    Painter p{cv, blueprint, blueprint ? 3.0 : 4.0};
    cv.save();
    cv.translate(x, y);
    cv.scale(w / 300.0, h / 250.0);
    const Rgb body = level == 1 ? pal::concrete : level == 2 ? pal::oliveDark : level == 3 ? pal::white : pal::navyLight;
    const Rgb trim = level == 1 ? pal::gold : level == 2 ? pal::orange : level == 3 ? pal::cyan : pal::purpleLight;
    // The dark bay inside the dome, seen when it opens.
    if (openness > 0 && !blueprint) {
        cv.polygon({{92, 130}, {100, 70}, {200, 70}, {208, 130}});
        cv.fill(pal::ink);
    }
    // Barrel / emitter behind the body.
    if (level == 1) {
        cv.rect(132, 40 - rise, 36, 110 + rise);
        p.paint(pal::concreteDark);
        cv.rect(126, 30 - rise, 48, 20);
        p.paint(trim);
    } else if (level == 2) {  // the 290 mm twin guns
        for (double gun : {124.0, 152.0}) {
            cv.rect(gun, 40 - rise, 24, 110 + rise);
            p.paint(pal::concreteDark);
            cv.rect(gun - 4, 28 - rise, 32, 18);
            p.paint(trim);
        }
    } else {
        cv.polygon({{110, 90}, {125, 30 - rise}, {175, 30 - rise}, {190, 90}});
        p.paint(level == 3 ? pal::concreteLight : pal::purple);
        if (level == 3) {  // a focusing ring around the photon emitter
            cv.ellipse(150, 52 - rise, 52, 14);
            p.paint(pal::concreteLight);
        } else {  // fins of the spectrum cannon
            for (double side : {-1.0, 1.0}) {
                cv.polygon({{150 + side * 30, 80}, {150 + side * 70, 60}, {150 + side * 60, 110}});
                p.paint(pal::purple);
            }
        }
        cv.ellipse(150, 30 - rise, 34, 12);
        p.paint(level == 3 ? pal::cyan : pal::pink);
        if (level == 4) {  // the spectrum crystal on the emitter
            cv.polygon({{150, 8 - rise}, {164, 20 - rise}, {150, 32 - rise}, {136, 20 - rise}});
            p.paint(pal::ice);
        }
        if (openness > 0 && !blueprint) {
            cv.ellipse(150, 30 - rise, 22, 7);
            cv.fill(pal::white, 0.9);
        }
    }
    // Dome halves slide apart as the base opens.
    const double spread = openness * 40;
    cv.save();
    cv.translate(-spread, 0);
    cv.polygon({{70, 130}, {90, 70}, {150, 54}, {150, 130}});
    p.paint(body);
    cv.restore();
    cv.save();
    cv.translate(spread, 0);
    cv.polygon({{230, 130}, {210, 70}, {150, 54}, {150, 130}});
    p.paint(body);
    cv.restore();
    // Side towers: an antenna mast on the left, a radar dish on the right.
    cv.rect(34, 66, 26, 64);
    p.paint(body);
    cv.line(47, 66, 47, 24, pal::ink, 3);
    cv.circle(47, 22, 5);
    p.paint(pal::red);
    cv.rect(240, 86, 26, 44);
    p.paint(body);
    cairo_new_path(cv.cr());
    cairo_arc(cv.cr(), 253, 80, 24, M_PI * 0.9, M_PI * 1.9);
    cairo_close_path(cv.cr());
    p.paint(pal::concreteLight);
    cv.line(253, 80, 262, 64, pal::ink, 3);
    // Main body.
    cv.polygon({{14, 246}, {40, 120}, {260, 120}, {286, 246}});
    p.paint(body);
    cv.rect(30, 150, 240, 18);
    p.paint(trim);
    // Gates where soldiers leave.
    for (int i = 0; i < 3; ++i) {
        const double gx = 70 + i * 80;
        cv.roundRect(gx - 20, 196, 40, 50, 8);
        p.paint(pal::ink);
    }
    // Level marks.
    for (int i = 0; i < level; ++i) {
        cv.star(60 + i * 22, 136, 7, 3, 5);
        p.paint(pal::gold);
    }
    if (level == 4 && !blueprint) {
        const Rgb rainbow[] = {pal::red, pal::orange, pal::gold, pal::green, pal::cyan, pal::purpleLight};
        for (int i = 0; i < 6; ++i) {
            cv.rect(190 + i * 12, 130, 10, 10);
            cv.fill(rainbow[i]);
        }
    }
    cv.restore();
}

namespace {

void drawMotherBase(Canvas& cv, const Entry& e) {
    const MotherBaseLevel& l = motherBaseLevels()[e.a - 1];
    const int frame = e.b;  // 0 idle, 1..openFrames opening
    const double openness = frame == 0 ? 0.0 : double(frame) / l.openFrames;
    // The base sits at the bottom; open frames are taller by twice the lift and keep the bottom in place.
    // The barrel may rise into the extra height of the open frames plus a little room inside the body.
    const double headroom = 2.0 * l.openLift * 250.0 / l.height + 8;
    drawMotherBaseShape(cv, e.a, 0, cv.height() - l.height, l.width, l.height, openness, openness * headroom, false);
}

void drawMotherBaseLight(Canvas& cv, const Entry& e) {
    const MotherBaseLevel& l = motherBaseLevels()[e.a - 1];
    const double sx = l.width / 300.0, sy = l.height / 250.0;
    const Pt lamps[] = {{44, 128}, {256, 128}, {100, 76}, {200, 76}};
    for (const Pt& p : lamps) {
        cv.circle(p.x * sx, p.y * sy, 16);
        cv.fillRadial(pal::red, 0.8, pal::red, 0.0, p.x * sx, p.y * sy, 16);
        cv.circle(p.x * sx, p.y * sy, 5);
        cv.fillStroke(pal::red, 2);
    }
}

}  // namespace

bool drawMotherBases(const Entry& e, Canvas& cv) {
    switch (e.art) {
        case Art::MotherBase: drawMotherBase(cv, e); return true;
        case Art::MotherBaseLight: drawMotherBaseLight(cv, e); return true;
        case Art::MotherBaseDetect: return true;  // invisible tap area
        case Art::MotherBaseOutline:
            drawMotherBaseShape(cv, e.a, 8, 14, cv.width() - 16, cv.height() - 22, 0, 0, true);
            return true;
        default: return false;
    }
}

}  // namespace tg::content
