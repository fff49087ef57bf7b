// Splash and the opening / ending story pictures.
#include "Draw.h"

#include <cmath>

namespace tg::content {
namespace {

// Fills the whole canvas with a gradient. Scenes call it first, since it would paint over whatever
// was already there.
void sky(Canvas& cv, Rgb top, Rgb bottom) {
    cv.rect(0, 0, cv.width(), cv.height());
    cv.fillVertical(top, bottom, 0, cv.height());
}

// Scatters 70 translucent dots between the top edge and maxY. Scenes pass a maxY above the base
// line of their skyline or ground, and the seed gives each scene its own pattern.
void stars(Canvas& cv, uint32_t seed, double maxY) {
    Lcg rnd(seed);
    for (int i = 0; i < 70; ++i) {
        cv.circle(rnd.range(0, cv.width()), rnd.range(0, maxY), rnd.range(1, 2.5));
        cv.fill(pal::white, rnd.range(0.4, 0.9));
    }
}

// Walks from left to right, one tower per turn, until x passes the right edge. A tower reaches 400
// below baseY, so the caller has to draw ground() at the same baseY afterwards to hide the lower
// part. Window rolls come from the same generator as the tower sizes, so switching lit changes the
// towers after the first one too, even with an unchanged seed.
void skyline(Canvas& cv, double baseY, Rgb c, uint32_t seed, bool lit) {
    Lcg rnd(seed);
    for (double x = -10; x < cv.width() + 10;) {
        const double bw = rnd.range(40, 90), bh = rnd.range(80, 260);
        cv.rect(x, baseY - bh, bw, bh + 400);
        cv.fillStroke(c, 3);
        // Windows start 14 under the roof and 8 in from the left wall, on a 16 by 22 grid. With bw
        // = 40 the columns fall at x + 8 and x + 24, because the next one, x + 40, is past the
        // limit of x + 28. About 45% of the cells are lit.
        if (lit)
            for (double wy = baseY - bh + 14; wy < baseY - 10; wy += 22)
                for (double wx = x + 8; wx < x + bw - 12; wx += 16)
                    if (rnd.unit() < 0.45) {
                        cv.rect(wx, wy, 7, 10);
                        cv.fill(pal::gold, 0.85);
                    }
        // A step is at least 40 + 2 wide, so the loop is certain to end.
        x += bw + rnd.range(2, 12);
    }
}

// Overhangs the canvas by 5 on the left, right and bottom, which leaves the top edge as the one
// visible outline: the horizon.
void ground(Canvas& cv, double y, Rgb c) {
    cv.rect(-5, y, cv.width() + 10, cv.height() - y + 5);
    cv.fillStroke(c, 4);
}

// Drawn around the hem of the dress at (x, y), with the feet 24 below and the hair reaching 106
// above, all times s. At s = 1.6 the figure spans roughly y - 170 to y + 38.
void girl(Canvas& cv, double x, double y, double s) {
    cv.save();
    cv.translate(x, y);
    cv.scale(s, s);
    cv.polygon({{-22, 0}, {0, -70}, {22, 0}});
    cv.fillStroke(pal::pink, 4);
    cv.circle(0, -84, 16);
    cv.fillStroke(pal::skin, 4);
    cv.ellipse(0, -94, 20, 12);
    cv.fillStroke(pal::brown, 4);
    cv.line(-10, 0, -10, 24, pal::ink, 6);
    cv.line(10, 0, 10, 24, pal::ink, 6);
    cv.line(14, -52, 40, -66, pal::skin, 6);  // reaching out
    cv.restore();
}

// Painted from the outside in, so each smaller shape lies on the last. The glow fades to nothing
// at 2.2 r; with r = 30 that is 66, around a body 30 by 25.5.
void vidodaSeed(Canvas& cv, double x, double y, double r) {
    cv.circle(x, y, r * 2.2);
    cv.fillRadial(pal::cyan, 0.7, pal::cyan, 0.0, x, y, r * 2.2);
    cv.ellipse(x, y, r, r * 0.85);
    cv.fillStroke(pal::teal, 4);
    cv.circle(x, y - r * 0.1, r * 0.45);
    cv.fillStroke(pal::white, 3);
    cv.circle(x, y - r * 0.05, r * 0.22);
    cv.fill(pal::red);
}

// A flame is a five-point polygon with two peaks, 1.6 r and 2 r high, and a dip between them.
// Bases are scattered from baseY to 120 above it, so the flames sit among the towers instead of in
// one line.
void fires(Canvas& cv, uint32_t seed, double baseY, int count) {
    Lcg rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(20, cv.width() - 20), y = baseY - rnd.range(0, 120), r = rnd.range(18, 40);
        cv.polygon({{x - r, y}, {x - r * 0.4, y - r * 1.6}, {x, y - r * 0.8}, {x + r * 0.5, y - r * 2}, {x + r, y}});
        cv.fillStroke(i % 2 ? pal::orange : pal::red, 3);
    }
}

// Draws 8 * rows soldiers, eight to a row, with odd rows shifted 30 to the right. For i = 11 that
// is column 3 of row 1: x = 10 + 222 + 30 = 262, y = y0 + 34 * scale, walk picture 4. A row step
// of 34 is less than the picture height of 36, so a later row slightly overlaps the one above it.
void soldiersMarching(Canvas& cv, double y0, double rows, double scale, int id) {
    for (int i = 0; i < 8 * rows; ++i) {
        Entry s{"", FileKind::Png, 28, 36, Art::Soldier, id, 1 + i % 4};
        cv.save();
        cv.translate(10 + (i % 8) * 74 + (i / 8 % 2) * 30, y0 + (i / 8) * 34 * scale);
        cv.scale(scale, scale);
        drawField(s, cv);
        cv.restore();
    }
}

// The outer stroke is 6 wide and centred 3 in, so it covers exactly the outermost 6 units. The
// inner one covers 8 to 10, leaving a 2 unit strip of the picture between them.
void frame(Canvas& cv) {
    cv.rect(3, 3, cv.width() - 6, cv.height() - 6);
    cv.stroke(pal::ink, 6);
    cv.rect(9, 9, cv.width() - 18, cv.height() - 18);
    cv.stroke(pal::steel, 2, 0.8);
}

// Paints back to front, so the order of calls within a case decides what hides what. A k outside 1
// to 4 gets the fifth picture of its set.
void story(Canvas& cv, bool ending, int k) {
    const double w = cv.width(), h = cv.height();
    if (!ending) {
        switch (k) {
            case 1:  // a girl meets a strange little creature at dusk
                sky(cv, pal::navy, pal::orange);
                stars(cv, 1, h * 0.35);
                skyline(cv, h * 0.62, pal::navyLight, 3, true);
                ground(cv, h * 0.62, pal::oliveDark);
                girl(cv, w * 0.38, h * 0.86, 1.6);
                vidodaSeed(cv, w * 0.66, h * 0.72, 30);
                break;
            case 2:  // it evolves and grows overwhelming
                sky(cv, hex(0x2b0f1e), pal::red);
                drawMonsterShape(cv, 7, w * 0.2, h * 0.62, 0.45, 1, 0);
                drawMonsterShape(cv, 3, w * 0.78, h * 0.64, 0.4, 1, 0);
                // The large shape comes after the two at the sides so that it stands before them;
                // the skyline and ground then cover the lower parts of the scene.
                drawMonsterShape(cv, 1, w / 2, h * 0.44, 1.05, 1, 0);
                skyline(cv, h * 0.8, pal::ink, 5, false);
                ground(cv, h * 0.8, pal::ink);
                break;
            case 3:  // cities burn
                sky(cv, hex(0x3b1010), pal::orange);
                skyline(cv, h * 0.7, pal::ink, 7, false);
                fires(cv, 4, h * 0.7, 14);
                ground(cv, h * 0.7, pal::ink);
                for (int i = 0; i < 5; ++i) {
                    cv.circle(60 + i * 120, h * 0.25 + (i % 2) * 50, 60);
                    cv.fill(pal::concreteDark, 0.6);
                }
                break;
            case 4:  // but we fight back
                sky(cv, pal::navy, pal::navyLight);
                stars(cv, 9, h * 0.5);
                // The base ends at h * 0.3 + 333 while the ground begins at + 330, so the ground
                // overlaps its foot and no gap shows.
                drawMotherBaseShape(cv, 2, w / 2 - 200, h * 0.3, 400, 333, 1, 120, false);
                ground(cv, h * 0.3 + 330, pal::olive);
                soldiersMarching(cv, h * 0.3 + 345, 2, 1.8, 0);
                break;
            default:  // the united force of the Earth
                sky(cv, pal::steel, pal::sandLight);
                cv.circle(w / 2, h * 0.32, 150);
                cv.fillStroke(pal::cyan, 6);
                cv.ellipse(w / 2 - 40, h * 0.28, 60, 40);
                cv.fill(pal::green);
                cv.ellipse(w / 2 + 60, h * 0.38, 50, 34);
                cv.fill(pal::green);
                ground(cv, h * 0.6, pal::olive);
                soldiersMarching(cv, h * 0.62, 5, 1.6, 0);
                break;
        }
    } else {
        switch (k) {
            case 1:  // dawn after the long war
                sky(cv, pal::purple, pal::gold);
                cv.circle(w / 2, h * 0.42, 110);
                cv.fill(pal::gold);
                skyline(cv, h * 0.66, pal::navyLight, 11, false);
                ground(cv, h * 0.66, pal::oliveDark);
                break;
            case 2:  // the last form falls; a memorial for the fallen
                sky(cv, pal::navy, pal::purple);
                // Drawn before the monster so that the burst stays behind it.
                drawBurst(cv, w / 2, h * 0.36, 220, pal::gold, pal::orange, 16, 0);
                drawMonsterShape(cv, 10, w / 2, h * 0.4, 0.7, 1, 0);
                ground(cv, h * 0.72, pal::ink);
                for (int i = 0; i < 6; ++i) {
                    const double x = 70 + i * 92;
                    cv.rect(x - 3, h * 0.76, 6, 60);
                    cv.fill(pal::concreteLight);
                    cv.ellipse(x, h * 0.76, 22, 12);
                    cv.fillStroke(pal::greenDark, 3);
                }
                break;
            case 3:  // a new day: the warriors rest
                sky(cv, pal::cyan, pal::ice);
                cv.circle(w * 0.8, h * 0.16, 60);
                cv.fill(pal::gold);
                ground(cv, h * 0.6, pal::green);
                for (int i = 0; i < 4; ++i) drawForwardBaseShape(cv, 1, 40 + i * 140, h * 0.48, 110, 124, false);
                soldiersMarching(cv, h * 0.72, 2, 1.8, 0);
                break;
            case 4:  // a new threat
                sky(cv, pal::black, hex(0x3b1010));
                for (int i = 0; i < 4; ++i) {
                    const double x = w * (0.2 + i * 0.2), y = h * (0.4 + (i % 2) * 0.1);
                    cv.ellipse(x - 14, y, 10, 6);
                    cv.fill(pal::red);
                    cv.ellipse(x + 14, y, 10, 6);
                    cv.fill(pal::red);
                }
                break;
            default:  // it returns, multiplied
                sky(cv, hex(0x1a0c24), pal::red);
                // Three equal shapes at 0.2, 0.5 and 0.8 of the width, then a larger one over the
                // middle.
                for (int i = 0; i < 3; ++i) drawMonsterShape(cv, 7, w * (0.2 + i * 0.3), h * 0.5, 0.5, 1, 0);
                drawMonsterShape(cv, 7, w / 2, h * 0.36, 0.8, 1, 0);
                ground(cv, h * 0.78, pal::ink);
                break;
        }
    }
    frame(cv);
}

void splash(Canvas& cv, const Entry& e) {
    const double w = cv.width(), h = cv.height();
    // The skyline ends 230 below the centre: the loading overlay's label stands 316 below the
    // centre on a phone (281 in the picture on a tablet, which shows it 1.125 times larger), on
    // the ground under the mother base, where its picture (a = 1) carries a plate for it.
    const double groundY = h / 2 + 230;
    sky(cv, pal::navy, pal::navyLight);
    stars(cv, 33, h * 0.45);
    skyline(cv, groundY, pal::ink, 17, true);
    ground(cv, groundY, pal::ink);
    // 250 high from groundY - 250, so its foot rests exactly on the ground line.
    drawMotherBaseShape(cv, 4, w / 2 - 150, groundY - 250, 300, 250, 1, 60, false);
    // The plate spans 250 to 350 below the centre, which takes in both label positions named
    // above, 316 and 281.
    if (e.a == 1) {
        cv.roundRect(20, h / 2 + 250, w - 40, 100, 16);
        cv.fillStroke(pal::navy, 4);
        cv.roundRect(20, h / 2 + 250, w - 40, 100, 16);
        cv.stroke(pal::cyan, 2);
        cv.line(44, h / 2 + 262, 140, h / 2 + 262, pal::cyan, 4);
    }
    const bool ja = e.lang == Lang::Ja;
    cv.text(e.text, ja ? Face::JapaneseBold : Face::Display, ja ? 80 : 92, w / 2, h * 0.28, Align::Centre, pal::gold, 7,
            pal::ink, w - 60);
    cv.text(ja ? "地球防衛軍 出撃せよ" : "DEFENCE FORCE", ja ? Face::JapaneseBold : Face::Display, 36, w / 2, h * 0.36,
            Align::Centre, pal::ice, 3, pal::ink, w - 80);
}

}  // namespace

// For a story picture, a = 1 selects the ending set and b the picture number. False means the art
// belongs to another drawer, and the canvas is left untouched.
bool drawStories(const Entry& e, Canvas& cv) {
    switch (e.art) {
        case Art::StoryPicture: story(cv, e.a == 1, e.b); return true;
        case Art::Splash: splash(cv, e); return true;
        default: return false;
    }
}

}  // namespace tg::content
