// The 27 upgrade icons and their bought / locked overlays.
#include "Draw.h"

#include <cmath>

namespace tg::content {
namespace {

// The id is category times ten plus tier, and motifs are laid out in an 80 by 80 square with y
// pointing down, centred on x = 40. They stay roughly between y 10 and 56, which leaves the lower
// strip for the multiplier text of drawUpgradeIcon. Each shape is outlined and painted before the
// next, so later shapes cover earlier ones and the order within a case matters.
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
            // Three arcs start 120 degrees apart, the first at the top. Each covers 1.4 of the
            // 2.09 radians between starts, so a gap of about 0.69 radians remains between
            // neighbours.
            for (int i = 0; i < 3; ++i) {
                const double a = i * 2 * M_PI / 3 - M_PI / 2;
                // cairo_arc draws a line from the current point to the start of the arc when there
                // is one, so an empty path is needed here to avoid a stray chord.
                cairo_new_path(cr);
                cairo_arc(cr, 40, 32, 16, a + 0.3, a + 1.7);
                cv.stroke(pal::green, 5);
                // The dot uses the same radius and end angle as the arc, so it sits on the arc's
                // leading end. For i = 0 the angle is about 0.13 radians, which puts it near
                // (55.9, 34.1).
                const double ex = 40 + 16 * std::cos(a + 1.7), ey = 32 + 16 * std::sin(a + 1.7);
                cv.circle(ex, ey, 4);
                cv.fill(pal::green);
            }
            break;
        case 42:  // ventilation fan
            cv.circle(40, 32, 22);
            cv.fillStroke(pal::concreteDark, 2.5);
            // Save and restore keep the quarter turns from adding up, as each blade is placed from
            // the unrotated canvas. A blade reaches from 1 unit behind the centre to 21 units out,
            // which keeps it inside the housing of radius 22.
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
            // The red bars are 1 unit smaller on every side, so the white ones show as a thin rim.
            // Both white bars must be painted first, or the second would cut across the red where
            // the bars cross.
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
            // Radius and angle grow by the same 0.35 per step, so the turns lie evenly about 6.3
            // units apart, wider than the stroke of 4, and stay distinct. The last point, i = 59,
            // has angle 20.65 and radius 22.65, a little over three turns.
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
            // Four pairs of pins at y 22, 29, 36 and 43 touch the chip's left edge at x = 26 and
            // right edge at x = 54.
            for (int i = 0; i < 4; ++i) {
                cv.line(22, 22 + i * 7, 26, 22 + i * 7, pal::gold, 2);
                cv.line(54, 22 + i * 7, 58, 22 + i * 7, pal::gold, 2);
            }
            cv.rect(33, 25, 14, 14);
            cv.fillStroke(pal::concreteLight, 1.5);
            break;
        case 63:  // DNA helix
            // Nine rungs run from y 12 to 52, with dx as the signed half width. When the sine
            // turns negative, between i = 3 and i = 4, the pink and cyan ends swap sides, which
            // makes the strands appear to cross.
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
            // The half transparent beam comes first so that the saucer's hull hides its upper
            // edge; the dome then goes over the hull.
            cv.polygon({{30, 26}, {50, 26}, {60, 56}, {20, 56}});
            cv.fill(pal::gold, 0.5);
            cv.ellipse(40, 24, 22, 7);
            cv.fillStroke(pal::concreteLight, 2.5);
            cv.ellipse(40, 19, 10, 7);
            cv.fillStroke(pal::cyan, 2);
            break;
        case 72:  // quantum transporter atom
            // An ellipse looks the same after half a turn, so three orbits spread evenly need
            // steps of 60 degrees, not 120.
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
            // The three faces share the corner (40, 32) and the edges that meet there, so moving
            // one of these points means changing it in every face that uses it.
            cv.polygon({{40, 12}, {60, 22}, {40, 32}, {20, 22}});
            cv.fillStroke(pal::ice, 2);
            cv.polygon({{20, 22}, {40, 32}, {40, 54}, {20, 44}});
            cv.fillStroke(pal::cyan, 2);
            cv.polygon({{60, 22}, {40, 32}, {40, 54}, {60, 44}});
            cv.fillStroke(pal::teal, 2);
            break;
        case 81:
        case 82:
        // The braces confine c to this block. Without them the later case labels would jump past
        // its initialisation, which C++ rejects.
        case 83: {  // three sigils
            // Colour and star points both follow the id: 81 is cyan with six points, 82 pink with
            // seven, and 83 red with five. The final branch can only mean 83 because of the case
            // labels above.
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
            // Comparing x with 18.0 is exact because x is copied straight from this list. It picks
            // the near side of the body, 30 for the left arm and 50 for the right.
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
        // Any id without its own case also ends here, so a new upgrade gets this picture until a
        // case is added for it.
        default:  // the gate
            cv.roundRect(20, 12, 40, 44, 20);
            cv.fillStroke(pal::concreteDark, 3);
            cv.roundRect(27, 19, 26, 37, 13);
            cv.fillRadial(pal::white, 1, pal::purple, 1, 40, 38, 24);
            break;
    }
}

// The tier must be 1 to 3, since it indexes both tables below without a check. It also sets the
// frame colour, the multiplier and the number of stars, while the category only affects the motif.
void drawUpgradeIcon(Canvas& cv, int category, int tier) {
    static const Rgb tiers[] = {hex(0xc8834a), pal::concreteLight, pal::gold};
    const Rgb t = tiers[tier - 1];
    cv.roundRect(3, 3, 74, 74, 12);
    cv.fillVertical(pal::navyLight, pal::navy, 3, 77);
    cv.stroke(t, 4);
    // The narrower dark stroke runs along the same outline as the tier colour, leaving a coloured
    // band of 1.25 units on either side of it.
    cv.roundRect(3, 3, 74, 74, 12);
    cv.stroke(pal::ink, 1.5);
    // Category 5 with tier 3 gives 53, the star uniform. The text and stars follow so that they
    // stay on top of the motif.
    drawUpgradeMotif(cv, category * 10 + tier);
    static const char* mult[] = {"x2", "x20", "x200"};
    cv.text(mult[tier - 1], Face::Display, 20, 40, 64, Align::Centre, t, 2.5, pal::ink);
    // One star per tier, at x 14, 25 and 36; the step of 11 leaves 1 unit between stars of radius
    // 5.
    for (int i = 0; i < tier; ++i) {
        cv.star(14 + i * 11, 14, 5, 2.2, 5);
        cv.fillStroke(t, 1.2);
    }
}

// An overlay that repeats the icon's frame outline, so the two must change together. The tint is
// only a quarter opaque to keep the icon readable, and the badge sits top right, clear of the tier
// stars on the left.
void drawUpgradeBought(Canvas& cv) {
    cv.roundRect(3, 3, 74, 74, 12);
    cv.fill(pal::green, 0.25);
    cv.circle(60, 20, 15);
    cv.fillStroke(pal::green, 3);
    cv.polygon({{52, 20}, {58, 27}, {69, 13}});
    cairo_new_path(cv.cr());
    // The tick is stroked as an open path; a closed one would gain a third edge from (69, 13) back
    // to (52, 20).
    cairo_move_to(cv.cr(), 52, 20);
    cairo_line_to(cv.cr(), 58, 27);
    cairo_line_to(cv.cr(), 69, 13);
    cv.stroke(pal::white, 4);
}

// Uses the same outline as the icon, but at 72 percent dark so that the motif is only faintly
// visible behind the padlock.
void drawUpgradeLocked(Canvas& cv) {
    cv.roundRect(3, 3, 74, 74, 12);
    cv.fill(pal::ink, 0.72);
    cairo_new_path(cv.cr());
    // With y pointing down, going from pi to two pi passes over the top, giving the shackle. Its
    // ends stop at y = 36, exactly where the lock's body begins.
    cairo_arc(cv.cr(), 40, 36, 11, M_PI, 2 * M_PI);
    cv.stroke(pal::concreteLight, 5);
    cv.roundRect(24, 36, 32, 26, 5);
    cv.fillStroke(pal::gold, 2.5);
    cv.circle(40, 47, 4);
    cv.fill(pal::ink);
}

}  // namespace

// The result tells whether the art value belongs to this group, not whether drawing succeeded.
// Only the icon reads e.a and e.b, as category and tier.
bool drawUpgrades(const Entry& e, Canvas& cv) {
    switch (e.art) {
        case Art::UpgradeIcon: drawUpgradeIcon(cv, e.a, e.b); return true;
        case Art::UpgradeBought: drawUpgradeBought(cv); return true;
        case Art::UpgradeLocked: drawUpgradeLocked(cv); return true;
        default: return false;
    }
}

}  // namespace tg::content
