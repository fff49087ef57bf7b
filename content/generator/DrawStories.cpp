// Splash and the opening / ending story pictures.
#include "Draw.h"

#include <cmath>

namespace tg::content {
namespace {

void sky(Canvas& cv, Rgb top, Rgb bottom) {
    cv.rect(0, 0, cv.width(), cv.height());
    cv.fillVertical(top, bottom, 0, cv.height());
}

void stars(Canvas& cv, uint32_t seed, double maxY) {
    Lcg rnd(seed);
    for (int i = 0; i < 70; ++i) {
        cv.circle(rnd.range(0, cv.width()), rnd.range(0, maxY), rnd.range(1, 2.5));
        cv.fill(pal::white, rnd.range(0.4, 0.9));
    }
}

void skyline(Canvas& cv, double baseY, Rgb c, uint32_t seed, bool lit) {
    Lcg rnd(seed);
    for (double x = -10; x < cv.width() + 10;) {
        const double bw = rnd.range(40, 90), bh = rnd.range(80, 260);
        cv.rect(x, baseY - bh, bw, bh + 400);
        cv.fillStroke(c, 3);
        if (lit)
            for (double wy = baseY - bh + 14; wy < baseY - 10; wy += 22)
                for (double wx = x + 8; wx < x + bw - 12; wx += 16)
                    if (rnd.unit() < 0.45) {
                        cv.rect(wx, wy, 7, 10);
                        cv.fill(pal::gold, 0.85);
                    }
        x += bw + rnd.range(2, 12);
    }
}

void ground(Canvas& cv, double y, Rgb c) {
    cv.rect(-5, y, cv.width() + 10, cv.height() - y + 5);
    cv.fillStroke(c, 4);
}

void caption(Canvas& cv, const char* text) {
    cv.text(text, Face::Display, 44, cv.width() / 2.0, cv.height() * 0.12, Align::Centre, pal::ice, 4, pal::ink,
            cv.width() - 60);
}

void story(Canvas& cv, bool ending, int k) {
    const double w = cv.width(), h = cv.height();
    if (!ending) {
        switch (k) {
            case 1:  // a peaceful city at dusk
                sky(cv, pal::navy, pal::orange);
                stars(cv, 1, h * 0.3);
                skyline(cv, h * 0.7, pal::navyLight, 3, true);
                ground(cv, h * 0.7, pal::oliveDark);
                break;
            case 2:  // the monster rises
                sky(cv, hex(0x2b0f1e), pal::red);
                drawMonsterShape(cv, 1, w / 2, h * 0.45, 1.3, 1, 0);
                skyline(cv, h * 0.72, pal::ink, 5, false);
                ground(cv, h * 0.72, pal::ink);
                break;
            case 3:  // the defence force answers
                sky(cv, pal::navy, pal::navyLight);
                stars(cv, 9, h * 0.5);
                drawMotherBaseShape(cv, 2, w / 2 - 220, h * 0.42, 440, 367, 1, 120, false);
                ground(cv, h * 0.42 + 360, pal::olive);
                break;
            case 4:  // soldiers march
                sky(cv, pal::steel, pal::sandLight);
                ground(cv, h * 0.55, pal::olive);
                for (int i = 0; i < 40; ++i) {
                    Entry s{"", FileKind::Png, 28, 36, Art::Soldier, 0, 1 + i % 4};
                    cv.save();
                    cv.translate(20 + (i % 8) * 76, h * 0.58 + (i / 8) * 80);
                    cv.scale(2.2, 2.2);
                    drawField(s, cv);
                    cv.restore();
                }
                break;
            default:  // the battle begins
                sky(cv, hex(0x1a0c24), pal::purple);
                drawMonsterShape(cv, 10, w / 2, h * 0.32, 1.1, 1, 0);
                drawBurst(cv, w * 0.25, h * 0.6, 90, pal::gold, pal::orange, 11, 0);
                drawBurst(cv, w * 0.75, h * 0.66, 70, pal::gold, pal::red, 9, 0.5);
                ground(cv, h * 0.75, pal::ink);
                caption(cv, "DEFEND THE EARTH!");
                break;
        }
    } else {
        switch (k) {
            case 1:  // the last monster falls
                sky(cv, pal::navy, pal::purple);
                drawBurst(cv, w / 2, h * 0.45, 260, pal::gold, pal::orange, 16, 0);
                ground(cv, h * 0.75, pal::ink);
                break;
            case 2:  // victory parade
                sky(cv, pal::cyan, pal::ice);
                skyline(cv, h * 0.7, pal::steel, 11, false);
                ground(cv, h * 0.7, pal::olive);
                for (int i = 0; i < 20; ++i) {
                    cv.rect(30 + i * 30, 80 + (i % 3) * 40, 14, 20);
                    cv.fill(i % 2 ? pal::gold : pal::pink);
                }
                caption(cv, "VICTORY!");
                break;
            case 3:  // peace returns
                sky(cv, pal::gold, pal::sandLight);
                skyline(cv, h * 0.72, pal::orange, 13, false);
                ground(cv, h * 0.72, pal::greenDark);
                cv.circle(w / 2, h * 0.62, 110);
                cv.fill(pal::white, 0.6);
                break;
            case 4:  // a new threat
                sky(cv, pal::black, hex(0x3b1010));
                for (int i = 0; i < 3; ++i) {
                    cv.ellipse(w * (0.3 + i * 0.2), h * 0.45, 24, 12);
                    cv.fill(pal::red);
                }
                caption(cv, "...?");
                break;
            default:  // to be continued
                sky(cv, pal::navy, pal::black);
                stars(cv, 21, h);
                caption(cv, "THE BATTLE GOES ON");
                break;
        }
    }
}

void splash(Canvas& cv, const Entry& e) {
    const double w = cv.width(), h = cv.height();
    sky(cv, pal::navy, pal::navyLight);
    stars(cv, 33, h * 0.6);
    skyline(cv, h * 0.78, pal::ink, 17, true);
    ground(cv, h * 0.78, pal::ink);
    drawMotherBaseShape(cv, 4, w / 2 - 150, h * 0.78 - 250, 300, 250, 1, 60, false);
    const bool ja = e.lang == Lang::Ja;
    cv.text(e.text, ja ? Face::JapaneseBold : Face::Display, ja ? 80 : 92, w / 2, h * 0.28, Align::Centre, pal::gold, 7,
            pal::ink, w - 60);
    cv.text(ja ? "地球防衛軍 出撃せよ" : "DEFENCE FORCE", ja ? Face::JapaneseBold : Face::Display, 36, w / 2, h * 0.36,
            Align::Centre, pal::ice, 3, pal::ink, w - 80);
}

}  // namespace

bool drawStories(const Entry& e, Canvas& cv) {
    switch (e.art) {
        case Art::StoryPicture: story(cv, e.a == 1, e.b); return true;
        case Art::Splash: splash(cv, e); return true;
        default: return false;
    }
}

}  // namespace tg::content
