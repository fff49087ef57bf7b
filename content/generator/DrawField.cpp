// Battlefield ground, walls, forward-base buildings and soldiers.
#include "Draw.h"
#include "Painter.h"

#include <cmath>
#include <string>

namespace tg::content {
namespace {

// Paints from the bottom up: base colour, soft patches, tufts, then the track. The fixed seed
// keeps the layout the same between runs. Anything added here that crosses the top or bottom edge
// needs the same three copies as the patches, or a seam appears.
void drawGround(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    // A dark field: the game's light label colours must read on it.
    cv.rect(0, 0, w, h);
    cv.fill(pal::field);
    Lcg rnd(7);
    // Patches wrap vertically so the tile repeats without a seam.
    for (int i = 0; i < 26; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h), rx = rnd.range(30, 90), ry = rnd.range(12, 30);
        // Every third patch is dark, which makes 9 dark and 17 olive ones out of 26.
        const Rgb c = (i % 3 == 0) ? pal::fieldDark : pal::olive;
        // A patch at y = 5 with ry = 20 loses 15 units over the top edge; its copy at h + 5 shows
        // them at the bottom. One copy each way is enough as long as h exceeds the largest ry of
        // 30. Sideways there is no wrapping.
        for (double dy : {-h, 0.0, h}) {
            cv.ellipse(x, y + dy, rx, ry);
            cv.fill(c, 0.45);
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
    // The gradient runs across the track, so it doesn't change with height and can't spoil the
    // vertical repeat. Opacity is 0 at both sides, 0.11 halfway in and 0.22 on the centre line.
    cairo_pattern_t* track = cairo_pattern_create_linear(w / 2 - 180, 0, w / 2 + 180, 0);
    cairo_pattern_add_color_stop_rgba(track, 0, pal::sandLight.r, pal::sandLight.g, pal::sandLight.b, 0);
    cairo_pattern_add_color_stop_rgba(track, 0.5, pal::sandLight.r, pal::sandLight.g, pal::sandLight.b, 0.22);
    cairo_pattern_add_color_stop_rgba(track, 1, pal::sandLight.r, pal::sandLight.g, pal::sandLight.b, 0);
    cairo_set_source(cv.cr(), track);
    cairo_fill(cv.cr());
    cairo_pattern_destroy(track);
}

// Draws the bags before the slab so that the concrete covers the feet of the lower row, then puts
// the stripe on the slab.
void drawFrontWall(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    // Sandbag row.
    for (int row = 0; row < 2; ++row)
        for (double x = (row ? -20 : 0); x < w + 40; x += 44) {
            // Bags are 46 wide at a pitch of 44, so neighbours overlap by 2. The second row is
            // shifted by 20 and 22 lower; it spans 28 to 54, overlapping the first row above it
            // and the slab's top at 52.
            cv.roundRect(x, 6 + row * 22, 46, 26, 12);
            cv.fillStroke(row ? pal::sand : pal::sandLight, 3);
        }
    // Concrete slab.
    cv.rect(-4, 52, w + 8, h - 48);
    cv.fillVertical(pal::concrete, pal::concreteDark, 52, h);
    // The slab's rectangle runs 4 past the left, right and bottom edges, so those outlines fall
    // outside the picture and the top edge alone shows one. Drawn to size, the slab would get a
    // dark frame at its ends.
    cv.stroke(pal::ink, 4);
    for (double x = 0; x < w; x += 100) cv.line(x, 56, x, h, pal::ink, 2, 0.5);
    // Hazard stripe.
    cv.save();
    cv.rect(0, 62, w, 16);
    // cairo_clip uses up the rectangle, which is why it is built again for the gold fill. A clip
    // can only shrink, so the save and restore around this block are what lift it.
    cairo_clip(cv.cr());
    cv.rect(0, 62, w, 16);
    cv.fill(pal::gold);
    // Ink stripes 16 wide repeat every 32, leaving equal gold gaps. The start left of the picture
    // fills the corner that the slant would otherwise leave bare.
    for (double x = -20; x < w + 20; x += 32) {
        cv.polygon({{x, 78}, {x + 16, 62}, {x + 32, 62}, {x + 16, 78}});
        cv.fill(pal::ink);
    }
    cv.restore();
}

// Draws the left half of a wall and mirrors it for the right half, so both keep the same blocks
// and post. The plate is skipped on the right because its number would come out reversed. Category
// 10 switches to the dark and rust colours.
void drawWallHalf(Canvas& cv, int category, bool right) {
    const double w = cv.width(), h = cv.height();
    cv.save();
    if (right) {
        // Translate and negative scale together map x to w - x. The post at w - 44 to w - 4 thus
        // lands at 4 to 44, the inner end of the right half.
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
        // Odd rows start 30 further in, half a block, so the upright joints of neighbouring rows
        // don't meet.
        for (double x = (row % 2) * 30; x < w; x += 60) cv.line(x, y, x, y + 22, pal::ink, 2, 0.4);
    }
    // Cap; the left half carries the category's coloured plate, right of the battle screen's
    // left column and hero button (the picture's left edge is 75 off screen).
    cv.rect(0, 2, w, 16);
    cv.fillStroke(closing ? pal::rust : pal::concreteLight, 3);
    if (!right) {
        const double plate = 200;
        cv.roundRect(plate, 22, 70, 40, 6);
        cv.fillStroke(accent, 3);
        // Single digits fit the 70 wide plate at this size. Category 10 and above get a gold star
        // in place of a number.
        if (category >= 1 && category <= 9)
            cv.text(std::to_string(category), Face::Display, 30, plate + 35, 44, Align::Centre, pal::white, 2.5);
        else
            cv.star(plate + 35, 42, 14, 6, 5);
        if (category > 9) cv.fillStroke(pal::gold, 2);
    }
    // Gate post at the inner end (right edge of the left half).
    cv.roundRect(w - 44, 0, 40, h - 2, 6);
    cv.fillStroke(closing ? pal::rust : pal::concreteLight, 3);
    // The marks are 8 high at a pitch of 16. Stopping at h - 10 makes the last one end above the
    // post's foot at h - 2.
    for (double y = 10; y < h - 10; y += 16) {
        cv.polygon({{w - 40, y + 8}, {w - 32, y}, {w - 16, y}, {w - 24, y + 8}});
        cv.fill(closing ? pal::ink : pal::gold, 0.9);
    }
    cv.restore();
}

void drawWallShadow(Canvas& cv) {
    cv.rect(0, 0, cv.width(), cv.height());
    // Both ends of the gradient are black, so the shadow is an even 35% over the whole picture.
    cv.fillVertical(pal::black, pal::black, 0, cv.height(), 0.35);
}

void drawRail(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    // Sleepers start at 4 with a pitch of 20, so their spacing carries on across joined pictures
    // when the width is a multiple of 20. They go first because the rails lie over them.
    for (double x = 4; x < w; x += 20) {
        cv.rect(x, 2, 10, h - 4);
        cv.fillStroke(pal::brown, 2);
    }
    for (double y : {6.0, h - 8}) {
        cv.rect(0, y - 2, w, 5);
        cv.fillStroke(pal::concreteLight, 1.5);
    }
}

// Takes both centre coordinates from the width, so the picture has to be square for the lamp to
// sit in the middle. The halo fades to nothing at its rim, and the solid bulb covers its core.
void drawLamp(Canvas& cv) {
    const double c = cv.width() / 2.0;
    cv.circle(c, c, c - 1);
    cv.fillRadial(pal::gold, 0.9, pal::orange, 0.0, c, c, c - 1);
    cv.circle(c, c, c * 0.38);
    cv.fillStroke(pal::gold, 2);
}

// Id 1 has no case of its own and shares purple with any id outside the list.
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

// Uses fixed coordinates, roughly 30 wide and 36 high, and doesn't scale to the canvas. Parts are
// layered from legs to helmet. In flight the frame number has no effect, since the swing is forced
// to 0.
void drawSoldier(Canvas& cv, int id, int frame, bool flying) {
    const Rgb uni = uniformColour(id);
    // Frames 1 to 4 give 4, -4, -4 and 4. Half of it moves the legs in opposite directions: at 4
    // they stand at x = 11 and 13, nearly together, and at -4 they stand at 7 and 17, apart.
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
        // The crossed strokes lie mostly under the helmet's lower rim, so they have to be drawn
        // after it to be seen.
        cv.line(12, 9.5, 14, 11.5, pal::ink, 1.2);
        cv.line(14, 9.5, 12, 11.5, pal::ink, 1.2);
    }
    cv.restore();
}

// One small picture per upgrade, drawn in the box (12..68, 8..56) of the 80 x 80 icon.

}  // namespace

// Fits a base into the box at x, y with size w by h. The shapes are written in a 64 by 72 grid and
// stretched to the box. The blueprint flag goes to the Painter, and some soft fills are also
// switched on it here, so a new part needs a choice for both modes.
void drawForwardBaseShape(Canvas& cv, int category, double x, double y, double w, double h, bool blueprint) {
    // Taken from the target width: 64 gives about 2.3, while anything under 42 is held at 1.5 so
    // that small pictures keep a visible line.
    const double lw = std::max(1.5, w / 28.0);
    Painter p{cv, blueprint, lw};
    const double u = w / 64.0;  // unit: the in-field picture is 64 wide
    cv.save();
    cv.translate(x, y);
    // Width and height scale separately, so a box that isn't 64 to 72 in proportion distorts the
    // shape, but grid point (32, 36) stays its centre.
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
            // The smoke puff belongs to the solid picture and is left out of the blueprint.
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
            // The lid comes last to cover the capsule's rounded top, which starts at 10, inside
            // the lid's 6 to 14.
            cv.rect(12, 6, 40, 8);
            p.paint(pal::concrete);
            break;
        case 7:  // alien teleporter pad
            cv.ellipse(32, 58, 28, 9);
            p.paint(pal::concreteDark);
            cv.polygon({{14, 56}, {22, 12}, {42, 12}, {50, 56}});
            // The solid picture shows the beam as a translucent fill. Without the fallback on the
            // next line the blueprint would have no beam at all.
            if (!blueprint) cv.fill(pal::cyan, 0.35);
            else p.paint(pal::cyan);
            cv.ellipse(32, 12, 12, 4);
            p.paint(pal::purpleLight);
            // The ring is 36 wide around x = 32, so it spans 14 to 50, exactly the foot of the
            // beam above. Move both together.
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
            // The fires are centred on the pillars, 8 + 5 = 13 and 46 + 5 = 51, and overlap their
            // tops at 18.
            cv.circle(13, 14, 5);
            p.paint(pal::orange);
            cv.circle(51, 14, 5);
            p.paint(pal::orange);
            break;
        default:  // the rift
            // Any category without a case above, including 0 and 10, is drawn as this shape.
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

// Picks the drawing by art kind and returns false, with the canvas untouched, for kinds it doesn't
// handle. For the walls and bases e.a is the category; for soldiers it is the id and e.b the
// frame.
bool drawField(const Entry& e, Canvas& cv) {
    switch (e.art) {
        case Art::Ground: drawGround(cv); return true;
        case Art::FrontWall: drawFrontWall(cv); return true;
        case Art::Wall: drawWallHalf(cv, e.a, false); return true;
        // Passes category 0 whatever the entry says, so the right half is always plain concrete
        // and can't take the closing colours.
        case Art::WallRight: drawWallHalf(cv, 0, true); return true;
        case Art::WallShadow: drawWallShadow(cv); return true;
        case Art::WallRail: drawRail(cv); return true;
        case Art::WallLight: drawLamp(cv); return true;
        case Art::ForwardBase: drawForwardBaseShape(cv, e.a, 0, 0, cv.width(), cv.height(), false); return true;
        case Art::ForwardBaseOutline:
            // The inset of 10 at the sides and 6 above and below leaves room for line work. A 100
            // by 120 picture gets an 80 by 108 shape.
            drawForwardBaseShape(cv, e.a, 10, 6, cv.width() - 20, cv.height() - 12, true);
            return true;
        case Art::Soldier: drawSoldier(cv, e.a, e.b, false); return true;
        case Art::SoldierFlyAway: drawSoldier(cv, e.a, 0, true); return true;
        default: return false;
    }
}

}  // namespace tg::content
