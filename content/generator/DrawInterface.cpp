// Buttons, panels, bars, banners, number strips and the tutorial pictures.
#include "Draw.h"

#include "../manifest/Styles.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tg::content {
namespace {

bool japanese(const Entry& e) { return e.lang == Lang::Ja; }

struct ButtonColours {
    Rgb top, bottom, rim;
};

ButtonColours buttonColours(int style) {
    switch (style) {
        case Primary: return {pal::cyan, pal::teal, pal::ice};
        case Warning: return {pal::red, pal::rust, pal::gold};
        case Gold:
        case GoldArrow: return {pal::gold, pal::orange, pal::cream};
        default: return {pal::navyLight, pal::navy, pal::cyan};
    }
}

// A rounded plate with a lighter top half; pressed buttons are darker and sit 3 units lower.
void plate(Canvas& cv, double x, double y, double w, double h, const ButtonColours& c, bool pressed) {
    const double drop = pressed ? 3 : 0;
    cv.roundRect(x + 2, y + 6, w - 4, h - 8, h * 0.28);
    cv.fill(pal::ink, 0.6);  // base shadow
    cv.roundRect(x + 2, y + 2 + drop, w - 4, h - 10, h * 0.28);
    cv.fillVertical(pressed ? c.bottom : c.top, c.bottom, y, y + h);
    cv.stroke(pal::ink, 3.5);
    cv.roundRect(x + 7, y + 6 + drop, w - 14, (h - 14) * 0.42, h * 0.2);
    cv.fill(pal::white, pressed ? 0.08 : 0.22);
}

// b: rows left clear under the plate, for a button whose position would hang it over a panel's edge.
void button(Canvas& cv, const Entry& e) {
    const bool pressed = e.c == 1;
    const ButtonColours c = buttonColours(e.a);
    const double plateH = cv.height() - e.b;
    plate(cv, 0, 0, cv.width(), plateH, c, pressed);
    const bool gold = e.a == Gold || e.a == GoldArrow;
    const Rgb textColour = gold ? pal::rust : pal::white;
    const double drop = pressed ? 3 : 0;
    double textY = plateH / 2.0 - 2 + drop;
    double size = japanese(e) ? plateH * 0.32 : plateH * 0.4;
    if (e.a == GoldArrow) {
        const double cx = cv.width() / 2.0, top = 10 + drop;
        cv.polygon({{cx, top}, {cx + 18, top + 18}, {cx + 8, top + 18}, {cx + 8, top + 32}, {cx - 8, top + 32},
                    {cx - 8, top + 18}, {cx - 18, top + 18}});
        cv.fillStroke(pal::white, 3);
        textY = plateH - 24 + drop;
        size = japanese(e) ? 22 : 24;
    }
    cv.text(e.text, faceFor(japanese(e), true), size, cv.width() / 2.0, textY, Align::Centre, textColour,
            gold ? 0 : 3, pal::ink, cv.width() - 20);
}

// The open/close plus; the game turns it 45 degrees into a cross.
void closePlus(Canvas& cv, double cx, double cy, double s) {
    cv.roundRect(cx - s * 0.1, cy - s * 0.36, s * 0.2, s * 0.72, 4);
    cv.fillStroke(pal::white, 3);
    cv.roundRect(cx - s * 0.36, cy - s * 0.1, s * 0.72, s * 0.2, 4);
    cv.fillStroke(pal::white, 3);
    cv.rect(cx - s * 0.08, cy - s * 0.08, s * 0.16, s * 0.16);
    cv.fill(pal::white);
}

void icon(Canvas& cv, int kind, double cx, double cy, double s) {
    switch (kind) {
        case IconPlus:
            cv.roundRect(cx - s * 0.12, cy - s * 0.4, s * 0.24, s * 0.8, 4);
            cv.fillStroke(pal::white, 3);
            cv.roundRect(cx - s * 0.4, cy - s * 0.12, s * 0.8, s * 0.24, 4);
            cv.fillStroke(pal::white, 3);
            cv.roundRect(cx - s * 0.1, cy - s * 0.1, s * 0.2, s * 0.2, 2);
            cv.fill(pal::white);
            break;
        case IconCamera:
            cv.roundRect(cx - s * 0.42, cy - s * 0.25, s * 0.84, s * 0.56, 6);
            cv.fillStroke(pal::concreteLight, 3);
            cv.rect(cx - s * 0.15, cy - s * 0.36, s * 0.3, s * 0.12);
            cv.fillStroke(pal::concreteLight, 3);
            cv.circle(cx, cy + s * 0.03, s * 0.18);
            cv.fillStroke(pal::navy, 3);
            break;
        case IconRecord:
            cv.rect(cx - s * 0.32, cy - s * 0.4, s * 0.64, s * 0.8);
            cv.fillStroke(pal::cream, 3);
            for (int i = 0; i < 3; ++i) cv.line(cx - s * 0.2, cy - s * 0.2 + i * s * 0.18, cx + s * 0.2, cy - s * 0.2 + i * s * 0.18, pal::steel, 3);
            cv.star(cx + s * 0.24, cy + s * 0.28, s * 0.17, s * 0.08, 5);
            cv.fillStroke(pal::gold, 2);
            break;
        case IconSoundOn:
        case IconSoundOff:
            cv.polygon({{cx - s * 0.38, cy - s * 0.14}, {cx - s * 0.18, cy - s * 0.14}, {cx + s * 0.05, cy - s * 0.36},
                        {cx + s * 0.05, cy + s * 0.36}, {cx - s * 0.18, cy + s * 0.14}, {cx - s * 0.38, cy + s * 0.14}});
            cv.fillStroke(pal::white, 3);
            if (kind == IconSoundOn) {
                for (int i = 1; i <= 2; ++i) {
                    cairo_new_path(cv.cr());
                    cairo_arc(cv.cr(), cx + s * 0.05, cy, s * 0.17 * i, -0.9, 0.9);
                    cv.stroke(pal::white, 4);
                }
            } else {
                cv.line(cx + s * 0.14, cy - s * 0.16, cx + s * 0.4, cy + s * 0.16, pal::red, 6);
                cv.line(cx + s * 0.14, cy + s * 0.16, cx + s * 0.4, cy - s * 0.16, pal::red, 6);
            }
            break;
        case IconMoreApps:
            for (int i = 0; i < 4; ++i) {
                cv.roundRect(cx - s * 0.36 + (i % 2) * s * 0.4, cy - s * 0.36 + (i / 2) * s * 0.4, s * 0.32, s * 0.32, 5);
                cv.fillStroke(i == 3 ? pal::gold : pal::white, 2.5);
            }
            break;
        case IconArrowRight:
            cv.polygon({{cx - s * 0.25, cy - s * 0.36}, {cx + s * 0.3, cy}, {cx - s * 0.25, cy + s * 0.36}});
            cv.fillStroke(pal::white, 3.5);
            break;
        case IconCross:  // the same plus, drawn turned: the picture is placed upright
            cairo_save(cv.cr());
            cairo_translate(cv.cr(), cx, cy);
            cairo_rotate(cv.cr(), M_PI / 4);
            cairo_translate(cv.cr(), -cx, -cy);
            closePlus(cv, cx, cy, s);
            cairo_restore(cv.cr());
            break;
        default:
            closePlus(cv, cx, cy, s);
            break;
    }
}

// The disc inside an icon button's picture. The add button's disc sits to the right: the quantity
// and missile numbers end 10 to 15 units inside its left edge, and the disc begins 8 further.
// The open/close disc is smaller so the band's third upgrade and the mother base's level-up
// button clear it.
struct Disc {
    double cx, r;
};
Disc iconDisc(int icon, double w) {
    if (icon == IconPlus) return {w - 32, 31};
    if (icon == IconClose || icon == IconCross) return {w / 2, w / 2 - 9};
    return {w / 2, w / 2 - 4};
}

void iconButton(Canvas& cv, const Entry& e) {
    const bool pressed = e.c == 1;
    const double w = cv.width(), h = cv.height();
    const ButtonColours c = buttonColours(e.b);
    const double drop = pressed ? 3 : 0;
    const Disc d = iconDisc(e.a, w);
    cv.circle(d.cx, h / 2 + 3, d.r + 1);
    cv.fill(pal::ink, 0.6);
    cv.circle(d.cx, h / 2 + drop - 1, d.r);
    cv.fillVertical(pressed ? c.bottom : c.top, c.bottom, h / 2 - d.r, h / 2 + d.r);
    cv.stroke(pal::ink, 3.5);
    cairo_new_path(cv.cr());
    cv.circle(d.cx, h / 2 + drop - 1, d.r - 5);
    cv.stroke(c.rim, 2.5, 0.7);
    icon(cv, e.a, d.cx, h / 2 + drop - 1, d.r * 2 * 0.62 * 80 / 72);
}

// The band panels' pictures sit at their own width + 100 and the labels far to their left, so the
// plate holds only what lands on it. Built: the quantity's counter (the number's right edge is 33
// from the picture's left, its middle 110 from the top), a tag that ends where the add button's
// disc begins (41), on the socket the disc sits in.
void bandPanelBuilt(Canvas& cv) {
    const double w = cv.width();
    cv.roundRect(2, 84, w + 30, 52, 20);
    cv.fillStroke(pal::navy, 4, pal::ink, 0.96);
    cv.roundRect(2, 84, w + 30, 52, 20);
    cv.stroke(pal::cyan, 2);
    cv.roundRect(1.5, 89, 39.5, 42, 10);
    cv.fillStroke(pal::cream, 3);
    cv.roundRect(7, 92, 30, 11, 5);
    cv.fill(pal::white, 0.45);
}

// Unbuilt: a mount for the build button, whose left end is 30 from the picture's left edge.
void bandPanelUnbuilt(Canvas& cv) {
    const double w = cv.width();
    cv.roundRect(2, 98, w + 20, 94, 18);
    cv.fillStroke(pal::navy, 4, pal::ink, 0.9);
    cv.roundRect(2, 98, w + 20, 94, 18);
    cv.stroke(pal::cyan, 2);
    for (int i = 0; i < 3; ++i) cv.line(10, 120 + i * 22, 22, 120 + i * 22, pal::cyan, 3, 0.8);
}

// The plate under the unbuilt panel's name and description, dark enough that the field does not
// show through the words. Its lower right corner is cut away for the base's outline picture,
// which stands there (the second line of the description is short).
void bandPanelText(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    const double notchX = w - 62, notchY = h - 50;
    const std::vector<Pt> shape = {{2, 2},           {w - 2, 2},          {w - 2, notchY - 10}, {notchX + 10, notchY},
                                   {notchX, notchY + 10}, {notchX, h - 2}, {2, h - 2}};
    cv.polygon(shape);
    cv.fillStroke(pal::navy, 3, pal::ink, 0.88);
    cv.line(16, 40, w - 40, 40, pal::steel, 2, 0.6);
    cv.line(14, 8, 90, 8, pal::cyan, 3, 0.9);
}

// The mother-base console. Its labels and buttons are placed from its size: the level outlines sit
// 65..165 from the top, the level row at 230, the missile title at 315 with the stock counter's
// right edge 141 from the left, 345 from the top.
// The console's glass: dark enough that soldiers and fire under it do not show through its text,
// light enough that the mother base under its left part still shows.
constexpr double kConsoleGlass = 0.86;

void motherBasePanel(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    // The labels start on the picture's left edge, so that side has no rim: the plate runs out
    // to the edge, where a strip of the same glass with the rim (the wing) goes on. The panel's
    // open/close button stands on the right edge at the middle of the rows (the top 380; the
    // description's strip hangs below them), 10 inside it: the edge bends round it as a socket.
    const double cut = 24, edge = w - 3, rows = 380;
    const double socketX = w - 10, socketY = rows / 2, socketR = 36;
    const double reach = std::acos((edge - socketX) / socketR);
    auto outline = [&] {
        cairo_t* cr = cv.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 3);
        cairo_line_to(cr, edge, 3);
        cairo_arc_negative(cr, socketX, socketY, socketR, -reach, reach);
        cairo_line_to(cr, edge, h - cut);
        cairo_line_to(cr, w - cut, h - 3);
        cairo_line_to(cr, 0, h - 3);
    };
    outline();
    cairo_close_path(cv.cr());
    cv.fillVertical(pal::navyLight, pal::navy, 0, h, kConsoleGlass);
    outline();
    cv.stroke(pal::ink, 6);
    outline();
    cv.stroke(pal::cyan, 2.5);
    cv.line(w - 100, 10, w - 20, 10, pal::cyan, 4);
    // under the attack label
    cv.line(0, 48, w - 14, 48, pal::steel, 2, 0.7);
    // the arrow from the current level's outline to the next one's
    cv.polygon({{170, 103}, {184, 115}, {170, 127}});
    cv.fill(pal::cyan, 0.9);
    // between the level rows and the missile rows
    cv.line(0, 284, w - 14, 284, pal::steel, 2, 0.7);
    // the missile stock counter, dark numbers on a light plate, below the missile title
    cv.roundRect(62, 330, 90, 38, 12);
    cv.fillStroke(pal::cream, 3);
}

// The console's left strip: the same glass, its rim on the left, open on the right where the
// console goes on. The game shows as much of its left part as the labels need (14 on a phone),
// so the corner is cut within that.
void motherBaseWing(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    const double cut = 10;
    const std::vector<Pt> outline = {{w, 3}, {cut, 3}, {3, cut}, {3, h - 3}, {w, h - 3}};
    cv.polygon(outline);
    cv.fillVertical(pal::navyLight, pal::navy, 0, h, kConsoleGlass);
    for (auto [colour, width] : {std::pair{pal::ink, 6.0}, std::pair{pal::cyan, 2.5}}) {
        cairo_new_path(cv.cr());
        cairo_move_to(cv.cr(), outline[0].x, outline[0].y);
        for (size_t i = 1; i < outline.size(); ++i) cairo_line_to(cv.cr(), outline[i].x, outline[i].y);
        cv.stroke(colour, width);
    }
    cv.line(12, 48, w, 48, pal::steel, 2, 0.7);
    cv.line(12, 284, w, 284, pal::steel, 2, 0.7);
}

void panel(Canvas& cv, const Entry& e) {
    if (e.a == PanelBandBuilt) return bandPanelBuilt(cv);
    if (e.a == PanelBand) return bandPanelUnbuilt(cv);
    if (e.a == PanelBandText) return bandPanelText(cv);
    if (e.a == PanelMotherBase) return motherBasePanel(cv);
    if (e.a == PanelMotherBaseWing) return motherBaseWing(cv);
    const double w = cv.width(), h = cv.height();
    const bool warning = e.a == PanelPopupWarning;
    const Rgb rim = warning ? pal::red : (e.a == PanelResultTitle || e.a == PanelRateUs) ? pal::gold : pal::cyan;
    const double cut = std::min(24.0, std::min(w, h) * 0.12);
    const std::vector<Pt> shape = {{cut, 3}, {w - 3, 3}, {w - 3, h - cut}, {w - cut, h - 3}, {3, h - 3}, {3, cut}};
    cv.polygon(shape);
    // Opaque: the battlefield's labels must not read through a window.
    cv.fillVertical(pal::navyLight, pal::navy, 0, h);
    cv.stroke(pal::ink, 6);
    cv.polygon(shape);
    cv.stroke(rim, 2.5);
    // inner corner ticks
    cv.line(cut + 8, 10, cut + 60, 10, rim, 4);
    cv.line(w - 10, h - cut - 8, w - 10, h - cut - 60, rim, 4);
    if (warning) {
        cv.save();
        cv.rect(10, 12, w - 20, 22);
        cairo_clip(cv.cr());
        cv.rect(10, 12, w - 20, 22);
        cv.fill(pal::gold);
        for (double x = 0; x < w; x += 36) {
            cv.polygon({{x, 34}, {x + 18, 12}, {x + 36, 12}, {x + 18, 34}});
            cv.fill(pal::ink);
        }
        cv.restore();
        // A padlock in the lower part, under the lock title (140 below the top) and its message
        // (a box from 155 to 235): the purchase button's place, empty in a locked window.
        const double cx = w / 2, top = 262;
        for (auto [colour, width] : {std::pair{pal::ink, 16.0}, std::pair{pal::concreteLight, 9.0}}) {
            cairo_new_path(cv.cr());
            cairo_move_to(cv.cr(), cx - 24, top + 44);
            cairo_arc(cv.cr(), cx, top + 30, 24, M_PI, 2 * M_PI);
            cairo_line_to(cv.cr(), cx + 24, top + 44);
            cv.stroke(colour, width);
        }
        cv.roundRect(cx - 42, top + 40, 84, 66, 12);
        cv.fillStroke(pal::gold, 4);
        cv.circle(cx, top + 66, 9);
        cv.fill(pal::ink);
        cv.rect(cx - 4, top + 70, 8, 20);
        cv.fill(pal::ink);
    }
    if (e.a == PanelMonsterInfo) {
        // The encyclopedia page: a well for the 240-high monster picture 126..366 below the top
        // edge, and a guide under each of the two number rows (396 and 436).
        cv.roundRect(140, 118, w - 280, 256, 18);
        cv.fillStroke(pal::ink, 2, pal::steel, 0.35);
        for (double y : {416.0, 456.0}) cv.line(30, y, w - 30, y, pal::steel, 1.5, 0.35);
        return;
    }
    switch (e.a) {
        case PanelPopup:
            // The window hangs from 160 below the screen centre: its first text row is 60 below the
            // top edge, the price 260 below it and the purchase button 300..380 below it.
            // The first row's plate and rule end 6 above the second row's capitals (81).
            cv.roundRect(24, 44, w - 130, 30, 8);
            cv.fill(pal::ink, 0.45);
            cv.line(30, 75, w - 112, 75, pal::cyan, 2, 0.8);
            cv.roundRect(110, 242, 260, 36, 12);
            cv.fillStroke(pal::ink, 2, pal::gold, 0.55);
            break;
        case PanelResultMain: {
            // The result screen's six rows start 60 below the top edge, one every 26: the heading
            // stays above them and a guide runs under each row; the share button sits on the bottom.
            cv.text(e.text, faceFor(japanese(e), true), japanese(e) ? 24 : 28, w / 2, 28, Align::Centre, pal::gold, 3,
                    pal::ink, w - 60);
            for (int i = 0; i < 6; ++i) cv.line(24, 60 + 13 + i * 26, w - 24, 60 + 13 + i * 26, pal::steel, 1.5, 0.35);
            break;
        }
        case PanelRecord:
        case PanelMonsterInfo: {
            if (!e.text.empty())
                cv.text(e.text, faceFor(japanese(e), true), japanese(e) ? 30 : 36, w / 2, 48, Align::Centre, pal::gold,
                        3, pal::ink, w - 60);
            // row guides
            const double top = 90;
            for (int i = 0; i < 9; ++i) cv.line(30, top + i * 40 + 34, w - 30, top + i * 40 + 34, pal::steel, 1.5, 0.35);
            // Ten frames for the portraits of the last victories (two rows of five, 100 apart, 104 and
            // 204 below the centre), each with a strip for its date and time: before the first kill
            // the lower half shows where they will hang.
            for (int slot = 0; slot < 10; ++slot) {
                const double cx = w / 2 + 100 * (slot % 5 - 2), cy = h / 2 + 104 + 100 * (slot / 5);
                cv.roundRect(cx - 31, cy - 31, 62, 62, 10);
                cv.fillStroke(pal::ink, 2, pal::steel, 0.5);
                cv.text("?", Face::Display, 34, cx, cy + 2, Align::Centre, pal::steel, 0, pal::ink);
                cv.roundRect(cx - 44, cy + 33, 88, 36, 8);
                cv.fill(pal::ink, 0.3);
            }
            break;
        }
        case PanelResultTitle:
            cv.text(e.text, faceFor(japanese(e), true), japanese(e) ? 36 : 40, w / 2, h / 2, Align::Centre, pal::gold, 4,
                    pal::ink, w - 50);
            break;
        case PanelRateUs: {
            // The rate button hangs 140 below the centre and its badge rises from its right end: the
            // question fills the upper third and the stars stand on the centre line, clear of both.
            cv.text(e.text, faceFor(japanese(e), true), japanese(e) ? 26 : 30, w / 2, h * 0.25, Align::Centre, pal::ice, 3,
                    pal::ink, w - 50);
            const double starsY = h * 0.5;
            cv.roundRect(w / 2 - 160, starsY - 36, 320, 72, 36);
            cv.fill(pal::ink, 0.45);
            for (int i = 0; i < 5; ++i) {
                cv.star(w / 2 - 124 + i * 62, starsY, 27, 11, 5);
                cv.fillStroke(pal::gold, 3);
            }
            break;
        }
        default: break;
    }
}

// Where the damaged band's sign sits in its banner and mask pictures.
struct DamageSign {
    double x, y, w, h;
};
DamageSign damageSign(double pictureWidth) { return {pictureWidth - 330, 4, 320, 40}; }

void banner(Canvas& cv, const Entry& e) {
    const double w = cv.width(), h = cv.height();
    const bool ja = japanese(e);
    switch (e.a) {
        case BannerKillChance: {
            // The banner hangs left-aligned over the monster's bar, and the monster walks up to 60
            // left of the centre, where the morale frame's right end (218) would cover the banner's
            // left part: the words stand right of the middle, chevrons fill the left.
            cv.polygon({{20, 4}, {w - 4, 4}, {w - 20, h - 4}, {4, h - 4}});
            cv.fillStroke(pal::red, 4);
            for (int i = 0; i < 3; ++i) {
                const double x = 30 + i * 26;
                cv.polygon({{x, 16}, {x + 12, 16}, {x + 24, h / 2}, {x + 12, h - 16}, {x, h - 16}, {x + 12, h / 2}});
                cv.fill(pal::ink, 0.55);
            }
            const double textLeft = 128;
            cv.text(e.text, faceFor(ja, true), ja ? 30 : 36, (textLeft + w - 24) / 2, h / 2, Align::Centre, pal::gold, 3,
                    pal::ink, w - 24 - textLeft);
            break;
        }
        case BannerUnderPowered:
            cv.roundRect(3, 3, w - 6, h - 6, 8);
            cv.fillStroke(pal::rust, 3);
            cv.text(e.text, faceFor(ja, true), ja ? 20 : 17, w / 2, h / 2, Align::Centre, pal::gold, 1.5, pal::ink, w - 12);
            break;
        case BannerScreenshotBonus:
            // A badge on the screenshot button's upper right rim, not over its camera.
            cv.roundRect(2, 2, w - 4, h - 4, (h - 4) / 2);
            cv.fillVertical(pal::red, pal::rust, 0, h);
            cv.stroke(pal::ink, 3);
            cv.roundRect(5, 5, w - 10, h - 10, (h - 10) / 2);
            cv.stroke(pal::gold, 1.5);
            cv.text(e.text, faceFor(ja, true), ja ? 12 : 15, w / 2, h / 2 + 1, Align::Centre, pal::white, 2, pal::ink, w - 10);
            break;
        default: {  // damaged band
            // The banner lies under the band's panel, which stays open while damaged: its name and
            // attack labels and its buttons fill the banner's middle. The sign sits along the top
            // edge, above them; the whole picture stays the tap area for the repair.
            // The game writes the sign's words over it, steady while the picture pulses.
            const DamageSign t = damageSign(w);
            cv.roundRect(t.x, t.y, t.w, t.h, 10);
            cv.fillStroke(pal::red, 4, pal::ink, 0.95);
            cv.roundRect(t.x + 6, t.y + 5, t.w - 12, t.h * 0.35, 6);
            cv.fill(pal::white, 0.18);
            break;
        }
    }
}

void bar(Canvas& cv, int kind) {
    const double w = cv.width(), h = cv.height();
    Rgb a = pal::cyan, b = pal::teal;
    if (kind == BarCannonFull) { a = pal::gold; b = pal::orange; }
    if (kind == BarMonster || kind == BarMonsterMini) { a = pal::red; b = pal::rust; }
    if (kind == BarMorale) { a = pal::green; b = pal::greenDark; }
    // The monster's bar is as wide as its frame; the pill sits inside the frame's bar well.
    const double x = kind == BarMonster ? 22 : 0;
    cv.roundRect(x + 1, 1, w - 2 * x - 2, h - 2, h / 2 - 1);
    cv.fillVertical(a, b, 0, h);
    cv.roundRect(x + 4, 2, w - 2 * x - 8, (h - 4) * 0.4, h / 4);
    cv.fill(pal::white, 0.35);
}

void barFrame(Canvas& cv, const Entry& e) {
    const double w = cv.width(), h = cv.height();
    const bool kill = e.a == FrameMonsterKill || e.a == FrameMonsterMiniKill;
    const Rgb rim = kill ? pal::red : pal::cyan;
    cv.roundRect(3, 3, w - 6, h - 6, std::min(16.0, h / 3));
    cv.fillStroke(kill ? hex(0x3b1414) : pal::navy, 4, pal::ink, 1.0);
    cv.roundRect(3, 3, w - 6, h - 6, std::min(16.0, h / 3));
    cv.stroke(rim, 2);
    switch (e.a) {
        case FrameMonster:
        case FrameMonsterKill:
            // bar well at the top (the 18-high bar spans 10..28 from the frame's top edge)
            cv.roundRect(18, 7, w - 36, 24, 11);
            cv.fillStroke(pal::ink, 2, pal::ink, 0.8);
            break;
        case FrameCannon:
            cv.roundRect(44, 11, 212, 28, 14);
            cv.fill(pal::ink, 0.8);
            cv.circle(24, h / 2, 14);
            cv.fillStroke(pal::gold, 3);
            cv.polygon({{20, h / 2 - 9}, {30, h / 2 - 1}, {22, h / 2 + 1}, {28, h / 2 + 9}, {18, h / 2 + 1}, {26, h / 2 - 1}});
            cv.fill(pal::ink);
            break;
        case FrameMonsterMini:  // the 14-high bar is centred on the well
            cv.roundRect(92, h / 2 - 9, 202, 18, 9);
            cv.fill(pal::ink, 0.8);
            cv.text("HP", Face::Display, 18, 46, h / 2 + 1, Align::Centre, pal::red, 2);
            break;
        case FrameMonsterMiniKill:
            cv.text(e.text, faceFor(japanese(e), true), japanese(e) ? 17 : 21, w / 2, h / 2, Align::Centre, pal::gold, 2,
                    pal::ink, w - 20);
            break;
        case FrameMorale:
            cv.text(e.text, faceFor(japanese(e), true), japanese(e) ? 16 : 18, 12, 17, Align::Left, pal::ice, 1.5, pal::ink, 120);
            cv.roundRect(10, 34, 154, 20, 10);
            cv.fill(pal::ink, 0.85);
            break;
        default: break;
    }
}

void topBar(Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    // The whole picture is opaque: the field stops under the bar's full height, so a bar cut
    // away at the sides would leave the window's black showing there. Beside the tab the bar
    // is darker, so the tab still reads as one.
    cv.rect(0, 0, w, h);
    cv.fillVertical(pal::navy, pal::ink, h - 30, h);
    cv.polygon({{0, 0}, {w, 0}, {w, h - 26}, {w * 0.68, h - 26}, {w * 0.62, h - 4}, {w * 0.38, h - 4},
                {w * 0.32, h - 26}, {0, h - 26}});
    cv.fillVertical(pal::navyLight, pal::navy, 0, h);
    cv.stroke(pal::ink, 5);
    cv.line(0, h - 1.5, w, h - 1.5, pal::ink, 3);
    cv.polygon({{0, h - 30}, {w * 0.31, h - 30}, {w * 0.37, h - 8}, {w * 0.63, h - 8}, {w * 0.69, h - 30}, {w, h - 30}});
    cv.stroke(pal::cyan, 2);
    // score well in the middle
    cv.roundRect(w * 0.3, 14, w * 0.4, 46, 12);
    cv.fill(pal::ink, 0.7);
}

void numberStrip(Canvas& cv, const Entry& e) {
    const NumberStripInfo& s = numberStrips()[e.a];
    const Rgb colours[] = {pal::red, pal::green, pal::gold, pal::gold};
    const Rgb c = colours[e.a];
    const double size = s.cellHeight * 0.95;
    const double outline = std::max(1.0, s.cellHeight / 14.0);
    // The game sets the cells side by side at a fixed pitch: digits widened to fill most of their
    // cell read as one number instead of a spaced-out row.
    const double digit = cv.textWidth("0", Face::CondensedBold, size) + 2 * outline;
    const double widen = std::clamp(0.86 * s.cellWidth / digit, 1.0, 1.6);
    for (size_t i = 0; i < s.characters.size(); ++i) {
        std::string ch(1, s.characters[i]);
        // The green strip shows gains: its '/' cell is a plus sign.
        if (ch == "/" && e.a == 1) ch = "+";
        const double x = i * s.cellWidth + s.cellWidth / 2.0;
        cv.save();
        cv.rect(i * s.cellWidth, 0, s.cellWidth, s.cellHeight);
        cairo_clip(cv.cr());
        cv.translate(x, 0);
        cv.scale(widen, 1);
        cv.text(ch, Face::CondensedBold, size, 0, s.cellHeight / 2.0, Align::Centre, c, outline, pal::ink,
                s.cellWidth / widen - outline * 2);
        cv.restore();
    }
}

void moraleMultiplier(Canvas& cv, int value) {
    const double w = cv.width(), h = cv.height();
    const Rgb c = value < 10 ? pal::red : value == 10 ? pal::ice : value < 13 ? pal::green : pal::gold;
    char text[16];
    std::snprintf(text, sizeof text, "x%d.%d", value / 10, value % 10);
    cv.text(text, Face::Display, h * 0.8, w / 2, h / 2 + 2, Align::Centre, c, 3, pal::ink, w - 6);
}

void heroButton(Canvas& cv, bool off) {
    // Disc below, charges badge on top: the label sits 66 above the picture's centre (61 in Japanese).
    const double w = cv.width(), h = cv.height();
    const double cx = w / 2, cy = h / 2 + 12, r = w / 2 - 6;
    cv.circle(cx, cy + 3, r + 1);
    cv.fill(pal::ink, 0.6);
    cv.circle(cx, cy, r);
    cv.fillVertical(off ? pal::concrete : pal::red, off ? pal::concreteDark : pal::rust, cy - r, cy + r);
    cv.stroke(pal::ink, 4);
    cairo_new_path(cv.cr());
    cv.circle(cx, cy, r - 7);
    cv.stroke(off ? pal::concreteLight : pal::gold, 3);
    if (off) cairo_push_group(cv.cr());
    drawHeroFigure(cv, cx, cy + 4, 0.55, PoseAppear2);
    if (off) {
        cairo_pop_group_to_source(cv.cr());
        cairo_paint_with_alpha(cv.cr(), 0.45);
    }
    const double badgeY = h / 2 - 64;
    cv.roundRect(cx - 24, badgeY - 15, 48, 30, 15);
    cv.fillStroke(pal::cream, 3);
}

void tab(Canvas& cv, const Entry& e) {
    const bool on = e.a == 1;
    const double w = cv.width(), h = cv.height();
    cv.polygon({{16, h - 2}, {28, 4}, {w - 28, 4}, {w - 16, h - 2}});
    cv.fillVertical(on ? pal::cyan : pal::navyLight, on ? pal::teal : pal::navy, 0, h);
    cv.stroke(pal::ink, 4);
    cv.text(e.text, faceFor(japanese(e), true), japanese(e) ? 26 : 30, w / 2, h / 2 + 2, Align::Centre,
            on ? pal::white : pal::steel, on ? 3 : 0, pal::ink, w - 60);
}

// The engine clips the stripes to the mask's bounds, so the mask is the whole banner area and the
// stripes picture carries its own shape: hazard tape along the bottom of the band's panel, under
// its buttons (the name and attack labels run along the top). The tape period divides the width so the tiles the game
// scrolls and wraps meet without a seam.
void stripes(Canvas& cv, bool mask) {
    const double w = cv.width(), h = cv.height();
    if (mask) {
        cv.rect(0, 0, w, h);
        cv.fill(pal::white);
        return;
    }
    const double tape = 14;
    const double period = w / std::round(w / 60);
    for (double top : {h - tape}) {
        cv.save();
        cv.rect(0, top, w, tape);
        cairo_clip(cv.cr());
        cv.rect(0, top, w, tape);
        cv.fill(pal::gold);
        for (double x = -period; x < w + period; x += period) {
            cv.polygon({{x, top + tape}, {x + period / 2, top + tape}, {x + period / 2 + tape, top}, {x + tape, top}});
            cv.fill(pal::ink);
        }
        cv.restore();
    }
}

void appIcon(Canvas& cv) {
    const double w = cv.width();
    cv.roundRect(2, 2, w - 4, w - 4, 24);
    cv.fillVertical(pal::navyLight, pal::navy, 0, w);
    cv.stroke(pal::ink, 4);
    drawMotherBaseShape(cv, 2, 14, 50, w - 28, (w - 28) * 250.0 / 300.0 * 0.8, 1, 30, false);
    cv.text("TG", Face::Display, 34, w / 2, 28, Align::Centre, pal::gold, 3);
}

}  // namespace

bool drawInterface(const Entry& e, Canvas& cv) {
    const double w = cv.width(), h = cv.height();
    switch (e.art) {
        case Art::Button: button(cv, e); return true;
        case Art::IconButton: iconButton(cv, e); return true;
        case Art::Panel: panel(cv, e); return true;
        case Art::Banner: banner(cv, e); return true;
        case Art::Bar: bar(cv, e.a); return true;
        case Art::BarFrame: barFrame(cv, e); return true;
        case Art::TopBar: topBar(cv); return true;
        case Art::NumberStrip: numberStrip(cv, e); return true;
        case Art::PtsLabel: cv.text("PTS", Face::Display, 28, w / 2, h / 2 + 1, Align::Centre, pal::gold, 2.5, pal::ink, w - 4); return true;
        case Art::MoraleMultiplier: moraleMultiplier(cv, e.a); return true;
        case Art::Shade: {
            cv.rect(0, 0, w, h);
            if (e.a == 1) cv.fill(pal::white, 1.0);
            // The shade behind windows and cut-ins: dark enough that the field's texts recede.
            else cv.fill(pal::black, e.a == 2 ? 0.7 : 0.8);
            return true;
        }
        case Art::HeroButton: heroButton(cv, e.a == 1); return true;
        case Art::HeroButtonGlow:  // centred on the button's disc, which sits 12 below the picture's centre
            cv.circle(w / 2, h / 2 + 12, w / 2 - 1);
            cv.fillRadial(pal::gold, 0.9, pal::gold, 0.0, w / 2, h / 2 + 12, w / 2 - 1);
            return true;
        case Art::RechargeFrame:
            cv.roundRect(3, 3, w - 6, h - 6, h / 2 - 3);
            cv.fillStroke(pal::cream, 3);
            return true;
        case Art::Tab: tab(cv, e); return true;
        case Art::DamageStripes: stripes(cv, false); return true;
        case Art::DamageMask: stripes(cv, true); return true;
        case Art::AppIcon: appIcon(cv); return true;
        default: return false;
    }
}

}  // namespace tg::content
