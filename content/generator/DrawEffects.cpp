// Explosions, flames, beams, smoke, lock-on marks, glows and the cannon cut-in.
#include "Draw.h"

#include <cmath>

namespace tg::content {
namespace {

double cx(const Canvas& cv) { return cv.width() / 2.0; }
double cy(const Canvas& cv) { return cv.height() / 2.0; }

// Builds three nested tongues on one base point, from wide and tall to narrow and short, so the
// later ones cover the heart of the earlier. The tip moves sideways by sin(phase) * 0.15 of the
// tongue's width, which makes frames with different phases flicker. The height is subtracted from
// baseY, so a negative h points the flame downwards; the rocket's exhaust relies on that.
void flame(Canvas& cv, double x, double baseY, double w, double h, double phase, Rgb outer, Rgb inner) {
    auto tongue = [&](double sw, double sh, Rgb c, double lw) {
        cairo_t* cr = cv.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, x - sw / 2, baseY);
        cairo_curve_to(cr, x - sw / 2, baseY - sh * 0.5, x - sw * 0.1 + std::sin(phase) * sw * 0.2, baseY - sh * 0.6,
                       x + std::sin(phase) * sw * 0.15, baseY - sh);
        cairo_curve_to(cr, x + sw * 0.3, baseY - sh * 0.6, x + sw / 2, baseY - sh * 0.4, x + sw / 2, baseY);
        cairo_close_path(cr);
        // A line width of 0 means no outline. The outer tongue alone passes 3, so the inner
        // colours meet without dark edges between them.
        if (lw > 0) cv.fillStroke(c, lw);
        else cv.fill(c);
    };
    tongue(w, h, outer, 3);
    tongue(w * 0.6, h * 0.65, inner, 0);
    tongue(w * 0.25, h * 0.3, pal::white, 0);
}

// The variant seeds the generator, picks the colours and turns the burst, so nothing is kept
// between calls. The radius comes from the width alone; a picture lower than it is wide would cut
// the lumps off.
void explosion(Canvas& cv, int variant) {
    Lcg rnd(variant * 31);
    const double r = cx(cv) - 4;
    for (int i = 0; i < 7; ++i) {
        // Declarators are evaluated left to right, so the angle takes its number before the
        // distance. A lump's centre is at most 0.55r out and its radius is 0.42r, so it reaches
        // 0.97r and stays within the 4 unit margin.
        const double a = rnd.range(0, 2 * M_PI), d = rnd.range(r * 0.3, r * 0.55);
        cv.circle(cx(cv) + std::cos(a) * d, cy(cv) + std::sin(a) * d, r * 0.42);
        cv.fillStroke(variant == 1 ? pal::orange : pal::red, 4);
    }
    // Drawn last so that the burst hides the ragged middle where the lumps overlap.
    drawBurst(cv, cx(cv), cy(cv), r * 0.8, pal::gold, pal::orange, variant == 1 ? 12 : 9, variant * 0.3);
}

void smoke(Canvas& cv, int variant) {
    Lcg rnd(variant * 7 + 3);
    for (int i = 0; i < 4; ++i) {
        // The sizes are fixed units and don't follow the canvas: a puff reaches up to 12 + 20 = 32
        // sideways and 10 + 20 = 30 up or down from the centre, plus half its outline.
        cv.circle(cx(cv) + rnd.range(-12, 12), cy(cv) + rnd.range(-10, 10), rnd.range(14, 20));
        cv.fillStroke(variant == 3 ? pal::concreteDark : pal::concrete, 2.5, pal::ink, 0.85);
    }
}

// Lays four bands of falling width on one axis, a translucent halo first and a white core last.
// The start and middle pieces run their bands over the full height, so stacked pieces of the same
// set and frame line up.
void beamPiece(Canvas& cv, int set, int frame, int piece) {
    // piece 0 start (muzzle flare at the bottom), 1 middle, 2 end (rounded top)
    const Rgb outer = set == 1 ? pal::cyan : pal::purpleLight;
    const Rgb mid = set == 1 ? pal::ice : pal::pink;
    const double w = cv.width(), h = cv.height();
    const double pulse = frame == 1 ? 1.0 : 0.85;
    // At full pulse the halo is 0.62 * 1.4 = 0.87 of the width and on other frames 0.74, so it
    // stays inside the picture while the beam throbs.
    const double bw = w * 0.62 * pulse;
    auto band = [&](double width, Rgb c, double alpha) {
        if (piece == 2) {
            // Narrower bands start lower, which keeps the colours nested at the tip. With w = 100
            // and full pulse the halo is 86.8 wide and starts at 13.3, while the white core is
            // 15.5 wide and starts at 31.1.
            cv.roundRect(w / 2 - width / 2, 10 + (w - width) / 4, width, h, width / 2);
        } else {
            cv.rect(w / 2 - width / 2, 0, width, h);
        }
        cv.fill(c, alpha);
    };
    band(bw * 1.4, outer, 0.35);
    band(bw, outer, 1.0);
    band(bw * 0.6, mid, 1.0);
    band(bw * 0.25, pal::white, 1.0);
    if (piece == 0) {
        // The flare's centre is its own half height above the bottom edge, so it just touches that
        // edge. It comes after the bands to cover their lower ends.
        cv.ellipse(w / 2, h - 18, w / 2 - 4, 18);
        cv.fill(mid, 0.9);
    }
}

void lockOn(Canvas& cv, int variant) {
    // Higher variants give smaller rings that fit inside one another: a 200 wide picture has radii
    // 92, 78 and 64 for variants 1 to 3.
    const double r = cx(cv) - 8 - (variant - 1) * 14;
    cairo_t* cr = cv.cr();
    for (int q = 0; q < 4; ++q) {
        // Four arcs of 60 degrees start a quarter turn apart, leaving gaps of 30 degrees. The
        // variant term turns the rings against each other so their gaps don't line up.
        const double a0 = q * M_PI / 2 + 0.25 + variant * 0.3;
        cairo_new_path(cr);
        cairo_arc(cr, cx(cv), cy(cv), r, a0, a0 + M_PI / 3);
        // Both strokes work on the one arc built above, so stroke has to leave the path in place.
        // The wide ink must come first to remain as a 2 unit rim on both sides of the colour.
        cv.stroke(pal::ink, 9);
        cv.stroke(variant == 1 ? pal::red : pal::gold, 5);
    }
    // The innermost ring also gets four ticks that cross it and leave the target's middle open.
    // With r = 64 they run from 25.6 to 72 from the centre.
    if (variant == 3) {
        cv.line(cx(cv) - r - 8, cy(cv), cx(cv) - r * 0.4, cy(cv), pal::red, 4);
        cv.line(cx(cv) + r * 0.4, cy(cv), cx(cv) + r + 8, cy(cv), pal::red, 4);
        cv.line(cx(cv), cy(cv) - r - 8, cx(cv), cy(cv) - r * 0.4, pal::red, 4);
        cv.line(cx(cv), cy(cv) + r * 0.4, cx(cv), cy(cv) + r + 8, pal::red, 4);
    }
}

void regen(Canvas& cv, int variant) {
    const double r = cx(cv) - 4;
    cv.circle(cx(cv), cy(cv), r);
    // The fill is clear in the middle and strongest at the rim, so what lies under the picture's
    // centre stays visible.
    cv.fillRadial(pal::green, 0.0, pal::green, 0.55, cx(cv), cy(cv), r);
    // Starts a fresh path so that the disc's own edge isn't stroked together with the ring.
    cairo_new_path(cv.cr());
    cv.circle(cx(cv), cy(cv), r * (variant == 1 ? 0.92 : 0.97));
    cv.stroke(pal::green, 6, 0.8);
    Lcg rnd(variant * 13);
    for (int i = 0; i < 14; ++i) {
        // The margin of 60 exceeds the longest half arm, 1.5 * 18 = 27, so no cross is cut off. It
        // also means the picture must be more than 120 in both directions for the range to make
        // sense.
        const double x = rnd.range(60, cv.width() - 60), y = rnd.range(60, cv.height() - 60);
        const double s = rnd.range(10, 18);
        cv.rect(x - s / 2, y - s * 1.5, s, s * 3);
        // The two bars are filled separately at 0.8, so the square where they cross comes out
        // denser, at 0.96.
        cv.fill(pal::green, 0.8);
        cv.rect(x - s * 1.5, y - s / 2, s * 3, s);
        cv.fill(pal::green, 0.8);
    }
}

// Works out the whole scene from the frame number, so frames can be drawn in any order. The key is
// painted before the lock, which has to hide its tip.
void cutinKey(Canvas& cv, int frame) {
    // A launch key zips in from the left (frames 1-10) into the lock, then turns (11-19) with sparks.
    const double w = cv.width(), h = cv.height();
    cv.rect(0, h * 0.14, w, h * 0.72);
    cv.fill(pal::navy);  // opaque: the bands' labels must not show through the strip
    for (double y : {h * 0.14, h * 0.86 - 8}) {
        cv.rect(0, y, w, 8);
        cv.fill(pal::gold);
    }
    const double lockX = w * 0.68;
    const double t = std::min(1.0, frame / 10.0);
    // Eases out: the key covers 75% of its way by frame 5 and slows into the lock. The cap on t
    // holds it there from frame 10 on.
    const double eased = 1 - (1 - t) * (1 - t);
    // Starts with the bow's centre 260 left of the picture and stops 150 short of the lock. With w
    // = 1000 that is -260 at t = 0, 332.5 at frame 5 and 530 at frame 10.
    const double keyX = -260 + eased * (lockX - 150 + 260);  // the bow's centre
    // Goes from 10 degrees at frame 11 to 90 degrees at frame 19.
    const double turn = frame > 10 ? (frame - 10) / 9.0 * M_PI / 2 : 0;
    // speed lines while it flies in
    if (frame <= 10)
        for (int i = 0; i < 6; ++i)
            cv.line(keyX - 120 - i * 30, h / 2 - 60 + i * 24, keyX - 300 - i * 40, h / 2 - 60 + i * 24, pal::cyan, 5, 0.5);
    cv.save();
    cv.translate(keyX, h / 2);
    // Scaled, the shaft ends 180 * 1.5 = 270 from the bow's centre. The lock's plate spans 150 to
    // 280 from there once the key has arrived, so changing this scale, the stop position or the
    // plate's width can let the tip show.
    cv.scale(1.5, 1.5);
    // shaft with teeth
    cv.rect(30, -12, 150, 24);
    cv.fillStroke(pal::concreteLight, 4);
    for (int i = 0; i < 4; ++i) {
        cv.rect(80 + i * 22, 12, 12, 12 + (i % 2) * 8);
        cv.fillStroke(pal::concreteLight, 3);
    }
    // the bow narrows as the key turns
    cv.save();
    // The factor falls from 1 to 0.25 over the turn. The added 0.25 keeps it from reaching 0,
    // which cairo would reject as a singular matrix. The inner save confines the squeeze to the
    // bow.
    cv.scale(std::cos(turn) * 0.75 + 0.25, 1);
    cv.circle(0, 0, 48);
    cv.fillStroke(pal::gold, 5);
    cv.circle(0, 0, 18);
    cv.fill(pal::navy);
    cv.restore();
    cv.restore();
    // the lock's face plate covers the inserted tip
    cv.roundRect(lockX, h / 2 - 90, 130, 180, 20);
    cv.fillStroke(pal::concreteDark, 6);
    cv.circle(lockX + 65, h / 2, 30);
    cv.fillStroke(frame > 10 ? pal::green : pal::red, 5);
    if (frame > 12)
        for (int i = 0; i < 10; ++i) {
            // Ten rays 36 degrees apart, turned by 0.25 radians more per frame so they appear to
            // spin. They start 100 from the keyhole, past the plate's half width of 65 and half
            // height of 90.
            const double a = i * M_PI / 5 + frame * 0.25;
            cv.line(lockX + 65 + std::cos(a) * 100, h / 2 + std::sin(a) * 100, lockX + 65 + std::cos(a) * 150,
                    h / 2 + std::sin(a) * 150, pal::gold, 7);
        }
}

// Entry field a set to 1 selects the red and gold colours, and b set to 1 selects the title form,
// which drops the stripes and ring and uses larger text. The text goes on last so that the ring
// runs behind it.
void cutinBanner(Canvas& cv, const Entry& e) {
    const double w = cv.width(), h = cv.height();
    const bool ready = e.a == 1;
    const bool title = e.b == 1;
    const Rgb band = ready ? pal::red : pal::navyLight;
    cv.polygon({{40, 6}, {w, 6}, {w - 40, h - 6}, {0, h - 6}});
    cv.fillStroke(band, 5);
    if (!title) {
        for (double x = -h; x < w; x += 60) {
            cv.polygon({{x, h - 8}, {x + 24, h - 8}, {x + 24 + h * 0.3, h * 0.7}, {x + h * 0.3, h * 0.7}});
            cv.fill(pal::white, 0.08);
        }
        // cross-hair
        cairo_new_path(cv.cr());
        cv.circle(w / 2, h / 2, h * 0.36);
        cv.stroke(ready ? pal::gold : pal::cyan, 6);
    }
    cv.text(e.text, Face::Display, title ? h * 0.55 : h * 0.42, w / 2, h / 2 + 2, Align::Centre,
            ready ? pal::gold : pal::ice, title ? 4 : 6, pal::ink, w - 120);
}

void warningBar(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    cv.rect(0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, pal::red.r, pal::red.g, pal::red.b, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::red.r, pal::red.g, pal::red.b, 0.55);
    cairo_set_source(cv.cr(), p);
    cairo_fill(cv.cr());
    // The context took its own reference in cairo_set_source, so this gives up just the creator's
    // one. Leaving it out would leak a pattern per picture.
    cairo_pattern_destroy(p);
    // chevrons pointing up (the bar is turned for the other side)
    for (int i = 0; i < 3; ++i) {
        // The chevrons start at 30, 95 and 160 and are 48 tall, so the bar must be more than 208
        // high to show the lowest one whole.
        const double y = 30 + i * 65;
        cv.polygon({{w - 70, y + 30}, {w - 40, y}, {w - 10, y + 30}, {w - 10, y + 48}, {w - 40, y + 18},
                    {w - 70, y + 48}});
        cv.fill(pal::gold, 0.85);
    }
}

// Runs the opposite way to the bar's gradient: strongest at the left edge and gone at the right.
void warningGlow(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    cv.rect(0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, pal::red.r, pal::red.g, pal::red.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::red.r, pal::red.g, pal::red.b, 0.0);
    cairo_set_source(cv.cr(), p);
    cairo_fill(cv.cr());
    cairo_pattern_destroy(p);
}

void pointsGlow(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    cv.rect(0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, pal::gold.r, pal::gold.g, pal::gold.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::gold.r, pal::gold.g, pal::gold.b, 0.0);
    cairo_set_source(cv.cr(), p);
    cairo_fill(cv.cr());
    cairo_pattern_destroy(p);
}

}  // namespace

// Routes an entry by its art kind. The fields a and b mean something different for each kind, such
// as a colour choice, a frame or a variant. An unknown kind returns false with nothing drawn.
bool drawEffects(const Entry& e, Canvas& cv) {
    switch (e.art) {
        case Art::Fire:
            // Frames b = 0, 1 and 2 give sines of about 0, 0.86 and -0.87, so the tip stands
            // straight, then leans right, then left.
            flame(cv, cx(cv), cv.height() - 4, cv.width() - 10, cv.height() - 8, e.b * 2.1,
                  e.a == 1 ? pal::orange : pal::red, pal::gold);
            return true;
        case Art::Rocket: {
            const double w = cv.width();
            // The negative height sends the flame down from y = 62: a = 1 gives 21 units of
            // exhaust and a = 2 gives 26. It is drawn first so the fins and hull cover its root.
            flame(cv, w / 2, 62, 16, -(16 + e.a * 5), e.a, pal::orange, pal::gold);  // exhaust below the fins
            cv.polygon({{w / 2 - 8, 46}, {w / 2 - 13, 64}, {w / 2 + 13, 64}, {w / 2 + 8, 46}});
            cv.fillStroke(pal::red, 2);
            cv.roundRect(w / 2 - 8, 14, 16, 46, 7);
            cv.fillStroke(pal::white, 2.5);
            cv.polygon({{w / 2 - 8, 22}, {w / 2, 2}, {w / 2 + 8, 22}});
            cv.fillStroke(pal::red, 2.5);
            return true;
        }
        case Art::Explosion: explosion(cv, e.a); return true;
        case Art::Bullet:
            cv.roundRect(cx(cv) - 13, 8, 26, cv.height() - 16, 13);
            cv.fillStroke(e.a == 1 ? pal::gold : pal::orange, 3);
            cv.rect(cx(cv) - 13, cv.height() - 30, 26, 10);
            cv.fillStroke(pal::concreteDark, 2);
            return true;
        case Art::SideFlame: flame(cv, cx(cv), cv.height(), cv.width() * 0.9, cv.height(), 0.6, pal::orange, pal::gold); return true;
        case Art::FireSmoke:
            for (int i = 0; i < 6; ++i) {
                // Puffs sit 24 apart and are largest in the middle: radius 24 at both ends and 32
                // at the centre pair. The row spans x from 6 to 174 before outlines, whatever the
                // canvas width.
                cv.circle(30 + i * 24, cy(cv) + std::sin(i * 1.9) * 20, 34 - std::abs(i - 2.5) * 4);
                cv.fillStroke(pal::concreteLight, 3, pal::ink, 0.9);
            }
            return true;
        case Art::BeamStart: beamPiece(cv, e.a, e.b, 0); return true;
        case Art::BeamMid: beamPiece(cv, e.a, e.b, 1); return true;
        case Art::BeamEnd: beamPiece(cv, e.a, e.b, 2); return true;
        case Art::BeamHit:
            drawBurst(cv, cx(cv), cy(cv), cx(cv) - 6, e.a == 1 ? pal::ice : pal::pink,
                      e.a == 1 ? pal::cyan : pal::purpleLight, 14, 0.1);
            return true;
        case Art::LockOn: lockOn(cv, e.a); return true;
        case Art::Regen: regen(cv, e.a); return true;
        case Art::Smoke: smoke(cv, e.a); return true;
        case Art::SoldierExplode:
            drawBurst(cv, cx(cv), cy(cv), cx(cv) - 3, pal::gold, e.a == 2 ? pal::red : pal::orange, 7 + e.a, e.a);
            return true;
        case Art::PointsSpark:
            cv.star(cx(cv), cy(cv), cx(cv) - 1, cx(cv) * 0.4, 4, 0);
            cv.fillStroke(pal::gold, 2);
            cv.circle(cx(cv), cy(cv), 4);
            cv.fill(pal::white);
            return true;
        case Art::PointsGlow: pointsGlow(cv); return true;
        case Art::WarningBar: warningBar(cv); return true;
        case Art::WarningGlow: warningGlow(cv); return true;
        case Art::CutinKey: cutinKey(cv, e.a); return true;
        case Art::CutinBanner: cutinBanner(cv, e); return true;
        default: return false;
    }
}

}  // namespace tg::content
