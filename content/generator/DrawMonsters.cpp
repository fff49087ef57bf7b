// The ten monsters, their shadows, portraits and fireballs.
#include "Draw.h"

#include "../manifest/MonsterTypes.h"

#include <cmath>

namespace tg::content {
namespace {

// Base outline width for the monsters' larger shapes. Some parts take a fraction of it, such as
// 0.7 × 5 = 3.5 round the eyes, while small details pass literal widths, so changing this value
// leaves those details as they are.
constexpr double kLine = 5.0;

// look slides the pupil sideways by 0.35 of the radius and is meant to stay within -1..1. At look
// = 1 and r = 20 the pupil's centre moves 7 right and 2 down, and with its radius of 9 it still
// ends inside the white. The highlight takes the same shift, so it travels with the pupil.
void eye(Canvas& cv, double x, double y, double r, double look = 0, Rgb iris = pal::ink) {
    cv.circle(x, y, r);
    cv.fillStroke(pal::white, kLine * 0.7);
    cv.circle(x + look * r * 0.35, y + r * 0.1, r * 0.45);
    cv.fill(iris);
    cv.circle(x + look * r * 0.35 - r * 0.15, y - r * 0.1, r * 0.15);
    cv.fill(pal::white);
}

// Fills x0..x1 exactly with a row of triangles. size is the exact height but only the wished-for
// width: the count is rounded down, with at least two, and the step is stretched to close the gap.
// For 188..232 at size 9, 44 / 9 gives 4 teeth, each 11 wide. size must be above zero because it
// is a divisor.
void teeth(Canvas& cv, double x0, double x1, double y, double size, bool down = true) {
    std::vector<Pt> pts;
    const int n = std::max(2, int((x1 - x0) / size));
    const double step = (x1 - x0) / n;
    for (int i = 0; i < n; ++i) {
        const double x = x0 + i * step;
        cv.polygon({{x, y}, {x + step / 2, y + (down ? size : -size)}, {x + step, y}});
        cv.fillStroke(pal::white, 2);
    }
}

// Draws legs as slanted bars: the hips stay at top and the feet move sideways by swing, with even
// and odd indexes going opposite ways. The order of xs therefore sets the gait. Callers draw the
// legs before the body, so the body covers the hips.
void legs(Canvas& cv, const std::vector<double>& xs, double top, double len, double swing, Rgb c, double width) {
    for (size_t i = 0; i < xs.size(); ++i) {
        const double s = (i % 2 == 0 ? swing : -swing);
        cv.polygon({{xs[i] - width / 2, top}, {xs[i] + width / 2, top}, {xs[i] + width / 2 + s, top + len},
                    {xs[i] - width / 2 + s, top + len}});
        cv.fillStroke(c, kLine * 0.8);
        cv.ellipse(xs[i] + s, top + len, width * 0.8, width * 0.35);
        cv.fillStroke(pal::ink, 2);
    }
}

// Each monster is drawn in a 420 x 400 box with its feet near y = 385.
void twinTail(Canvas& cv, int frame, bool walking) {
    // Walking frames 1 to 4 give bob 6, 0, 6, 0 and swing 12, 12, -12, -12: the body rises on odd
    // frames while the stride changes over after frame 2. Subtracting bob raises a part, because y
    // grows downward.
    const double bob = walking ? (frame % 2) * 6 : 0;
    const double swing = walking ? (frame <= 2 ? 12 : -12) : 0;
    // side mirrors one set of offsets about the box's centre line, x = 210. The tails leave out
    // bob, so they stay still while the body in front of them moves.
    for (double side : {-1.0, 1.0}) {  // two huge tails curling up behind
        cairo_t* cr = cv.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 210 + side * 40, 300);
        cairo_curve_to(cr, 210 + side * 200, 300, 210 + side * 190, 80, 210 + side * 120, 60);
        cairo_curve_to(cr, 210 + side * 90, 55, 210 + side * 95, 110, 210 + side * 130, 110);
        cairo_curve_to(cr, 210 + side * 150, 160, 210 + side * 140, 250, 210 + side * 20, 260);
        cairo_close_path(cr);
        cv.fillStroke(pal::purpleLight, kLine);
    }
    legs(cv, {160, 260}, 320 - bob, 60, swing, pal::pink, 36);
    cv.ellipse(210, 280 - bob, 95, 70);
    cv.fillStroke(pal::pink, kLine);
    cv.ellipse(210, 300 - bob, 55, 38);
    cv.fill(pal::cream);
    // head with ears
    cv.polygon({{140, 170 - bob}, {150, 90 - bob}, {190, 150 - bob}});
    cv.fillStroke(pal::pink, kLine);
    cv.polygon({{280, 170 - bob}, {270, 90 - bob}, {230, 150 - bob}});
    cv.fillStroke(pal::pink, kLine);
    cv.ellipse(210, 190 - bob, 80, 62);
    cv.fillStroke(pal::pink, kLine);
    eye(cv, 180, 185 - bob, 18, 0.5);
    eye(cv, 240, 185 - bob, 18, 0.5);
    cv.ellipse(210, 225 - bob, 26, 12);
    cv.fillStroke(pal::rust, 3);
    // The teeth start 5 above the mouth's centre and must use the same bob as the mouth, or the
    // two would drift apart on odd frames.
    teeth(cv, 188, 232, 220 - bob, 9);
}

// Takes no walking flag, so the face animates with the frame number in any pose. wob runs 0, 8, 0,
// -8 for frames 0 to 3 and then repeats.
void clownFace(Canvas& cv, int frame) {
    const double wob = std::sin(frame * M_PI / 2) * 8;
    // ruffled collar
    for (int i = 0; i < 12; ++i) {
        // Walks the angle from 0.05π to 0.95π, which lays the twelve ruffles from left to right
        // along a shallow arc: x runs from about 62 to 358, and y sags from about 324 at the ends
        // to nearly 345 in the middle. The divisor 11.0 keeps the division from truncating to an
        // integer.
        const double a = M_PI * (0.05 + i / 11.0 * 0.9);
        cv.ellipse(210 - std::cos(a) * 150, 320 + std::sin(a) * 25, 34, 28);
        cv.fillStroke(i % 2 ? pal::cyan : pal::white, kLine * 0.8);
    }
    cv.circle(210, 210, 130);
    cv.fillStroke(pal::white, kLine);
    // hair tufts
    for (double side : {-1.0, 1.0}) {
        cv.ellipse(210 + side * 130, 180, 40, 55);
        cv.fillStroke(pal::orange, kLine);
    }
    // hat
    cv.polygon({{150 + wob, 100}, {210 + wob * 2, -2 + 14}, {270 + wob, 100}});
    cv.fillStroke(pal::purple, kLine);
    // The pompom uses the hat tip's shift of wob * 2, twice that of the brim, so the hat leans and
    // the pompom stays on its point.
    cv.circle(210 + wob * 2, 14, 14);
    cv.fillStroke(pal::gold, 3);
    // eyes with diamonds
    for (double side : {-1.0, 1.0}) {
        cv.polygon({{210 + side * 50, 150}, {210 + side * 70, 185}, {210 + side * 50, 220}, {210 + side * 30, 185}});
        cv.fillStroke(pal::cyan, 3);
        // The sine keeps look within the -1..1 that eye() expects, and both eyes get the same
        // value, so they glance the same way.
        eye(cv, 210 + side * 50, 185, 16, std::sin(frame * 1.7));
    }
    cv.circle(210, 235, 24);
    cv.fillStroke(pal::red, kLine);
    // grin opens and closes with the frame
    const double open = 18 + (frame % 2) * 14;
    cairo_new_path(cv.cr());
    cairo_move_to(cv.cr(), 140, 268);
    // Both control points lie 2 * open below the lip line, and a curve of this kind reaches three
    // quarters of that depth. The mouth is thus 27 deep on even frames (open = 18) and 48 on odd
    // ones (open = 32), while the teeth keep their place on the lip line.
    cairo_curve_to(cv.cr(), 170, 268 + open * 2, 250, 268 + open * 2, 280, 268);
    cairo_close_path(cv.cr());
    cv.fillStroke(pal::rust, kLine);
    teeth(cv, 158, 262, 268, 12);
}

// A two-step gait: walking frame 1 swings one way and any other frame swings the other. There is
// no bob, so the body, neck and head stay put while the legs move.
void ostrichpede(Canvas& cv, int frame, bool walking) {
    const double swing = walking ? (frame == 1 ? 10 : -10) : 0;
    // Six legs alternate by index, so those at 110, 190 and 270 swing together against those at
    // 150, 230 and 310.
    legs(cv, {110, 150, 190, 230, 270, 310}, 280, 95, swing, pal::orange, 16);
    cv.ellipse(210, 260, 150, 62);
    cv.fillStroke(pal::brown, kLine);
    for (int i = 0; i < 5; ++i) {
        cv.ellipse(110 + i * 50, 250, 26, 40);
        cv.fillStroke(hex(0x5b3a22), 3);
    }
    // long neck to a small head
    cairo_t* cr = cv.cr();
    // Clears the current path first, so the neck does not get joined to an earlier shape. The
    // outline climbs one side, steps across under the head and comes down the other side. The head
    // is drawn afterwards and covers the top end.
    cairo_new_path(cr);
    cairo_move_to(cr, 320, 240);
    cairo_curve_to(cr, 380, 180, 300, 110, 340, 60);
    cairo_line_to(cr, 362, 72);
    cairo_curve_to(cr, 330, 120, 410, 190, 345, 262);
    cairo_close_path(cr);
    cv.fillStroke(pal::pink, kLine);
    cv.ellipse(352, 58, 30, 24);
    cv.fillStroke(pal::pink, kLine);
    cv.polygon({{378, 52}, {416, 64}, {378, 72}});
    cv.fillStroke(pal::gold, 3);
    eye(cv, 352, 50, 10, 1);
    // tail plumes
    for (int i = 0; i < 3; ++i) {
        cv.ellipse(60 - i * 6, 220 - i * 26, 40, 16);
        cv.fillStroke(pal::ink, 3);
    }
}

void anglerBaby(Canvas& cv, int frame, bool walking) {
    const double bob = walking ? (frame % 2) * 8 : 0;
    const double swing = walking ? (frame <= 2 ? 10 : -10) : 0;
    legs(cv, {165, 255}, 330 - bob, 48, swing, pal::skin, 44);
    cv.ellipse(210, 270 - bob, 120, 95);
    cv.fillStroke(pal::skin, kLine);
    cv.ellipse(210, 330 - bob, 80, 34);
    cv.fillStroke(pal::white, kLine);  // nappy
    // lure
    cairo_t* cr = cv.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 210, 180 - bob);
    // The lure's stalk starts at the bobbing head but ends at a fixed point, and the ball below
    // moves by only half the bob, so the lure lags behind the body.
    cairo_curve_to(cr, 220, 60, 320, 40, 330, 100);
    cv.stroke(pal::ink, 6);
    cv.circle(330, 110 - bob * 0.5, 22);
    cv.fillRadial(pal::white, 1, pal::gold, 1, 330, 110, 22);
    cv.stroke(pal::ink, 4);
    // Opposite look values turn both pupils inward, towards the mouth.
    eye(cv, 165, 235 - bob, 26, 0.3);
    eye(cv, 255, 235 - bob, 26, -0.3);
    // wide fish mouth
    cv.ellipse(210, 295 - bob, 70, 26);
    cv.fillStroke(pal::rust, kLine);
    teeth(cv, 150, 270, 272 - bob, 14);
    // little arms
    cv.ellipse(95, 280 - bob, 22, 34);
    cv.fillStroke(pal::skin, kLine);
    cv.ellipse(325, 280 - bob, 22, 34);
    cv.fillStroke(pal::skin, kLine);
}

// Builds the body from ten overlapping circles along a sine wave. The phase grows by 2.1 per
// frame, so three frames make 6.3, just over a full turn, and the wave nearly repeats every three
// frames. It moves in any pose.
void wiggler(Canvas& cv, int frame) {
    const double phase = frame * 2.1;
    // Counts down from the head (i = 9) to the ground, so each lower circle is painted over the
    // one above it.
    for (int i = 9; i >= 0; --i) {
        const double t = i / 9.0;
        // The sideways swing shrinks from 70 at the ground to 42 at the head. Over the same span y
        // goes from 360 to 90 and the radius from 46 to 36. Circles are 30 apart in height, less
        // than a radius, so the body has no gaps.
        const double x = 210 + std::sin(t * 5 + phase) * 70 * (1 - t * 0.4);
        const double y = 360 - t * 270;
        const double r = 46 - t * 10;
        cv.circle(x, y, r);
        cv.fillStroke(i % 2 ? pal::green : pal::greenDark, kLine);
        if (i == 9) {
            eye(cv, x - 16, y - 6, 13, 0.6);
            eye(cv, x + 18, y - 6, 13, 0.6);
            cv.line(x - 14, y - 36, x - 40, y - 80, pal::ink, 5);
            cv.line(x + 14, y - 36, x + 40, y - 80, pal::ink, 5);
            cv.circle(x - 40, y - 80, 9);
            cv.fillStroke(pal::gold, 3);
            cv.circle(x + 40, y - 80, 9);
            cv.fillStroke(pal::gold, 3);
            cv.ellipse(x, y + 18, 16, 8);
            cv.fillStroke(pal::rust, 3);
        } else {
            // little legs on each segment
            cv.line(x - r, y + 10, x - r - 12, y + 24, pal::ink, 4);
            cv.line(x + r, y + 10, x + r + 12, y + 24, pal::ink, 4);
        }
    }
}

// Serves two monster types and the unknown-monster silhouette. golden changes the colours and adds
// the spikes and crown; the pose and proportions are shared, so moving a part here alters all
// three pictures.
void faceBuddy(Canvas& cv, int frame, bool walking, bool golden) {
    const double bob = walking ? (frame % 2) * 6 : 0;
    const double swing = walking ? (frame <= 2 ? 10 : -10) : 0;
    const Rgb skin = golden ? pal::gold : pal::steel;
    const Rgb dark = golden ? pal::orange : pal::navyLight;
    if (golden) {  // halo of spikes behind the head
        cv.star(210, 190, 190, 140, 16, 0.1);
        cv.fillStroke(pal::orange, kLine);
    }
    legs(cv, {170, 250}, 330 - bob, 50, swing, dark, 34);
    // arms raised
    cv.polygon({{80, 220 - bob}, {30, 120 - bob}, {56, 108 - bob}, {100, 200 - bob}});
    cv.fillStroke(dark, kLine);
    cv.polygon({{340, 220 - bob}, {390, 120 - bob}, {364, 108 - bob}, {320, 200 - bob}});
    cv.fillStroke(dark, kLine);
    cv.circle(42, 108 - bob, 20);
    cv.fillStroke(skin, kLine);
    cv.circle(378, 108 - bob, 20);
    cv.fillStroke(skin, kLine);
    // the big face
    cv.roundRect(80, 70 - bob, 260, 270, 90);
    cv.fillStroke(skin, kLine);
    eye(cv, 160, 170 - bob, 30, 0.2, golden ? pal::rust : pal::ink);
    eye(cv, 260, 170 - bob, 30, -0.2, golden ? pal::rust : pal::ink);
    cv.polygon({{210, 190 - bob}, {195, 235 - bob}, {225, 235 - bob}});
    cv.fillStroke(dark, 3);
    cairo_new_path(cv.cr());
    cairo_move_to(cv.cr(), 130, 260 - bob);
    cairo_curve_to(cv.cr(), 160, 320 - bob, 260, 320 - bob, 290, 260 - bob);
    cairo_close_path(cv.cr());
    cv.fillStroke(pal::white, kLine);
    cv.line(150, 275 - bob, 270, 275 - bob, pal::ink, 3);
    // The crown ignores bob. It is drawn after the face and its lower corners, at y = 80, lie just
    // inside the head's outline (about 75 there at rest), so it still overlaps the head when the
    // head rises by 6.
    if (golden) {  // crown
        cv.polygon({{140, 80}, {150, 20}, {180, 55}, {210, 10}, {240, 55}, {270, 20}, {280, 80}});
        cv.fillStroke(pal::gold, kLine);
        cv.circle(210, 50, 10);
        cv.fillStroke(pal::red, 3);
    }
}

void vidodaOtoshi(Canvas& cv, int frame, bool walking) {
    const double sway = walking ? (frame % 2 ? 10 : -10) : 0;
    // tentacle feet
    for (int i = 0; i < 5; ++i) {
        const double x = 130 + i * 40;
        cairo_new_path(cv.cr());
        cairo_move_to(cv.cr(), x, 300);
        // The two control points sway in opposite directions, which bends the tentacle into an S.
        // The toes fan out from the middle one: the outer two land at x = 94 and 326, though their
        // roots are at 130 and 290.
        cairo_curve_to(cv.cr(), x - 30 + sway, 340, x + 30 - sway, 370, x + (i - 2) * 18, 388);
        cv.stroke(pal::ink, 22);
        cairo_new_path(cv.cr());
        cairo_move_to(cv.cr(), x, 300);
        // Repeats the same curve with a narrower stroke: 14 over 22 leaves a 4-wide dark rim on
        // either side. Any change to the curve must be made in both copies. The roots at y = 300
        // are later hidden by the tower, which reaches down to 320.
        cairo_curve_to(cv.cr(), x - 30 + sway, 340, x + 30 - sway, 370, x + (i - 2) * 18, 388);
        cv.stroke(pal::teal, 14);
    }
    // tall tower body
    cv.polygon({{130, 320}, {160 + sway * 0.5, 40}, {260 + sway * 0.5, 40}, {290, 320}});
    cv.fillStroke(pal::teal, kLine);
    for (int i = 0; i < 4; ++i) {
        const double y = 250 - i * 50;
        cv.line(150 + i * 4, y, 270 - i * 4, y, pal::ink, 3, 0.5);
    }
    // one huge eye
    cv.circle(210 + sway * 0.5, 110, 52);
    cv.fillStroke(pal::white, kLine);
    cv.circle(210 + sway * 0.5, 116, 26);
    cv.fill(pal::red);
    cv.circle(210 + sway * 0.5, 116, 12);
    cv.fill(pal::ink);
    // spikes on top
    for (int i = 0; i < 4; ++i) {
        const double x = 168 + i * 28 + sway * 0.5;
        cv.polygon({{x, 44}, {x + 14, 0 + 8}, {x + 28, 44}});
        cv.fillStroke(pal::gold, 3);
    }
}

void pheonixpede(Canvas& cv, int frame) {
    // Gives 0, 40, 0, -40 for frames 0 to 3, in any pose. The wing tips move by the full amount,
    // from y = 20 to y = 100, while points nearer the body take a smaller share or none, so the
    // wings bend instead of sliding.
    const double flap = std::sin(frame * M_PI / 2) * 40;
    for (double side : {-1.0, 1.0}) {  // flaming wings
        cv.polygon({{210 + side * 40, 200}, {210 + side * 205, 60 - flap}, {210 + side * 180, 130 - flap * 0.5},
                    {210 + side * 200, 170 - flap * 0.3}, {210 + side * 150, 190}, {210 + side * 170, 240},
                    {210 + side * 60, 250}});
        cv.fillStroke(pal::orange, kLine);
        cv.polygon({{210 + side * 50, 210}, {210 + side * 150, 110 - flap * 0.7}, {210 + side * 120, 200}});
        cv.fill(pal::gold);
    }
    // centipede body trailing down
    for (int i = 5; i >= 0; --i) {
        // Drawn from the lowest segment up, so that upper segments overlap lower ones. The
        // half-width shrinks by 3 per segment, from 44 to 29, and the leg lines repeat that i * 3
        // term to start at the segment's edge.
        const double y = 250 + i * 24, x = 210 + std::sin(i + frame) * 10;
        cv.ellipse(x, y, 44 - i * 3, 16);
        cv.fillStroke(i % 2 ? pal::red : pal::rust, kLine * 0.8);
        cv.line(x - 44 + i * 3, y, x - 60 + i * 3, y + 14, pal::ink, 4);
        cv.line(x + 44 - i * 3, y, x + 60 - i * 3, y + 14, pal::ink, 4);
    }
    cv.ellipse(210, 200, 50, 62);
    cv.fillStroke(pal::red, kLine);
    cv.circle(210, 120, 40);
    cv.fillStroke(pal::red, kLine);
    cv.polygon({{196, 138}, {210, 170}, {224, 138}});
    cv.fillStroke(pal::gold, 3);
    eye(cv, 194, 115, 11, 0);
    eye(cv, 226, 115, 11, 0);
    for (double i = 0; i < 3; ++i) {  // crest
        // The middle feather stands 16 higher than its neighbours. Comparing the double with 1 is
        // exact here, since it only takes the values 0, 1 and 2.
        cv.polygon({{196 + i * 14, 84}, {190 + i * 20, 36 - (i == 1 ? 16.0 : 0.0)}, {212 + i * 12, 84}});
        cv.fillStroke(pal::gold, 3);
    }
}

void radovevire(Canvas& cv, int frame, bool walking) {
    const double bob = walking ? (frame % 2) * 6 : 0;
    const double swing = walking ? (frame <= 2 ? 12 : -12) : 0;
    for (double side : {-1.0, 1.0}) {  // bat wings
        // Of the wing's corners only the upper inner one follows bob; the rest hold still, so the
        // wing flexes slightly at the shoulder as the body rises.
        cv.polygon({{210 + side * 60, 150 - bob}, {210 + side * 205, 40}, {210 + side * 190, 150},
                    {210 + side * 200, 230}, {210 + side * 150, 200}, {210 + side * 120, 260}, {210 + side * 80, 220}});
        cv.fillStroke(pal::purple, kLine);
    }
    legs(cv, {150, 270}, 300 - bob, 80, swing, hex(0x3d2a55), 46);
    cv.ellipse(210, 240 - bob, 100, 100);
    cv.fillStroke(hex(0x4b3468), kLine);
    cv.ellipse(210, 265 - bob, 60, 62);
    cv.fill(pal::purpleLight, 0.7);
    // head with horns
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cv.cr());
        // The horns' bases fall inside the head ellipse, which is drawn later and hides them.
        // Drawing the head first would leave the bases showing on its face.
        cairo_move_to(cv.cr(), 210 + side * 40, 110 - bob);
        cairo_curve_to(cv.cr(), 210 + side * 110, 90, 210 + side * 120, 30, 210 + side * 90, 4);
        cairo_curve_to(cv.cr(), 210 + side * 90, 50, 210 + side * 60, 80, 210 + side * 20, 90 - bob);
        cairo_close_path(cv.cr());
        cv.fillStroke(pal::cream, kLine);
    }
    cv.ellipse(210, 125 - bob, 62, 50);
    cv.fillStroke(hex(0x4b3468), kLine);
    for (double side : {-1.0, 1.0}) {
        cv.polygon({{210 + side * 14, 118 - bob}, {210 + side * 46, 104 - bob}, {210 + side * 40, 126 - bob}});
        cv.fillStroke(pal::gold, 3);
    }
    cv.ellipse(210, 152 - bob, 34, 12);
    cv.fillStroke(pal::rust, 3);
    teeth(cv, 182, 238, 146 - bob, 9);
}

// Works in plain picture units without drawMonsterShape's transform, so it lines up under the
// monster on a 420-wide picture. The half-width is 170 for type 8, 120 for type 7 and 150
// otherwise, and pulses by up to 10; the widest case, 180, still spans 30..390.
void drawShadow(Canvas& cv, int type, int frame) {
    const double w = (type == 8 ? 170 : type == 7 ? 120 : 150) + (frame ? std::sin(frame * M_PI / 2) * 10 : 0);
    cv.ellipse(210, 378, w, 22);
    cv.fill(pal::black, 0.35);
}

void drawFireball(Canvas& cv, int type, int frame) {
    // The fireball falls toward its target, so its trail streams upward; the ring takes the monster's hue.
    static const Rgb rings[10] = {pal::pink, pal::cyan, pal::brown, pal::skin, pal::green,
                                  pal::steel, pal::teal, pal::red, pal::gold, pal::purple};
    // type counts from 1. A type of 0 would give index -1, because the remainder keeps the sign,
    // so callers must pass 1 or more.
    const Rgb ring = rings[(type - 1) % 10];
    const double c = 48, ballY = 62;
    cairo_t* cr = cv.cr();
    for (int i = 0; i < 5; ++i) {
        const double x = c - 24 + i * 12;
        // Each flame flickers out of step with its neighbours through the i * 1.3 term. Lengths
        // run from 20 to 48, and the middle flame gets 10 more. The longest, 58, reaches y = 62 -
        // 58 = 4, just inside the picture's top edge.
        const double len = 34 + 14 * std::sin(frame * 1.9 + i * 1.3) + (i == 2 ? 10 : 0);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 10, ballY - 8);
        cairo_curve_to(cr, x - 8, ballY - len * 0.6, x + std::sin(frame + i) * 6, ballY - len * 0.8,
                       x + std::sin(frame * 1.3 + i) * 5, ballY - len);
        cairo_curve_to(cr, x + 6, ballY - len * 0.6, x + 10, ballY - len * 0.4, x + 10, ballY - 8);
        cairo_close_path(cr);
        cv.fillStroke(i % 2 ? pal::orange : pal::red, 2.5);
    }
    // Painted after the flames so that the ball covers their lower ends.
    cv.circle(c, ballY, 30);
    cv.fillStroke(ring, 4);
    cv.circle(c, ballY, 21);
    cv.fillRadial(pal::white, 1, pal::gold, 1, c - 5, ballY - 5, 22);
    cv.circle(c - 8, ballY - 9, 6);
    cv.fill(pal::white, 0.9);
}

void drawPortrait(Canvas& cv, int type) {
    cv.roundRect(3, 3, cv.width() - 6, cv.height() - 6, 14);
    cv.fillVertical(pal::navyLight, pal::navy, 0, cv.height());
    cv.stroke(pal::cyan, 4);
    // The clip set below keeps the enlarged monster inside the frame. cairo clips can only shrink,
    // so the matching restore is what lifts it.
    cv.save();
    cv.roundRect(6, 6, cv.width() - 12, cv.height() - 12, 12);
    cairo_clip(cv.cr());
    // Each portrait centres on the monster's face.
    struct Focus {
        // x and y name the point of the monster's box to bring to the portrait's centre; zoom is
        // the scale for a portrait 96 wide.
        double x, y, zoom;
    };
    static const Focus focus[10] = {{210, 190, 0.32}, {210, 200, 0.3}, {320, 120, 0.34}, {210, 230, 0.3},
                                    {230, 190, 0.27}, {210, 190, 0.3}, {210, 140, 0.32}, {210, 170, 0.27},
                                    {210, 180, 0.28}, {210, 170, 0.28}};
    const Focus& f = focus[(type - 1) % 10];
    const double k = f.zoom * cv.width() / 96.0;
    // drawMonsterShape puts box point (210, 200) at the position it is given, so the offset moves
    // the focus point there instead. For type 3 at 96 wide, k = 0.34 and the shift is -110 × 0.34
    // = -37.4 across and 80 × 0.34 = 27.2 down. The last arguments choose frame 1 in a standing
    // pose, which still shows the frame 1 tilt or wing position of monsters that animate in any
    // pose.
    drawMonsterShape(cv, type, cv.width() / 2.0 + (210 - f.x) * k, cv.height() / 2.0 + (200 - f.y) * k, k, 1, 0);
    cv.restore();
}

void drawUnknown(Canvas& cv) {
    cv.save();
    cv.translate(cv.width() / 2.0, cv.height() / 2.0);
    cv.scale(0.6, 0.6);
    cv.translate(-210, -200);
    // Collects the whole figure in a temporary layer and then paints it once, inside the same
    // scaled and centred transform.
    cairo_push_group(cv.cr());
    faceBuddy(cv, 1, false, false);
    cairo_pop_group_to_source(cv.cr());
    cairo_paint_with_alpha(cv.cr(), 1.0);
    cv.restore();
    // blacken it into a silhouette
    cairo_set_operator(cv.cr(), CAIRO_OPERATOR_ATOP);
    cv.rect(0, 0, cv.width(), cv.height());
    cv.fill(pal::navy);
    // Must come before the question mark: under ATOP, any part of the glyph outside the silhouette
    // would vanish.
    cairo_set_operator(cv.cr(), CAIRO_OPERATOR_OVER);
    cv.text("?", Face::Display, 150, cv.width() / 2.0, cv.height() / 2.0 + 10, Align::Centre, pal::cyan, 5, pal::ink);
}

}  // namespace

// Places a monster so that the centre of its 420 x 400 box, (210, 200), lands on (cx, cy) at the
// given scale. Pose 1 walks and any other value stands, though types 2, 5 and 8 take no pose and
// follow the frame alone. A type outside 1..9 gets the last figure, so a new type needs its own
// case here as well as entries in the ten-long tables, which wrap round instead.
void drawMonsterShape(Canvas& cv, int type, double cx, double cy, double scale, int frame, int pose) {
    const bool walking = pose == 1;
    cv.save();
    cv.translate(cx, cy);
    cv.scale(scale, scale);
    // Transforms apply to the drawing in reverse order: the box centre first moves to the origin,
    // then the scaling happens about it, then the result moves to (cx, cy). Reordering these calls
    // would make the position depend on the scale.
    cv.translate(-210, -200);
    switch (type) {
        case 1: twinTail(cv, frame, walking); break;
        case 2: clownFace(cv, frame); break;
        case 3: ostrichpede(cv, frame, walking); break;
        case 4: anglerBaby(cv, frame, walking); break;
        case 5: wiggler(cv, frame); break;
        case 6: faceBuddy(cv, frame, walking, false); break;
        case 7: vidodaOtoshi(cv, frame, walking); break;
        case 8: pheonixpede(cv, frame); break;
        case 9: faceBuddy(cv, frame, walking, true); break;
        default: radovevire(cv, frame, walking); break;
    }
    cv.restore();
}

// Reads the entry as type in a, frame in b and pose in c. Returns false without drawing when the
// art kind is not handled here, so the caller can tell that nothing was painted.
bool drawMonsters(const Entry& e, Canvas& cv) {
    switch (e.art) {
        case Art::Monster: {
            // The game hangs the HP frame from the picture's top edge, lowered by the type's frame
            // lift: types with a small or negative lift stand smaller, scaled about their feet, so
            // the frame sits above their heads instead of on their faces.
            static const double fit[10] = {1, 1, 1, 1, 1, 1, 0.74, 0.79, 0.85, 0.84};
            const double k = fit[(e.a - 1) % 10];
            const double feet = 392;
            // Lowers the centre as the figure shrinks so that y = 392 stays put on a 400-high
            // picture. For type 7, 392 - 192 × 0.74 = 249.92, and the feet come back to 249.92 +
            // 142.08 = 392, while the top of the box drops to about 102. With k = 1 this is simply
            // the picture's centre.
            drawMonsterShape(cv, e.a, cv.width() / 2.0, feet - (feet - cv.height() / 2.0) * k, k, e.b, e.c);
            return true;
        }
        // The shadow does not use the fit table; its widths are set by hand in drawShadow, so a
        // changed fit may need a matching change there.
        case Art::MonsterShadow: drawShadow(cv, e.a, e.b); return true;
        case Art::MonsterPortrait: drawPortrait(cv, e.a); return true;
        case Art::MonsterUnknown: drawUnknown(cv); return true;
        case Art::Fireball: drawFireball(cv, e.a, e.b); return true;
        case Art::FireballShadow:
            cv.ellipse(cv.width() / 2.0, cv.height() / 2.0, cv.width() / 2.0 - 2, cv.height() / 2.0 - 2);
            cv.fill(pal::black, 0.35);
            return true;
        default: return false;
    }
}

}  // namespace tg::content
