// The super hero: poses, cut-ins, emblem and bursts.
#include "Draw.h"

#include <cmath>

namespace tg::content {
namespace {

// Pose numbers follow the manifest's order.
enum { Appear1, Appear2, Dash1, Dash2, Ready1, Ready2, Ready3, Ready4, Attack1, Attack2, Attack3, Attack4, Attack5,
       // Entries reach drawHeroFigure as plain numbers, from 0 for Appear1 to 18 for Explode2, so
       // inserting or moving a name changes which pose they mean. Attack1 to Attack6 must also
       // stay consecutive, because the code tests them as a range and subtracts Attack1.
       Attack6, AttackDash, ExplodeStart1, ExplodeStart2, Explode1, Explode2 };

// Strokes the limb twice: the ink line is 5 wider, so 2.5 of it remains as an outline at both
// sides.
void limb(Canvas& cv, double x0, double y0, double x1, double y1, Rgb c, double width) {
    cv.line(x0, y0, x1, y1, pal::ink, width + 5);
    cv.line(x0, y0, x1, y1, c, width);
}

}  // namespace

// Sorts the pose into a few flags that set lean, bob, stride and arms, then paints from back to
// front: glow, cape, legs, torso, arms, head. A pose that matches no flag stands with its arms
// down. The canvas state is restored at the end.
void drawHeroFigure(Canvas& cv, double cx, double cy, double scale, int pose) {
    // Figure in a 140 x 180 box, facing right.
    cv.save();
    cv.translate(cx, cy);
    cv.scale(scale, scale);
    // Puts the box's middle, (70, 90), on the cx, cy that was passed in, so scaling grows the
    // figure evenly around that point.
    cv.translate(-70, -90);
    const bool dashing = pose == Dash1 || pose == Dash2 || pose == AttackDash;
    const bool charging = pose == ExplodeStart1 || pose == ExplodeStart2 || pose == Explode1;
    const double lean = dashing ? 0.35 : 0.0;
    // Lowers the upper body by 3 in two of the ready poses while the feet stay put, which reads as
    // breathing when the frames alternate.
    const double bob = (pose == Ready2 || pose == Ready4) ? 3 : 0;
    if (charging || pose == Explode2) {
        cv.circle(70, 90, pose == Explode1 ? 80 : 66);
        cv.fillRadial(pal::gold, 0.9, pal::orange, 0.0, 70, 90, pose == Explode1 ? 80 : 66);
    }
    cv.save();
    // Turns the figure about (70, 170), level with the feet, so a dashing hero tips forward by
    // about 20 degrees without leaving the ground.
    cv.translate(70, 170);
    cv.rotate(lean);
    cv.translate(-70, -170);
    // cape
    cv.polygon({{56, 60 + bob}, {84, 60 + bob}, {100 - (dashing ? 40.0 : 0.0), 150}, {30 - (dashing ? 30.0 : 0.0), 156}});
    cv.fillStroke(pal::red, 4);
    // legs
    const double stride = dashing ? 22 : (pose >= Attack1 && pose <= Attack6) ? 14 : 8;
    limb(cv, 62, 112 + bob, 58 - stride, 166, pal::navyLight, 12);
    limb(cv, 78, 112 + bob, 82 + stride, 166, pal::navyLight, 12);
    cv.ellipse(58 - stride, 168, 10, 6);
    cv.fillStroke(pal::gold, 3);
    cv.ellipse(84 + stride, 168, 10, 6);
    cv.fillStroke(pal::gold, 3);
    // torso
    cv.roundRect(52, 58 + bob, 36, 58, 12);
    cv.fillStroke(pal::cyan, 4);
    cv.star(70, 82 + bob, 11, 5, 5);
    cv.fillStroke(pal::gold, 2);
    cv.rect(52, 106 + bob, 36, 8);
    cv.fillStroke(pal::gold, 3);
    // arms by pose
    const int attack = (pose >= Attack1 && pose <= Attack6) ? pose - Attack1 : -1;
    if (attack >= 0) {
        // The punch sweeps down over the six attacks, as y grows downwards: the angle goes from
        // -0.9 radians, raised, to 0.85, lowered. The fist's centre is 52 out, just past the arm's
        // end at 50. Bob is 0 in these poses, so the arm's end can leave it out.
        const double a = -0.9 + attack * 0.35;
        limb(cv, 84, 68 + bob, 84 + std::cos(a) * 50, 68 + std::sin(a) * 50, pal::cyan, 11);
        cv.circle(84 + std::cos(a) * 52, 68 + std::sin(a) * 52, 10);
        cv.fillStroke(pal::white, 3);
        limb(cv, 56, 68, 40, 96, pal::cyan, 11);
    } else if (pose == Appear2 || charging) {
        limb(cv, 84, 68, 104, 26, pal::cyan, 11);
        limb(cv, 56, 68, 36, 26, pal::cyan, 11);
        cv.circle(104, 22, 10);
        cv.fillStroke(pal::white, 3);
        cv.circle(36, 22, 10);
        cv.fillStroke(pal::white, 3);
    } else if (dashing || pose == Explode2) {
        limb(cv, 84, 68, 130, 64, pal::cyan, 11);
        cv.circle(130, 64, 10);
        cv.fillStroke(pal::white, 3);
        limb(cv, 56, 68, 30, 90, pal::cyan, 11);
    } else {
        limb(cv, 84, 68 + bob, 100, 98 + bob, pal::cyan, 11);
        limb(cv, 56, 68 + bob, 42, 98 + bob, pal::cyan, 11);
    }
    // head with helmet and visor
    cv.circle(70, 40 + bob, 20);
    cv.fillStroke(pal::skin, 4);
    cv.polygon({{48, 38 + bob}, {52, 18 + bob}, {70, 10 + bob}, {90, 18 + bob}, {92, 38 + bob}, {70, 30 + bob}});
    cv.fillStroke(pal::cyan, 4);
    cv.polygon({{62, 14 + bob}, {70, -2 + bob}, {78, 14 + bob}});
    cv.fillStroke(pal::gold, 3);
    cv.roundRect(60, 36 + bob, 30, 9, 4);
    cv.fillStroke(pal::ink, 2);
    // Ends the lean but keeps the position and scale, so the speed lines below stay level behind
    // the tilted body.
    cv.restore();
    if (dashing) {
        for (int i = 0; i < 4; ++i) cv.line(2, 60 + i * 24, 30 + i * 4, 60 + i * 24, pal::white, 4, 0.8);
    }
    cv.restore();
}

namespace {

void cutin(Canvas& cv, int frame) {
    const double w = cv.width(), h = cv.height();
    // The band opens over three frames: a third, two thirds, then full. At full height its left
    // end spans 0.05h to 0.85h and its right end 0.15h to 0.95h.
    const double open = std::min(1.0, frame / 3.0);
    cv.polygon({{0, h * (0.5 - 0.45 * open)}, {w, h * (0.5 - 0.35 * open)}, {w, h * (0.5 + 0.45 * open)},
                {0, h * (0.5 + 0.35 * open)}});
    cv.fillStroke(pal::navy, 5);
    // Seeding with the frame gives the streaks new places in every frame, so they seem to rush
    // past.
    Lcg rnd(frame);
    for (int i = 0; i < 24; ++i) {
        const double y = rnd.range(20, h - 20);
        cv.line(rnd.range(0, w / 2), y, rnd.range(w / 2, w), y, pal::cyan, 3, 0.35 * open);
    }
    // Moves right by 0.12w per frame: 0.44w at frame 2, 0.56w at 3 and 0.68w at 4, where the dash
    // gives way to the raised arms.
    if (frame >= 2) drawHeroFigure(cv, w * (0.2 + 0.12 * frame), h / 2, 1.7, frame >= 4 ? Appear2 : Dash1);
    if (frame >= 3) cv.text("SUPER HERO", Face::Display, 64, w * 0.68, h * 0.82, Align::Centre, pal::gold, 5);
}

// Stacks star, disc, figure and name, in that order. All positions come from the width, so the
// picture is expected to be square.
void emblem(Canvas& cv) {
    const double c = cv.width() / 2.0;
    cv.star(c, c, c - 6, c * 0.72, 12, 0);
    cv.fillStroke(pal::gold, 8);
    cv.circle(c, c, c * 0.66);
    cv.fillStroke(pal::red, 8);
    drawHeroFigure(cv, c, c + 10, 2.2, Appear2);
    cv.text("SUPER HERO", Face::Display, 62, c, c + c * 0.55, Align::Centre, pal::white, 6);
}

void hitFrame(Canvas& cv, const Entry& e) {
    const double w = cv.width(), h = cv.height();
    cv.polygon({{20, 30}, {w - 4, 10}, {w - 20, h - 30}, {4, h - 10}});
    cv.fillStroke(pal::navy, 5, pal::ink, 1.0);
    cv.polygon({{20, 30}, {w - 4, 10}, {w - 20, h - 30}, {4, h - 10}});
    cv.stroke(pal::gold, 3);
    cv.text(e.text, Face::Display, 44, w - 28, h / 2 + 30, Align::Right, pal::gold, 4);
}

}  // namespace

// Chooses the drawing by art kind, with e.a as pose, frame or burst step. Returns false for other
// kinds and draws nothing.
bool drawHero(const Entry& e, Canvas& cv) {
    switch (e.art) {
        case Art::Hero: drawHeroFigure(cv, cv.width() / 2.0, cv.height() / 2.0, 1.0, e.a); return true;
        case Art::HeroCutin: cutin(cv, e.a); return true;
        case Art::HeroEmblem: emblem(cv); return true;
        case Art::HeroBurst: {
            const double c = cv.width() / 2.0;
            static const Rgb cores[] = {pal::white, pal::ice, pal::gold, pal::gold};
            static const Rgb rims[] = {pal::cyan, pal::gold, pal::orange, pal::red};
            // Indexes both colour tables without a check, so e.a must be 0 to 3. The count
            // argument goes 8, 10, 12 and then jumps to 16 for the last step, and the angle
            // advances by 0.4 per step.
            drawBurst(cv, c, c, c - 4, cores[e.a], rims[e.a], e.a == 3 ? 16 : 8 + e.a * 2, e.a * 0.4);
            return true;
        }
        case Art::TapToAttack:
            cv.roundRect(6, 8, cv.width() - 12, cv.height() - 16, 30);
            cv.fillStroke(pal::gold, 5);
            cv.text(e.text, Face::Display, 50, cv.width() / 2.0, cv.height() / 2.0 + 3, Align::Centre, pal::red, 4);
            return true;
        case Art::HitCountFrame: hitFrame(cv, e); return true;
        default: return false;
    }
}

}  // namespace tg::content
