// The tutorial's assistant, dialog box, text bars, help pictures and tap finger.
#include "Draw.h"

#include "../manifest/Styles.h"

#include <cmath>

namespace tg::content {
namespace {

bool japanese(const Entry& e) { return e.lang == Lang::Ja; }

// Heights are fixed numbers and only the horizontal centre follows the canvas width. The parts are
// layered from back to front: body, back hair, face, fringe, cap, features, headset. An expression
// outside 2 to 6 gets the neutral face.
void assistant(Canvas& cv, int expression) {
    // A field officer with a headset; expressions 1-6.
    const double w = cv.width();
    const double cx = w / 2;
    // body
    cv.polygon({{cx - 110, 420}, {cx - 90, 270}, {cx + 90, 270}, {cx + 110, 420}});
    cv.fillStroke(pal::greenDark, 5);
    cv.polygon({{cx - 30, 270}, {cx, 330}, {cx + 30, 270}});
    cv.fillStroke(pal::cream, 4);
    cv.rect(cx - 80, 300, 40, 14);
    cv.fillStroke(pal::gold, 3);
    // hair back
    cv.ellipse(cx, 170, 104, 120);
    // Larger than the face ellipse by 22 at the sides and 28 in height, so a rim of hair remains
    // once the face is painted over it.
    cv.fillStroke(pal::brown, 5);
    // face
    cv.ellipse(cx, 175, 82, 92);
    cv.fillStroke(pal::skin, 5);
    // fringe
    cv.polygon({{cx - 86, 160}, {cx - 70, 90}, {cx, 70}, {cx + 70, 90}, {cx + 86, 160}, {cx + 40, 110}, {cx, 130},
                {cx - 40, 110}});
    cv.fillStroke(pal::brown, 5);
    // cap
    cv.polygon({{cx - 96, 96}, {cx - 80, 40}, {cx + 80, 40}, {cx + 96, 96}});
    cv.fillStroke(pal::greenDark, 5);
    cv.rect(cx - 110, 90, 220, 16);
    cv.fillStroke(pal::oliveDark, 4);
    cv.star(cx, 66, 16, 7, 5);
    cv.fillStroke(pal::gold, 2.5);
    // eyes and mouth by expression
    const bool closed = expression == 4;
    for (double side : {-1.0, 1.0}) {
        if (closed) {
            cairo_new_path(cv.cr());
            // Angles run clockwise on screen because y points down, so 1.1 pi to 1.9 pi passes
            // over the top and gives an arched, closed lid. Without cairo_new_path, cairo_arc
            // would join the arc to any point left from earlier drawing.
            cairo_arc(cv.cr(), cx + side * 32, 182, 12, M_PI * 1.1, M_PI * 1.9);
            cv.stroke(pal::ink, 4);
        } else {
            cv.ellipse(cx + side * 32, 182, 12, expression == 6 ? 17 : 14);
            cv.fillStroke(pal::white, 3);
            cv.circle(cx + side * 32, 184, 7);
            cv.fill(pal::navy);
        }
        const double browTilt = expression == 5 ? -6 : expression == 6 ? 6 : 0;
        cv.line(cx + side * 20, 158 + browTilt * side * -1, cx + side * 46, 160 - browTilt * side * -1, pal::brown, 4);
    }
    switch (expression) {
        case 2:  // smile
        case 4:
            cairo_new_path(cv.cr());
            // This arc passes through pi / 2, the lowest point, so it curves up at the ends as a
            // smile.
            cairo_arc(cv.cr(), cx, 222, 20, 0.2, M_PI - 0.2);
            cv.stroke(pal::ink, 4);
            break;
        case 3:  // talking
            cv.ellipse(cx, 230, 14, 10);
            cv.fillStroke(pal::rust, 3);
            break;
        case 5:  // serious
            cv.line(cx - 16, 230, cx + 16, 230, pal::ink, 4);
            break;
        case 6:  // surprised
            cv.ellipse(cx, 232, 10, 14);
            cv.fillStroke(pal::rust, 3);
            break;
        default:
            cairo_new_path(cv.cr());
            cairo_arc(cv.cr(), cx, 220, 14, 0.3, M_PI - 0.3);
            cv.stroke(pal::ink, 4);
            break;
    }
    // headset
    cairo_new_path(cv.cr());
    // The band runs over the top of the head at radius 96, so it has to follow the hair and cap.
    // The line at the end leads from the earpiece towards the mouth.
    cairo_arc(cv.cr(), cx, 175, 96, M_PI * 1.05, M_PI * 1.95);
    cv.stroke(pal::ink, 6);
    cv.roundRect(cx + 84, 160, 22, 40, 8);
    cv.fillStroke(pal::concreteDark, 3);
    cv.line(cx + 92, 196, cx + 40, 236, pal::ink, 4);
}

// (x, y) is the fingertip, the polygon's first point, and the hand hangs below it. Callers
// therefore pass the spot to be tapped.
void finger(Canvas& cv, double x, double y, double scale) {
    cv.save();
    cv.translate(x, y);
    cv.scale(scale, scale);
    cv.polygon({{0, 0}, {18, -10}, {30, 40}, {60, 50}, {56, 110}, {10, 110}, {-14, 60}});
    cv.fillStroke(pal::skin, 5);
    cv.restore();
    cairo_new_path(cv.cr());
    // Drawn after the restore, so the scale is applied by hand: at 0.6 the radius is 16 * 0.6 + 6
    // = 15.6. The fixed 6 keeps the ring readable on a small hand.
    cv.circle(x + 4 * scale, y - 4 * scale, 16 * scale + 6);
    cv.stroke(pal::gold, 3);
}

// Drawn on a 400 x 300 page scaled to the picture's size.
void helpPicture(Canvas& cv, const Entry& e) {
    constexpr double w = 400, h = 300;
    cv.save();
    // The two axes scale separately, so a picture that is not 4:3 stretches the page rather than
    // leaving a margin.
    cv.scale(cv.width() / w, cv.height() / h);
    cv.roundRect(3, 3, w - 6, h - 6, 18);
    cv.fillVertical(pal::navyLight, pal::navy, 0, h);
    cv.stroke(pal::cyan, 4);
    // This inner save exists for the clip below. A cairo clip can only shrink until it is
    // restored, and the caption is drawn outside the clipped window.
    cv.save();
    cv.roundRect(14, 14, w - 28, h - 80, 12);
    cv.fill(pal::olive);
    // Clips to the current path, the rounded window from y 14 to 234, so no new path may be
    // started between roundRect and this call.
    cairo_clip(cv.cr());
    // Describes another picture at its own size, with no path, so that drawNested can paint it
    // into this one. It carries no text or language.
    const auto piece = [](Art art, int width, int height, int a = 0, int b = 0) {
        return Entry{"", FileKind::Png, width, height, art, a, b};
    };
    switch (e.a) {
        case 1:  // charge the cannon by tapping the mother base
            drawMotherBaseShape(cv, 1, w / 2 - 100, 60, 200, 167, 0, 0, false);
            drawNested(piece(Art::BarFrame, 260, 50, FrameCannon), cv, w / 2 - 130, 14);
            // The bar is shrunk to 140 wide and starts 44 in from the left end of the frame.
            drawNested(piece(Art::Bar, 200, 24, BarCannon), cv, w / 2 - 86, 27, 0.7);
            finger(cv, w / 2 + 30, 150, 0.6);
            break;
        case 2:  // the kill chance and the cannon's beam
            // Half size makes the beam 70 wide, hence w / 2 - 35 to centre it. It precedes the
            // monster so that it stays behind it.
            drawNested(piece(Art::BeamMid, 140, 175, 1, 1), cv, w / 2 - 35, 140, 0.5);
            drawMonsterShape(cv, 1, w / 2, 140, 0.38, 1, 0);
            cv.polygon({{60, 24}, {w - 60, 24}, {w - 70, 62}, {50, 62}});
            cv.fillStroke(pal::red, 3);
            cv.text(japanese(e) ? "撃破チャンス!" : "KILL CHANCE!", faceFor(japanese(e), true), 26, w / 2, 43,
                    Align::Centre, pal::gold, 2);
            break;
        case 3:  // build forward bases
            // Styles run 1, 2, 3, 1, 2. Bases 64 wide at steps of 68 leave gaps of 4 and end at
            // 366, inside the window.
            for (int i = 0; i < 5; ++i) drawForwardBaseShape(cv, 1 + i % 3, 30 + i * 68, 110, 64, 72, false);
            finger(cv, w / 2 + 40, 150, 0.6);
            break;
        case 4:  // the monster regenerates: keep the attack power up
            // Scaled to 220 across, the picture is centred on (200, 116), the same point the
            // monster is given.
            drawNested(piece(Art::Regen, 480, 480, 1), cv, w / 2 - 110, 6, 220.0 / 480);
            drawMonsterShape(cv, 6, w / 2, 116, 0.45, 1, 0);
            cv.text("+", Face::Display, 60, w / 2 + 120, 80, Align::Centre, pal::green, 3);
            break;
        case 5:  // a damaged base to repair
            drawForwardBaseShape(cv, 2, w / 2 - 60, 60, 100, 112, false);
            drawBurst(cv, w / 2 + 50, 80, 40, pal::gold, pal::orange, 9, 0);
            finger(cv, w / 2 + 10, 150, 0.6);
            break;
        case 6:  // shoot fireballs down
            drawNested(piece(Art::Fireball, 96, 96, 1, 1), cv, w / 2 - 48, 20);
            drawNested(piece(Art::LockOn, 130, 130, 1), cv, w / 2 - 65, 17);
            drawNested(piece(Art::Rocket, 28, 84, 1), cv, w / 2 - 120, 150, 1.0, 0.6);
            finger(cv, w / 2 + 40, 110, 0.55);
            break;
        case 7: {  // morale rises while you watch
            // Built by hand instead of with piece(), because this frame needs a label and a
            // language.
            Entry frame{"", FileKind::Png, 210, 64, Art::BarFrame, FrameMorale, 0, 0, japanese(e) ? "士気" : "MORALE",
                        e.lang};
            drawNested(frame, cv, 30, 70, 1.2);
            // The bar's place inside the frame, (12, 36), is multiplied by the frame's scale of
            // 1.2. Change the scale in all of these together or the bar slips out of its slot.
            drawNested(piece(Art::Bar, 150, 16, BarMorale), cv, 30 + 12 * 1.2, 70 + 36 * 1.2, 1.2);
            cv.text("x1.5", Face::Display, 64, w - 80, 108, Align::Centre, pal::gold, 4);
            break;
        }
        default:  // a rack of auto-defence missiles
            // At 1.3 a rocket ends at 56 + 109.2 = 165.2, just above the shelf at 172.
            for (int i = 0; i < 6; ++i) drawNested(piece(Art::Rocket, 28, 84, 1), cv, 70 + i * 44, 56, 1.3);
            cv.rect(40, 172, w - 80, 14);
            cv.fillStroke(pal::concreteDark, 3);
            cv.text("0/10", Face::Display, 36, w - 40, 40, Align::Right, pal::gold, 3);
            break;
    }
    // Drops the window's clip but keeps the page scale, which the caption at y 264 still needs.
    cv.restore();
    cv.text(e.text, faceFor(japanese(e), true), japanese(e) ? 26 : 30, w / 2, h - 36, Align::Centre, pal::ice, 3,
            pal::ink, w - 30);
    cv.restore();
}

}  // namespace

// Returns false for art that it does not draw, leaving the canvas as it was.
bool drawTutorial(const Entry& e, Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    switch (e.art) {
        case Art::Assistant: assistant(cv, e.a); return true;
        case Art::AssistantDialog:
            cv.roundRect(4, 4, w - 8, h - 8, 22);
            cv.fillStroke(pal::cream, 5);
            cv.roundRect(12, 12, w - 24, h - 24, 16);
            cv.stroke(pal::steel, 2);
            // A ruled line under each of the four text rows (45 above the centre, then every 30),
            // 16.5 under the row's middle: below the bars that wipe the text in, above the next row.
            for (int i = 0; i < 4; ++i) {
                // Gives -28.5, 1.5, 31.5 and 61.5 from the centre. The 30 step has to match the
                // spacing of the text rows.
                const double y = h / 2 - 45 + 30 * i + 16.5;
                cv.line(w / 2 - 220, y, w / 2 + 220, y, pal::steel, 1.5, 0.7);
            }
            return true;
        case Art::TextBar:  // the box's own paper, opaque to its edges (faded edges show as lines)
            cv.rect(0, 0, w, h);
            cv.fill(pal::cream);
            return true;
        case Art::HelpPicture: helpPicture(cv, e); return true;
        case Art::TapFinger:
            cv.save();
            cv.translate(20, 10);
            cv.polygon({{10, 0}, {30, 0}, {34, 50}, {70, 56}, {72, 104}, {22, 106}, {0, 60}});
            cv.fillStroke(pal::skin, 5);
            cv.restore();
            // Placed in picture coordinates, since the shift by (20, 10) has just been undone.
            cv.circle(30, 12, 10);
            cv.stroke(pal::gold, 3);
            return true;
        default: return false;
    }
}

}  // namespace tg::content
