// Rough battle screens composed from the generated pictures with the game's placement rules,
// to judge picture sizes before the real screens exist. Written next to the contact sheets.
#include "Canvas.h"
#include "ImageFiles.h"
#include "MockScreens.h"

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

namespace tg::content {
namespace fs = std::filesystem;

namespace {

// One design unit is one pixel here, so field positions can be used directly as picture positions.
constexpr int kW = 640;
constexpr int kH = 1136;  // a 16:9 phone: the whole design width, taller than 960

// Owns the surface, its context and the loaded pictures. The unique_ptr member rules out copying,
// which keeps the raw cairo handles from being destroyed twice.
class Screen {
public:
    // scrollY is added to the height of field pieces, so a negative value moves the view up the
    // field. The black fill shows wherever no picture lands.
    Screen(const std::string& hd, double scrollY) : hd_(hd), scrollY_(scrollY) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
        cr_ = cairo_create(surface_);
        cv_ = std::make_unique<Canvas>(cr_, kW, kH);
        cv_->rect(0, 0, kW, kH);
        cv_->fill(pal::black);
    }
    ~Screen() {
        for (auto& [k, s] : cache_) cairo_surface_destroy(s);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    // Loads a picture on first use and keeps it under its path relative to hd_. The pointer is
    // borrowed: the destructor releases it, so callers must not destroy it. For an unreadable file
    // cairo returns an error surface instead of null; it is cached like the others, and its width
    // and height read as 0.
    cairo_surface_t* picture(const std::string& name) {
        auto it = cache_.find(name);
        if (it != cache_.end()) return it->second;
        cairo_surface_t* s = cairo_image_surface_create_from_png((fs::path(hd_) / name).string().c_str());
        cache_[name] = s;
        return s;
    }
    double width(const std::string& n) { return cairo_image_surface_get_width(picture(n)); }
    double height(const std::string& n) { return cairo_image_surface_get_height(picture(n)); }

    // Draw centred at (x, y) in field coordinates (y up; `field` pieces scroll, the rest is fixed to the screen).
    void put(const std::string& name, double x, double y, bool field = true, double rotation = 0, double sx = 1) {
        cairo_surface_t* s = picture(name);
        const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Turns y-up into cairo's y-down. Without scrolling, a field y of 120 lands on row 1136 -
        // 120 = 1016.
        const double sy = kH - (field ? y + scrollY_ : y);
        cairo_save(cr_);
        cairo_translate(cr_, x, sy);
        cairo_rotate(cr_, rotation * M_PI / 180);
        cairo_scale(cr_, sx, 1);
        // The origin is already at the target point, so offsetting by half the size centres the
        // picture and makes rotation and scaling act about its middle.
        cairo_set_source_surface(cr_, s, -w / 2, -h / 2);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }
    // Label with anchor (ax, 0.5).
    void label(const std::string& text, Face face, double size, double x, double y, double ax, Rgb colour,
               bool field = true) {
        const double sy = kH - (field ? y + scrollY_ : y);
        // Only exactly 0 and 1 select the left and right edges; any other anchor is treated as
        // centred.
        const Align a = ax == 0 ? Align::Left : ax == 1 ? Align::Right : Align::Centre;
        cv_->text(text, face, size, x, sy, a, colour);
    }
    void save(const std::string& path) { writePng(surface_, path); }

private:
    std::string hd_;
    double scrollY_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::unique_ptr<Canvas> cv_;
    std::map<std::string, cairo_surface_t*> cache_;
};

void field(Screen& s) {
    s.put("BG/wall00.png", 320, s.height("BG/wall00.png") / 2);
    const double wall00Top = s.height("BG/wall00.png");
    const double tile = s.height("BG/ground_loop.png");
    // Eleven tiles placed edge to edge, the first resting on the top of wall00.
    for (int i = 0; i <= 10; ++i) s.put("BG/ground_loop.png", 320, wall00Top + tile / 2 + i * tile);
    s.put("BG/wall00.png", 320, wall00Top / 2);
}

// Draws band n from the bottom up: shadow, rail and wall, lamps, bases, then the menu. Each
// vertical position is derived from the one before, so a change to shadowY moves the whole band.
// count is the number of bases, and built chooses between the two menus.
void band(Screen& s, int n, int count, bool built) {
    const double sh = s.height("BG/wall_shadow.png"), sw = s.width("BG/wall_shadow.png");
    // Bands are 250 apart: the shadow's lower edge is at 450 for n = 1 and at 700 for n = 2.
    const double shadowY = (n - 1) * 250 + 450 + sh / 2;
    // The side pieces run 75 past the screen edges, as do the walls below.
    s.put("BG/wall_shadow.png", sw / 2 - 75, shadowY);
    s.put("BG/wall_shadow.png", 640 - sw / 2 + 75, shadowY);
    char wall[32];
    // Splits n into two digits, so 2 gives wall02. The base and outline names further down put a
    // fixed 0 before n and therefore need n from 1 to 9.
    std::snprintf(wall, sizeof wall, "BG/wall%d%d.png", n / 10, n % 10);
    const double wh = s.height(wall), ww = s.width(wall);
    const double wallY = shadowY + sh / 2 + wh / 2;
    s.put("BG/wall_rail.png", 320, shadowY + sh / 2 + s.height("BG/wall_rail.png") / 2);
    s.put(wall, ww / 2 - 75, wallY);
    s.put("BG/wall_right.png", 640 - s.width("BG/wall_right.png") / 2 + 75, wallY);
    // Sets the top of the lamp 12 above the top of the wall. Horizontally the lamps are centred on
    // the inner ends of the two walls.
    const double lampY = wallY + wh / 2 + 12 - s.height("BG/wall_light.png") / 2;
    s.put("BG/wall_light.png", ww - 75, lampY);
    s.put("BG/wall_light.png", 640 - s.width("BG/wall_right.png") + 75, lampY);
    char base[48];
    std::snprintf(base, sizeof base, "ForwardBase/forward_base0%d.png", n);
    const double bh = s.height(base);
    // rows from the back (top) to the front
    for (int row = 2; row >= 0; --row)
        for (int k = row * 5; k < row * 5 + 5; ++k) {
            const double y = wallY + bh / 2 + 120 - (k / 5) * 60 + 30;
            // Each k stands for a pair: base 2k on the left and 2k + 1 on the right, both moving
            // outwards by 50 as k % 5 grows. Left positions run from 230 to 30 and right ones from
            // 408 to 608. Three rows of five pairs hold 30 bases, and a higher count adds none.
            // With 24, k stops at 11, so row 2 has four bases.
            if (2 * k < count) s.put(base, 320 - 90 - (k % 5) * 50, y);
            if (2 * k + 1 < count) s.put(base, 320 - 40 + (k % 5) * 50 + 128, y);
        }
    const std::string bg = built ? "UI/menu_forward_base02.png" : "UI/menu_forward_base01.png";
    // top is the upper edge of the menu picture. The title lines are measured down from it, so
    // they follow a change in the picture's height.
    const double px = s.width(bg) + 100, py = wallY + 125 + 20, top = py + s.height(bg) / 2;
    s.put(bg, px, py);
    char outline[64];
    std::snprintf(outline, sizeof outline, "UI/forward base outline/forward_base0%d.png", n);
    if (!built) {
        s.put(outline, px + s.width(outline) + 233, py);
        s.label("BASIC FORWARD BASE", Face::Display, 26, px - 170, top - 25, 0, pal::ice);
        s.label("A base built next to the frontline", Face::Condensed, 28, px - 170, top - 25 - 40, 0, pal::steel);
        s.put("UI/btn_build_base.png", px + s.width("UI/btn_build_base.png") / 2 - 10, py - 50);
    } else {
        s.label("BASIC FORWARD BASE", Face::Display, 20, px - 162, py + 15, 0, pal::ice);
        s.label("ATTACK POWER: 30", Face::Display, 24, px - 162, top - 25, 0, pal::ice);
        const double addX = px + s.width("UI/btn_add.png") / 2 - 20, addY = py - 30;
        s.put("UI/btn_add.png", addX, addY);
        for (int k = 1; k <= 3; ++k) {
            char icon[64];
            std::snprintf(icon, sizeof icon, "UI/forward base upgrades/0%d_0%d.png", n, k);
            s.put(icon, addX + 176 + 80 * (k - 1), py - 37);
            // Drawn over the icon just placed at the same point, so all three upgrades appear
            // locked.
            s.put("UI/forward base upgrades/upgrade_locked.png", addX + 176 + 80 * (k - 1), py - 37);
        }
        // Anchored at its right end, 15 inside the left edge of the button, so longer numbers grow
        // to the left.
        s.label(std::to_string(count), Face::Display, 40, addX - s.width("UI/btn_add.png") / 2 + 15, addY - 5, 1,
                pal::rust);
    }
    s.put("UI/btn_open_close.png", 600, wallY + 125 + s.height("UI/btn_open_close.png") / 2 - 20);
}

// The base stands 120 above the bottom of the field, and the light shares its centre so that the
// two pictures line up. The cannon frame then rests on the top edge of the base, at h + 120.
void motherBase(Screen& s) {
    const double h = s.height("MotherBase/mother_base01_idle01.png");
    s.put("MotherBase/mother_base01_idle01.png", 320, h / 2 + 120);
    s.put("MotherBase/mother_base01_light.png", 320, h / 2 + 120);
    s.put("UI/cannon_power_frame.png", 320, h + 120 + s.height("UI/cannon_power_frame.png") / 2);
    s.put("UI/cannon_power_bar.png", 335, h + 120 + s.height("UI/cannon_power_frame.png") / 2);
    // standing troops around the base
    for (int i = 0; i < 40; ++i) {
        // Spreads the troops by stepping with remainders instead of random numbers, so they stand
        // in the same places in each run. For i = 1 this gives (137, 253); x stays within 40 to
        // 599 and y within 200 to 499.
        const double x = 40 + (i * 97) % 560, y = 200 + (i * 53) % 300;
        // Leaves out troops that would stand over the lower middle part of the base.
        if (y < h / 2 + 100 && std::abs(x - 320) < 150) continue;
        s.put("Char/0_walk01.png", x, y);
    }
    const std::string bg = "UI/menu_mother_base.png";
    const double bw = s.width(bg), bx = bw + 100, by = 350, right = bx + bw / 2;
    // Puts the picture's upper edge at 350 + 190 = 540 whatever its height.
    s.put(bg, bx, by + 380 / 2 - s.height(bg) / 2);  // its rows centred on the panel's place
    const double cx = bw + 40;
    s.put("UI/mother base outline/base01_idle.png", cx, 425);
    s.put("UI/mother base outline/base02_idle.png", cx + bw / 4 + s.width("UI/mother base outline/base02_idle.png") / 2, 425);
    s.label("MOTHER BASE LV.1", Face::Display, 26, cx - 110, by - 40, 0, pal::ice);
    s.label("ATTACK POWER: 50", Face::Display, 26, cx - 110, by + 380 / 2 - 26, 0, pal::ice);
    const double addW = s.width("UI/btn_add.png");
    const double addX = right - addW - 80, addY = 425 - 222;
    s.put("UI/btn_add.png", addX, addY);
    s.label("/10", Face::Display, 26, addX - addW / 2 + 10, addY - 8, 1, pal::rust);
    // Both parts are right-aligned, this one ending 40 to the left of where the "/10" ends, which
    // leaves room for the smaller text between them.
    s.label("0", Face::Display, 40, addX - addW / 2 - 30, addY - 8, 1, pal::rust);
    s.label("AUTO DEFENSE MISSILES", Face::Display, 20, cx - 110, addY + 22, 0, pal::ice);
    s.label("Automatically counter the attack from", Face::Condensed, 26, cx - 110, addY + 2, 0, pal::steel);
    s.label("the monster.", Face::Condensed, 26, cx - 110, addY - 22, 0, pal::steel);
    s.put("UI/btn_base_lv_up.png", right - s.width("UI/btn_base_lv_up.png"), 425 - 120);
    s.put("UI/btn_open_close.png", 600, 350);
}

// opened is the number of built bands below the monster, and each one lifts it by 250. With opened
// = 1 its centre is at 2 * 250 + 555 = 1055.
void monster(Screen& s, int opened, int type) {
    char name[48];
    std::snprintf(name, sizeof name, "Boss/monster%d%d_idle01.png", type / 10, type % 10);
    char shadow[48];
    std::snprintf(shadow, sizeof shadow, "Boss/monster%d%d_shadow.png", type / 10, type % 10);
    const double y = (opened + 1) * 250 + 555, h = s.height(name);
    s.put(shadow, 320, y);
    s.put(name, 320, y);
    const double fh = s.height("UI/monster_hp_frame.png");
    const double fy = y + h * 0.5 - fh + 80;
    s.put("UI/monster_hp_frame.png", 320, fy);
    // fy - fh / 2 + fh is the frame's upper edge, from which both the bar and the label are
    // measured down.
    s.put("UI/monster_hp_bar.png", 320, fy - fh / 2 + fh - s.height("UI/monster_hp_bar.png") - 1);
    s.label("HP: 3", Face::Display, 20, 320, fy - fh / 2 + fh - 20 - 15, 0.5, pal::ice);
    // Twelve soldiers 22 apart, from x 200 to 442, staggered over three lines by i % 3.
    for (int i = 0; i < 12; ++i) s.put("Char/2_walk02.png", 200 + i * 22, y - h / 2 + 50 - (i % 3) * 12);
    s.put("effects/Fireballs/fireball01_01.png", 250, y - 200);
}

// Everything here passes field = false, so it keeps its place at any scroll. Heights are counted
// down from kH or up from 0. It has to be drawn last to lie over the field.
void chrome(Screen& s) {
    s.put("UI/menu_top.png", 320, kH - s.height("UI/menu_top.png") / 2, false);
    s.label("12,345", Face::Display, 38, 320, kH - 36, 0.5, pal::gold, false);
    s.label("PTS", Face::Display, 38, 400, kH - 36, 0, pal::gold, false);
    s.put("UI/under_powered.png", 80, kH - 78, false);
    s.label("ATTACK POWER: 30", Face::Display, 20, 160, kH - 78, 0, pal::ice, false);
    // Puts the frame's upper edge 106 below the top of the screen. The button column further down
    // hangs from the frame's lower edge.
    const double mfY = kH - 100 - s.height("UI/morale_frame.png") / 2 - 6;
    s.put("UI/morale_frame.png", 16 + s.width("UI/morale_frame.png") / 2, mfY, false);
    s.put("UI/morale_bar.png", 16 + 10 + s.width("UI/morale_bar.png") / 2 + 2, mfY - 12, false);
    s.put("UI/morale_10x.png", 16 + s.width("UI/morale_frame.png") + 30, mfY, false);
    double y = mfY - s.height("UI/morale_frame.png") / 2 - 40;
    for (const char* b : {"UI/btn_screenshot.png", "UI/btn_play_record.png", "UI/btn_sound_on.png", "UI/btn_more_app.png"}) {
        s.put(b, 16 + 40, y, false);
        y -= 80;
    }
    s.put("UI/btn_screenshot_bonus.png", 16 + 80 + 30, mfY - s.height("UI/morale_frame.png") / 2 - 40, false);
    s.put("UI/btn_emergency_focus.png", 320, kH - 100 - 30 - 40, false);
    s.put("UI/monster_hp_frame_mini.png", 320, kH - 100 - 20 - 100, false);
    s.put("UI/monster_hp_bar_mini.png", 320 + 43, kH - 100 - 20 - 100, false);
    s.put("UI/btn_super_hero.png", 60 - 10, 120 + 80, false);
    s.put("UI/btn_super_hero_recharge_frame.png", 50, 200 - 60 - 20, false);
}

}  // namespace

void renderMockScreens(const std::string& hdDir, const std::string& outDir) {
    {
        // The block ends this Screen's life before the next pictures are made, freeing its surface
        // and cache.
        Screen s(hdDir, 0);  // scrolled to the bottom: mother base and the first bands
        field(s);
        // The upper band goes first, so that where the two meet the lower band lies over it. The
        // mother base then covers both.
        band(s, 2, 0, false);
        band(s, 1, 24, true);
        motherBase(s);
        chrome(s);
        s.save((fs::path(outDir) / "mock_battle_bottom.png").string());
    }
    for (int type : {1, 8}) {
        const int opened = 1;
        const double content = (opened + 1) * 250 + 905;
        // For one opened band content is 500 + 905 = 1405, so the scroll is -(1405 - 1041) = -364.
        // That puts height 1405 at 95 below the top of the screen and the monster's centre, 1055,
        // on row 445.
        Screen s(hdDir, -(content - (kH - 95)));  // scrolled to the top: the monster
        field(s);
        band(s, 1, 30, true);
        monster(s, opened, type);
        chrome(s);
        s.save((fs::path(outDir) / ("mock_battle_top_" + std::to_string(type) + ".png")).string());
    }
}

}  // namespace tg::content
