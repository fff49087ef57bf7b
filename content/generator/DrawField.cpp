// Battlefield ground, walls, forward bases, the mother base and soldiers.
#include "Draw.h"

#include "../manifest/MonsterTypes.h"

#include <cmath>
#include <string>

namespace tg::content {
namespace {

// Paints a path filled and outlined, or as a cyan line drawing for the panel "outline" pictures.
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

void drawGround(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    cv.rect(0, 0, w, h);
    cv.fill(pal::olive);
    Lcg rnd(7);
    // Patches wrap vertically so the tile repeats without a seam.
    for (int i = 0; i < 26; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h), rx = rnd.range(30, 90), ry = rnd.range(12, 30);
        const Rgb c = (i % 3 == 0) ? pal::oliveDark : pal::sand;
        for (double dy : {-h, 0.0, h}) {
            cv.ellipse(x, y + dy, rx, ry);
            cv.fill(c, 0.35);
        }
    }
    for (int i = 0; i < 60; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h);
        for (double dy : {-h, 0.0, h}) {
            cv.polygon({{x - 4, y + dy + 3}, {x, y + dy - 6}, {x + 4, y + dy + 3}});
            cv.fill(pal::greenDark, 0.6);
        }
    }
    // A worn track up the middle where the soldiers march, fading at its sides.
    cv.rect(w / 2 - 180, 0, 360, h);
    cairo_pattern_t* track = cairo_pattern_create_linear(w / 2 - 180, 0, w / 2 + 180, 0);
    cairo_pattern_add_color_stop_rgba(track, 0, pal::sandLight.r, pal::sandLight.g, pal::sandLight.b, 0);
    cairo_pattern_add_color_stop_rgba(track, 0.5, pal::sandLight.r, pal::sandLight.g, pal::sandLight.b, 0.22);
    cairo_pattern_add_color_stop_rgba(track, 1, pal::sandLight.r, pal::sandLight.g, pal::sandLight.b, 0);
    cairo_set_source(cv.cr(), track);
    cairo_fill(cv.cr());
    cairo_pattern_destroy(track);
}

void drawFrontWall(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    // Sandbag row.
    for (int row = 0; row < 2; ++row)
        for (double x = (row ? -20 : 0); x < w + 40; x += 44) {
            cv.roundRect(x, 6 + row * 22, 46, 26, 12);
            cv.fillStroke(row ? pal::sand : pal::sandLight, 3);
        }
    // Concrete slab.
    cv.rect(-4, 52, w + 8, h - 48);
    cv.fillVertical(pal::concrete, pal::concreteDark, 52, h);
    cv.stroke(pal::ink, 4);
    for (double x = 0; x < w; x += 100) cv.line(x, 56, x, h, pal::ink, 2, 0.5);
    // Hazard stripe.
    cv.save();
    cv.rect(0, 62, w, 16);
    cairo_clip(cv.cr());
    cv.rect(0, 62, w, 16);
    cv.fill(pal::gold);
    for (double x = -20; x < w + 20; x += 32) {
        cv.polygon({{x, 78}, {x + 16, 62}, {x + 32, 62}, {x + 16, 78}});
        cv.fill(pal::ink);
    }
    cv.restore();
}

void drawWallHalf(Canvas& cv, int category, bool right) {
    const double w = cv.width(), h = cv.height();
    cv.save();
    if (right) {
        cv.translate(w, 0);
        cv.scale(-1, 1);
    }
    const Rgb accent = categoryColour(category);
    const bool closing = category == 10;
    // Wall body: blocks.
    cv.rect(2, 14, w - 4, h - 16);
    cv.fillStroke(closing ? pal::concreteDark : pal::concrete, 3);
    for (int row = 0; row < 3; ++row) {
        const double y = 14 + row * 22;
        cv.line(2, y, w - 2, y, pal::ink, 2, 0.4);
        for (double x = (row % 2) * 30; x < w; x += 60) cv.line(x, y, x, y + 22, pal::ink, 2, 0.4);
    }
    // Cap; the left half carries the category's coloured plate.
    cv.rect(0, 2, w, 16);
    cv.fillStroke(closing ? pal::rust : pal::concreteLight, 3);
    if (!right) {
        cv.roundRect(150, 22, 70, 40, 6);
        cv.fillStroke(accent, 3);
        if (category >= 1 && category <= 9)
            cv.text(std::to_string(category), Face::Display, 30, 185, 44, Align::Centre, pal::white, 2.5);
        else
            cv.star(185, 42, 14, 6, 5);
        if (category > 9) cv.fillStroke(pal::gold, 2);
    }
    // Gate post at the inner end (right edge of the left half).
    cv.roundRect(w - 44, 0, 40, h - 2, 6);
    cv.fillStroke(closing ? pal::rust : pal::concreteLight, 3);
    for (double y = 10; y < h - 10; y += 16) {
        cv.polygon({{w - 40, y + 8}, {w - 32, y}, {w - 16, y}, {w - 24, y + 8}});
        cv.fill(closing ? pal::ink : pal::gold, 0.9);
    }
    cv.restore();
}

void drawWallShadow(Canvas& cv) {
    cv.rect(0, 0, cv.width(), cv.height());
    cv.fillVertical(pal::black, pal::black, 0, cv.height(), 0.35);
}

void drawRail(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    for (double x = 4; x < w; x += 20) {
        cv.rect(x, 2, 10, h - 4);
        cv.fillStroke(pal::brown, 2);
    }
    for (double y : {6.0, h - 8}) {
        cv.rect(0, y - 2, w, 5);
        cv.fillStroke(pal::concreteLight, 1.5);
    }
}

void drawLamp(Canvas& cv) {
    const double c = cv.width() / 2.0;
    cv.circle(c, c, c - 1);
    cv.fillRadial(pal::gold, 0.9, pal::orange, 0.0, c, c, c - 1);
    cv.circle(c, c, c * 0.38);
    cv.fillStroke(pal::gold, 2);
}

}  // namespace

void drawForwardBaseShape(Canvas& cv, int category, double x, double y, double w, double h, bool blueprint) {
    const double lw = std::max(1.5, w / 28.0);
    Painter p{cv, blueprint, lw};
    const double u = w / 64.0;  // unit: the in-field picture is 64 wide
    cv.save();
    cv.translate(x, y);
    cv.scale(u, h / 72.0);
    switch (category) {
        case 1:  // tent
            cv.polygon({{4, 66}, {32, 14}, {60, 66}});
            p.paint(pal::greenDark);
            cv.polygon({{24, 66}, {32, 40}, {40, 66}});
            p.paint(pal::ink);
            cv.line(32, 14, 32, 4, pal::ink, 2);
            cv.polygon({{32, 4}, {44, 8}, {32, 12}});
            p.paint(pal::red);
            break;
        case 2:  // prefab hut with air conditioner
            cv.rect(6, 28, 52, 38);
            p.paint(pal::concreteLight);
            cv.polygon({{2, 30}, {32, 14}, {62, 30}});
            p.paint(pal::steel);
            cv.rect(14, 42, 14, 24);
            p.paint(pal::navyLight);
            cv.rect(36, 40, 18, 14);
            p.paint(pal::white);
            cv.circle(45, 47, 5);
            p.paint(pal::concrete);
            break;
        case 3:  // factory
            cv.polygon({{4, 66}, {4, 34}, {18, 24}, {18, 34}, {32, 24}, {32, 34}, {46, 24}, {46, 66}});
            p.paint(pal::orange);
            cv.rect(48, 8, 10, 58);
            p.paint(pal::concrete);
            cv.rect(10, 44, 10, 10);
            p.paint(pal::gold);
            cv.rect(26, 44, 10, 10);
            p.paint(pal::gold);
            cv.circle(54, 6, 5);
            if (!blueprint) cv.fill(pal::concreteLight, 0.8);
            break;
        case 4:  // underground base: a hatch dome
            cv.ellipse(32, 60, 30, 10);
            p.paint(pal::oliveDark);
            cv.polygon({{8, 60}, {8, 44}, {32, 30}, {56, 44}, {56, 60}});
            p.paint(pal::concrete);
            cv.ellipse(32, 46, 12, 8);
            p.paint(pal::ink);
            cv.rect(30, 18, 4, 16);
            p.paint(pal::concreteDark);
            cv.circle(32, 16, 4);
            p.paint(pal::red);
            break;
        case 5:  // propaganda stage with a heart billboard and loudspeaker
            cv.rect(8, 52, 48, 14);
            p.paint(pal::pink);
            cv.rect(14, 14, 36, 30);
            p.paint(pal::white);
            cv.line(32, 44, 32, 52, pal::ink, 3);
            cv.star(32, 29, 11, 5, 5);
            p.paint(pal::pink);
            cv.polygon({{50, 8}, {62, 2}, {62, 18}});
            p.paint(pal::gold);
            break;
        case 6:  // super soldier capsule
            cv.rect(10, 58, 44, 10);
            p.paint(pal::concreteDark);
            cv.roundRect(16, 10, 32, 50, 14);
            p.paint(pal::teal);
            cv.roundRect(21, 16, 22, 38, 10);
            if (!blueprint) cv.fill(pal::green, 0.7);
            cv.circle(32, 30, 5);
            p.paint(pal::ink);
            cv.rect(12, 6, 40, 8);
            p.paint(pal::concrete);
            break;
        case 7:  // alien teleporter pad
            cv.ellipse(32, 58, 28, 9);
            p.paint(pal::concreteDark);
            cv.polygon({{14, 56}, {22, 12}, {42, 12}, {50, 56}});
            if (!blueprint) cv.fill(pal::cyan, 0.35);
            else p.paint(pal::cyan);
            cv.ellipse(32, 12, 12, 4);
            p.paint(pal::purpleLight);
            cv.ellipse(32, 56, 18, 5);
            p.paint(pal::cyan);
            break;
        case 8:  // summoning altar
            cv.rect(6, 52, 52, 14);
            p.paint(pal::concreteDark);
            cv.rect(8, 18, 10, 34);
            p.paint(pal::concrete);
            cv.rect(46, 18, 10, 34);
            p.paint(pal::concrete);
            cv.star(32, 40, 14, 6, 5);
            p.paint(pal::red);
            cv.circle(13, 14, 5);
            p.paint(pal::orange);
            cv.circle(51, 14, 5);
            p.paint(pal::orange);
            break;
        default:  // the rift
            cv.polygon({{32, 4}, {42, 22}, {36, 30}, {46, 48}, {34, 68}, {26, 50}, {18, 40}, {28, 26}, {22, 14}});
            p.paint(pal::purple);
            cv.polygon({{32, 12}, {36, 24}, {31, 32}, {38, 46}, {33, 58}, {28, 46}, {25, 38}, {31, 28}});
            if (!blueprint) cv.fill(pal::ice, 0.9);
            cv.star(12, 16, 6, 2, 4);
            p.paint(pal::purpleLight);
            cv.star(52, 34, 5, 2, 4);
            p.paint(pal::purpleLight);
            break;
    }
    cv.restore();
}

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

Rgb uniformColour(int id) {
    switch (id) {
        case 0: return pal::greenDark;
        case 2: return pal::steel;
        case 3: return pal::orange;
        case 4: return pal::oliveDark;
        case 5: return pal::pink;
        case 6: return pal::teal;
        case 7: return pal::green;
        case 8: return pal::red;
        default: return pal::purple;
    }
}

void drawSoldier(Canvas& cv, int id, int frame, bool flying) {
    const Rgb uni = uniformColour(id);
    const double swing = flying ? 0 : (frame % 2 == 1 ? 4 : -4) * (frame >= 3 ? -1 : 1);
    cv.save();
    // legs
    cv.roundRect(9 + swing * 0.5, 24, 5, 11, 2);
    cv.fillStroke(pal::ink, 1.5);
    cv.roundRect(15 - swing * 0.5, 24, 5, 11, 2);
    cv.fillStroke(pal::ink, 1.5);
    // body
    cv.roundRect(7, 14, 15, 13, 4);
    cv.fillStroke(uni, 2);
    // arms
    if (flying) {
        cv.line(8, 16, 3, 6, pal::ink, 3);
        cv.line(21, 16, 26, 6, pal::ink, 3);
    } else {
        cv.line(22, 18, 26, 16, pal::ink, 3);  // rifle arm
        cv.line(20, 15, 27, 12, pal::concreteDark, 2.5);
    }
    // head and helmet
    cv.circle(14.5, 10, 5.5);
    cv.fillStroke(id == 7 ? pal::green : pal::skin, 1.8);
    cv.ellipse(14.5, 7, 7, 4.5);
    cv.fillStroke(uni, 1.8);
    if (flying) {
        cv.line(12, 9.5, 14, 11.5, pal::ink, 1.2);
        cv.line(14, 9.5, 12, 11.5, pal::ink, 1.2);
    }
    cv.restore();
}

// One small picture per upgrade, drawn in the box (12..68, 8..56) of the 80 x 80 icon.
void drawUpgradeMotif(Canvas& cv, int id) {
    cairo_t* cr = cv.cr();
    switch (id) {
        case 11:  // bedroll
            cv.roundRect(16, 30, 48, 20, 10);
            cv.fillStroke(pal::greenDark, 2.5);
            cv.circle(22, 40, 10);
            cv.fillStroke(pal::olive, 2.5);
            cv.line(40, 30, 40, 50, pal::brown, 3);
            break;
        case 12:  // ration tin
            cv.rect(22, 20, 36, 32);
            cv.fillStroke(pal::concreteLight, 2.5);
            cv.ellipse(40, 20, 18, 5);
            cv.fillStroke(pal::concrete, 2.5);
            cv.rect(26, 30, 28, 12);
            cv.fillStroke(pal::oliveDark, 2);
            break;
        case 13:  // drill instructor's hat
            cv.ellipse(40, 42, 28, 8);
            cv.fillStroke(pal::brown, 2.5);
            cv.polygon({{26, 42}, {30, 18}, {40, 26}, {50, 18}, {54, 42}});
            cv.fillStroke(pal::brown, 2.5);
            cv.star(40, 32, 6, 2.5, 5);
            cv.fillStroke(pal::gold, 1.5);
            break;
        case 21:  // vending machine
            cv.rect(24, 12, 32, 44);
            cv.fillStroke(pal::red, 2.5);
            cv.rect(28, 16, 16, 26);
            cv.fillStroke(pal::ice, 2);
            for (int i = 0; i < 3; ++i) {
                cv.circle(50, 20 + i * 8, 2.5);
                cv.fill(pal::gold);
            }
            break;
        case 22:  // large TV
            cv.roundRect(14, 14, 52, 34, 4);
            cv.fillStroke(pal::ink, 2.5);
            cv.rect(18, 18, 44, 26);
            cv.fill(pal::cyan);
            cv.line(40, 48, 40, 54, pal::ink, 3);
            cv.line(30, 55, 50, 55, pal::ink, 3);
            break;
        case 23:  // game console pad
            cv.roundRect(16, 24, 48, 24, 12);
            cv.fillStroke(pal::concreteLight, 2.5);
            cv.rect(24, 33, 10, 4);
            cv.fill(pal::ink);
            cv.rect(27, 30, 4, 10);
            cv.fill(pal::ink);
            cv.circle(50, 32, 3);
            cv.fill(pal::red);
            cv.circle(56, 38, 3);
            cv.fill(pal::green);
            break;
        case 31:  // working monkey
            cv.circle(40, 34, 16);
            cv.fillStroke(pal::brown, 2.5);
            cv.circle(24, 28, 6);
            cv.fillStroke(pal::brown, 2);
            cv.circle(56, 28, 6);
            cv.fillStroke(pal::brown, 2);
            cv.ellipse(40, 38, 10, 8);
            cv.fill(pal::skin);
            cv.circle(35, 31, 2.5);
            cv.fill(pal::ink);
            cv.circle(45, 31, 2.5);
            cv.fill(pal::ink);
            cv.rect(28, 14, 24, 6);
            cv.fillStroke(pal::gold, 2);  // hard hat brim
            break;
        case 32:  // mechanic arm
            cv.line(18, 52, 34, 30, pal::concrete, 8);
            cv.line(34, 30, 56, 24, pal::concrete, 8);
            cv.circle(34, 30, 5);
            cv.fillStroke(pal::gold, 2);
            cv.polygon({{56, 16}, {64, 20}, {60, 26}, {64, 32}, {56, 34}});
            cv.fillStroke(pal::concreteLight, 2);
            break;
        case 33:  // production line gear
            cv.star(40, 32, 20, 14, 10);
            cv.fillStroke(pal::concreteLight, 2.5);
            cv.circle(40, 32, 7);
            cv.fillStroke(pal::navy, 2);
            break;
        case 41:  // recycling arrows
            for (int i = 0; i < 3; ++i) {
                const double a = i * 2 * M_PI / 3 - M_PI / 2;
                cairo_new_path(cr);
                cairo_arc(cr, 40, 32, 16, a + 0.3, a + 1.7);
                cv.stroke(pal::green, 5);
                const double ex = 40 + 16 * std::cos(a + 1.7), ey = 32 + 16 * std::sin(a + 1.7);
                cv.circle(ex, ey, 4);
                cv.fill(pal::green);
            }
            break;
        case 42:  // ventilation fan
            cv.circle(40, 32, 22);
            cv.fillStroke(pal::concreteDark, 2.5);
            for (int i = 0; i < 4; ++i) {
                cv.save();
                cv.translate(40, 32);
                cv.rotate(i * M_PI / 2 + 0.4);
                cv.ellipse(0, -10, 6, 11);
                cv.fillStroke(pal::ice, 1.5);
                cv.restore();
            }
            break;
        case 43:  // security shield
            cv.polygon({{40, 10}, {62, 18}, {58, 40}, {40, 56}, {22, 40}, {18, 18}});
            cv.fillStroke(pal::steel, 2.5);
            cv.rect(34, 30, 12, 12);
            cv.fillStroke(pal::gold, 2);
            break;
        case 51:  // lipstick
            cv.rect(32, 32, 16, 22);
            cv.fillStroke(pal::gold, 2.5);
            cv.polygon({{34, 32}, {34, 16}, {46, 10}, {46, 32}});
            cv.fillStroke(pal::red, 2.5);
            break;
        case 52:  // surgery: scalpel and cross
            cv.rect(34, 14, 12, 36);
            cv.fillStroke(pal::white, 2);
            cv.rect(22, 26, 36, 12);
            cv.fillStroke(pal::white, 2);
            cv.rect(35, 15, 10, 34);
            cv.fill(pal::red);
            cv.rect(23, 27, 34, 10);
            cv.fill(pal::red);
            break;
        case 53:  // star uniform
            cv.polygon({{26, 16}, {54, 16}, {62, 28}, {54, 32}, {54, 54}, {26, 54}, {26, 32}, {18, 28}});
            cv.fillStroke(pal::pink, 2.5);
            cv.star(40, 36, 10, 4, 5);
            cv.fillStroke(pal::gold, 1.5);
            break;
        case 61:  // brainwash spiral
            cairo_new_path(cr);
            for (int i = 0; i < 60; ++i) {
                const double a = i * 0.35, r = 2 + i * 0.35;
                if (i == 0) cairo_move_to(cr, 40 + r * std::cos(a), 32 + r * std::sin(a));
                else cairo_line_to(cr, 40 + r * std::cos(a), 32 + r * std::sin(a));
            }
            cv.stroke(pal::purpleLight, 4);
            break;
        case 62:  // implant chip
            cv.rect(26, 18, 28, 28);
            cv.fillStroke(pal::greenDark, 2.5);
            for (int i = 0; i < 4; ++i) {
                cv.line(22, 22 + i * 7, 26, 22 + i * 7, pal::gold, 2);
                cv.line(54, 22 + i * 7, 58, 22 + i * 7, pal::gold, 2);
            }
            cv.rect(33, 25, 14, 14);
            cv.fillStroke(pal::concreteLight, 1.5);
            break;
        case 63:  // DNA helix
            for (int i = 0; i <= 8; ++i) {
                const double y = 12 + i * 5, dx = 12 * std::sin(i * 0.8);
                cv.line(40 - dx, y, 40 + dx, y, pal::ice, 2);
                cv.circle(40 - dx, y, 3);
                cv.fill(pal::pink);
                cv.circle(40 + dx, y, 3);
                cv.fill(pal::cyan);
            }
            break;
        case 71:  // tractor beam saucer
            cv.polygon({{30, 26}, {50, 26}, {60, 56}, {20, 56}});
            cv.fill(pal::gold, 0.5);
            cv.ellipse(40, 24, 22, 7);
            cv.fillStroke(pal::concreteLight, 2.5);
            cv.ellipse(40, 19, 10, 7);
            cv.fillStroke(pal::cyan, 2);
            break;
        case 72:  // quantum transporter atom
            for (int i = 0; i < 3; ++i) {
                cv.save();
                cv.translate(40, 32);
                cv.rotate(i * M_PI / 3);
                cv.ellipse(0, 0, 22, 8);
                cv.stroke(pal::cyan, 2.5);
                cv.restore();
            }
            cv.circle(40, 32, 5);
            cv.fill(pal::gold);
            break;
        case 73:  // materializer cube
            cv.polygon({{40, 12}, {60, 22}, {40, 32}, {20, 22}});
            cv.fillStroke(pal::ice, 2);
            cv.polygon({{20, 22}, {40, 32}, {40, 54}, {20, 44}});
            cv.fillStroke(pal::cyan, 2);
            cv.polygon({{60, 22}, {40, 32}, {40, 54}, {60, 44}});
            cv.fillStroke(pal::teal, 2);
            break;
        case 81:
        case 82:
        case 83: {  // three sigils
            const Rgb c = id == 81 ? pal::cyan : id == 82 ? pal::pink : pal::red;
            cairo_new_path(cr);
            cv.circle(40, 32, 20);
            cv.stroke(c, 3);
            cv.star(40, 32, 18, 7, id == 81 ? 6 : id == 82 ? 7 : 5, 0);
            cv.stroke(c, 2.5);
            cv.circle(40, 32, 4);
            cv.fill(c);
            break;
        }
        case 91:  // drone
            cv.rect(30, 28, 20, 10);
            cv.fillStroke(pal::concrete, 2.5);
            for (double x : {18.0, 62.0}) {
                cv.line(x, 28, x == 18.0 ? 30 : 50, 32, pal::ink, 2);
                cv.ellipse(x, 24, 10, 3);
                cv.fillStroke(pal::ice, 1.5);
            }
            cv.circle(40, 42, 4);
            cv.fill(pal::red);
            break;
        case 92:  // cryo capsule
            cv.roundRect(28, 10, 24, 46, 12);
            cv.fillStroke(pal::ice, 2.5);
            cv.roundRect(32, 16, 16, 30, 8);
            cv.fill(pal::cyan, 0.7);
            cv.star(40, 26, 5, 2, 6);
            cv.fill(pal::white);
            break;
        default:  // the gate
            cv.roundRect(20, 12, 40, 44, 20);
            cv.fillStroke(pal::concreteDark, 3);
            cv.roundRect(27, 19, 26, 37, 13);
            cv.fillRadial(pal::white, 1, pal::purple, 1, 40, 38, 24);
            break;
    }
}

void drawUpgradeIcon(Canvas& cv, int category, int tier) {
    static const Rgb tiers[] = {hex(0xc8834a), pal::concreteLight, pal::gold};
    const Rgb t = tiers[tier - 1];
    cv.roundRect(3, 3, 74, 74, 12);
    cv.fillVertical(pal::navyLight, pal::navy, 3, 77);
    cv.stroke(t, 4);
    cv.roundRect(3, 3, 74, 74, 12);
    cv.stroke(pal::ink, 1.5);
    drawUpgradeMotif(cv, category * 10 + tier);
    static const char* mult[] = {"x2", "x20", "x200"};
    cv.text(mult[tier - 1], Face::Display, 20, 40, 64, Align::Centre, t, 2.5, pal::ink);
    for (int i = 0; i < tier; ++i) {
        cv.star(14 + i * 11, 14, 5, 2.2, 5);
        cv.fillStroke(t, 1.2);
    }
}

void drawUpgradeBought(Canvas& cv) {
    cv.roundRect(3, 3, 74, 74, 12);
    cv.fill(pal::green, 0.25);
    cv.circle(60, 20, 15);
    cv.fillStroke(pal::green, 3);
    cv.polygon({{52, 20}, {58, 27}, {69, 13}});
    cairo_new_path(cv.cr());
    cairo_move_to(cv.cr(), 52, 20);
    cairo_line_to(cv.cr(), 58, 27);
    cairo_line_to(cv.cr(), 69, 13);
    cv.stroke(pal::white, 4);
}

void drawUpgradeLocked(Canvas& cv) {
    cv.roundRect(3, 3, 74, 74, 12);
    cv.fill(pal::ink, 0.72);
    cairo_new_path(cv.cr());
    cairo_arc(cv.cr(), 40, 36, 11, M_PI, 2 * M_PI);
    cv.stroke(pal::concreteLight, 5);
    cv.roundRect(24, 36, 32, 26, 5);
    cv.fillStroke(pal::gold, 2.5);
    cv.circle(40, 47, 4);
    cv.fill(pal::ink);
}

}  // namespace

bool drawField(const Entry& e, Canvas& cv) {
    switch (e.art) {
        case Art::Ground: drawGround(cv); return true;
        case Art::FrontWall: drawFrontWall(cv); return true;
        case Art::Wall: drawWallHalf(cv, e.a, false); return true;
        case Art::WallRight: drawWallHalf(cv, 0, true); return true;
        case Art::WallShadow: drawWallShadow(cv); return true;
        case Art::WallRail: drawRail(cv); return true;
        case Art::WallLight: drawLamp(cv); return true;
        case Art::ForwardBase: drawForwardBaseShape(cv, e.a, 0, 0, cv.width(), cv.height(), false); return true;
        case Art::ForwardBaseOutline:
            drawForwardBaseShape(cv, e.a, 10, 6, cv.width() - 20, cv.height() - 12, true);
            return true;
        case Art::UpgradeIcon: drawUpgradeIcon(cv, e.a, e.b); return true;
        case Art::UpgradeBought: drawUpgradeBought(cv); return true;
        case Art::UpgradeLocked: drawUpgradeLocked(cv); return true;
        case Art::MotherBase: drawMotherBase(cv, e); return true;
        case Art::MotherBaseLight: drawMotherBaseLight(cv, e); return true;
        case Art::MotherBaseDetect: return true;  // invisible tap area
        case Art::MotherBaseOutline:
            drawMotherBaseShape(cv, e.a, 8, 14, cv.width() - 16, cv.height() - 22, 0, 0, true);
            return true;
        case Art::Soldier: drawSoldier(cv, e.a, e.b, false); return true;
        case Art::SoldierFlyAway: drawSoldier(cv, e.a, 0, true); return true;
        default: return false;
    }
}

}  // namespace tg::content
