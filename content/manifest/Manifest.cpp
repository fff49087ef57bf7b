#include "Manifest.h"

#include "MonsterTypes.h"
#include "Styles.h"

#include <cstdio>
#include <map>

namespace tg::content {
namespace {

std::string twoDigits(int n) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d%d", n / 10, n % 10);
    return buf;
}

class Builder {
public:
    std::vector<Entry> entries;
    std::vector<std::string> languageNames;

    void png(std::string path, int w, int h, Art art, int a = 0, int b = 0, int c = 0,
             std::string text = {}) {
        entries.push_back({std::move(path), FileKind::Png, w, h, art, a, b, c, std::move(text), Lang::None});
    }
    // A picture with text in two languages: name + ".png" (English) and name + "_jp.png" (Japanese).
    void langPng(const std::string& name, int w, int h, Art art, int a, int b, int c,
                 std::string en, std::string ja) {
        entries.push_back({name + ".png", FileKind::Png, w, h, art, a, b, c, std::move(en), Lang::En});
        entries.push_back({name + "_jp.png", FileKind::Png, w, h, art, a, b, c, std::move(ja), Lang::Ja});
        languageNames.push_back(name);
    }
    // A language button with its pressed twin (c = 1 marks pressed).
    // clearBelow: transparent rows under the plate.
    void langButton(const std::string& name, int w, int h, int style, const std::string& en,
                    const std::string& ja, bool withPressed = true, int clearBelow = 0) {
        langPng(name, w, h, Art::Button, style, clearBelow, 0, en, ja);
        if (withPressed) langPng(name + "_press", w, h, Art::Button, style, clearBelow, 1, en, ja);
    }
    void iconButton(const std::string& name, int w, int h, int icon, int style, bool withPressed = true) {
        png(name + ".png", w, h, Art::IconButton, icon, style, 0);
        if (withPressed) png(name + "_press.png", w, h, Art::IconButton, icon, style, 1);
    }
    void jpeg(std::string path, int w, int h, Art art, int a = 0, int b = 0, std::string text = {},
              Lang lang = Lang::None) {
        entries.push_back({std::move(path), FileKind::Jpeg, w, h, art, a, b, 0, std::move(text), lang});
    }
    void sound(std::string path, Art art, int id, int lengthMs) {
        entries.push_back({std::move(path), FileKind::Mp3, lengthMs, 0, art, id, 0, 0, {}, Lang::None});
    }
    void font(std::string path, std::string source) {
        entries.push_back({std::move(path), FileKind::Font, 0, 0, Art::FontCopy, 0, 0, 0, std::move(source),
                           Lang::None});
    }
    void licence(std::string path, std::string source) {
        entries.push_back({std::move(path), FileKind::Text, 0, 0, Art::LicenceCopy, 0, 0, 0, std::move(source),
                           Lang::None});
    }
    void table(std::string path, Lang lang) {
        entries.push_back({std::move(path), FileKind::Text, 0, 0, Art::LanguageTable, 0, 0, 0, {}, lang});
    }
};

void addBackground(Builder& m) {
    m.png("BG/ground_loop.png", 800, 330, Art::Ground);
    m.png("BG/wall00.png", 800, 130, Art::FrontWall);
    for (int n = 1; n <= 10; ++n) m.png("BG/wall" + twoDigits(n) + ".png", 400, 80, Art::Wall, n);
    m.png("BG/wall_right.png", 400, 80, Art::WallRight);
    m.png("BG/wall_shadow.png", 400, 20, Art::WallShadow);
    m.png("BG/wall_rail.png", 700, 22, Art::WallRail);
    m.png("BG/wall_light.png", 36, 36, Art::WallLight);
}

void addForwardBases(Builder& m) {
    for (int n = 1; n <= 9; ++n) {
        const std::string nn = twoDigits(n);
        m.png("ForwardBase/forward_base" + nn + ".png", 64, 72, Art::ForwardBase, n);
        m.png("UI/forward base outline/forward_base" + nn + ".png", 80, 80, Art::ForwardBaseOutline, n);
        for (int k = 1; k <= 3; ++k)
            m.png("UI/forward base upgrades/" + nn + "_0" + std::to_string(k) + ".png", 80, 80,
                  Art::UpgradeIcon, n, k);
    }
    m.png("UI/forward base upgrades/upgrade_bought.png", 80, 80, Art::UpgradeBought);
    m.png("UI/forward base upgrades/upgrade_locked.png", 80, 80, Art::UpgradeLocked);
}

void addMonsters(Builder& m) {
    for (const MonsterType& t : monsterTypes()) {
        const std::string base = "Boss/monster" + twoDigits(t.type);
        // Pose c: 0 idle, 1 walk.
        for (int f = 1; f <= t.idleFrames; ++f)
            m.png(base + "_idle0" + std::to_string(f) + ".png", kMonsterWidth, kMonsterHeight, Art::Monster, t.type, f, 0);
        for (int f = 1; f <= t.walkFrames; ++f)
            m.png(base + "_walk0" + std::to_string(f) + ".png", kMonsterWidth, kMonsterHeight, Art::Monster, t.type, f, 1);
        m.png(base + "_shadow.png", kMonsterWidth, kMonsterHeight, Art::MonsterShadow, t.type, 0);
        for (int f = 1; f <= t.shadowFrames; ++f)
            m.png(base + "_shadow0" + std::to_string(f) + ".png", kMonsterWidth, kMonsterHeight, Art::MonsterShadow,
                  t.type, f);
        const std::string fb = "effects/Fireballs/fireball" + twoDigits(t.type);
        for (int f = 1; f <= t.fireballFrames; ++f)
            m.png(fb + "_0" + std::to_string(f) + ".png", 96, 96, Art::Fireball, t.type, f);
        if (t.fireballShadow) m.png(fb + "_shadow.png", 80, 32, Art::FireballShadow, t.type);
        m.png("UI/Monster portrait/monster_portrait" + twoDigits(t.type) + ".png", 96, 96, Art::MonsterPortrait,
              t.type);
    }
}

void addMotherBase(Builder& m) {
    for (int level = 1; level <= 4; ++level) {
        const MotherBaseLevel& l = motherBaseLevels()[level - 1];
        const std::string base = "MotherBase/mother_base0" + std::to_string(level);
        m.png(base + "_idle01.png", l.width, l.height, Art::MotherBase, level, 0);
        m.png(base + "_light.png", l.width, l.height, Art::MotherBaseLight, level);
        for (int f = 1; f <= l.openFrames; ++f)
            m.png(base + "_open" + twoDigits(f) + ".png", l.width, l.height + 2 * l.openLift, Art::MotherBase, level, f);
        // 100 wide: the next level's outline ends before the panel's open/close button.
        m.png("UI/mother base outline/base0" + std::to_string(level) + "_idle.png", 100, 100, Art::MotherBaseOutline,
              level);
    }
    m.png("MotherBase/mother_base_detect.png", 360, 300, Art::MotherBaseDetect);
}

void addSoldiers(Builder& m) {
    for (int id : {0, 2, 3, 4, 5, 6, 7, 8, 9}) {
        for (int f = 1; f <= 4; ++f)
            m.png("Char/" + std::to_string(id) + "_walk0" + std::to_string(f) + ".png", 28, 36, Art::Soldier, id, f);
        m.png("Char/" + std::to_string(id) + "_fly_away.png", 28, 36, Art::SoldierFlyAway, id);
    }
    for (int f = 1; f <= 3; ++f)
        m.png("effects/soldier_explode0" + std::to_string(f) + ".png", 48, 48, Art::SoldierExplode, f);
}

void addEffects(Builder& m) {
    for (int kind = 1; kind <= 2; ++kind)
        for (int f = 1; f <= 3; ++f)
            m.png("effects/Fireballs/fire" + std::to_string(kind) + "_0" + std::to_string(f) + ".png", 56, 80,
                  Art::Fire, kind, f);
    for (int f = 1; f <= 2; ++f) m.png("effects/Fireballs/rocket0" + std::to_string(f) + ".png", 28, 84, Art::Rocket, f);
    const std::string ce = "effects/Cannoneffects/";
    for (int f = 1; f <= 2; ++f) {
        m.png(ce + "explosion0" + std::to_string(f) + ".png", 240, 240, Art::Explosion, f);
        m.png(ce + "bullet0" + std::to_string(f) + ".png", 40, 90, Art::Bullet, f);
    }
    m.png(ce + "fire_side_flame.png", 120, 90, Art::SideFlame);
    m.png(ce + "fire_smoke.png", 180, 140, Art::FireSmoke);
    for (int set = 1; set <= 2; ++set) {
        const std::string b = ce + "beam" + std::to_string(set) + "_";
        for (int f = 1; f <= 2; ++f) {
            const std::string ff = "0" + std::to_string(f) + ".png";
            m.png(b + "start" + ff, 140, 120, Art::BeamStart, set, f);
            m.png(b + "mid" + ff, 140, 175, Art::BeamMid, set, f);
            m.png(b + "end" + ff, 140, 150, Art::BeamEnd, set, f);
        }
        m.png(b + "hit.png", 320, 320, Art::BeamHit, set);
    }
    for (int f = 1; f <= 3; ++f) {
        m.png("effects/lock_on0" + std::to_string(f) + ".png", 130, 130, Art::LockOn, f);
        m.png("effects/smoke0" + std::to_string(f) + ".png", 64, 64, Art::Smoke, f);
    }
    for (int f = 1; f <= 2; ++f) m.png("effects/regen0" + std::to_string(f) + ".png", 480, 480, Art::Regen, f);
    m.png("effects/pts_effect.png", 36, 36, Art::PointsSpark);
    m.png("effects/pts_get_screen_glow.png", 720, 140, Art::PointsGlow);
    m.png("effects/warning_screen_bar.png", 150, 195, Art::WarningBar);
    // Full-screen pieces cover the tallest phones (19.5:9 shows 640 x 1387 design units).
    m.png("effects/warning_screen_glow.png", 80, 1400, Art::WarningGlow);

    const std::string cut = "effects/cannon_cut_in/";
    for (int f = 1; f <= 19; ++f)
        m.png(cut + "Key_zip_in_animation/cannon_cutin_keys00" + twoDigits(f) + ".png", 768, 400, Art::CutinKey, f);
    // a: 0 lock, 1 ready; b: 0 main, 1 title
    m.png(cut + "lock_main.png", 768, 260, Art::CutinBanner, 0, 0, 0, "LOCK ON");
    m.png(cut + "lock_title.png", 768, 110, Art::CutinBanner, 0, 1, 0, "MEGA CANNON");
    m.png(cut + "ready_main.png", 768, 260, Art::CutinBanner, 1, 0, 0, "FIRE!");
    m.png(cut + "ready_title.png", 768, 110, Art::CutinBanner, 1, 1, 0, "READY");
}

void addHero(Builder& m) {
    const std::string sh = "Super Hero/";
    const int w = 140, h = 180;
    m.png(sh + "SH_appear01.png", w, h, Art::Hero, PoseAppear1);
    m.png(sh + "SH_appear02.png", w, h, Art::Hero, PoseAppear2);
    m.png(sh + "SH_dash01.png", w, h, Art::Hero, PoseDash1);
    m.png(sh + "SH_dash02.png", w, h, Art::Hero, PoseDash2);
    for (int f = 1; f <= 4; ++f) m.png(sh + "SH_ready0" + std::to_string(f) + ".png", w, h, Art::Hero, PoseReady1 + f - 1);
    for (int f = 1; f <= 6; ++f)
        m.png(sh + "SH_attack0" + std::to_string(f) + ".png", w, h, Art::Hero, PoseAttack1 + f - 1);
    m.png(sh + "SH_attack_dash.png", w, h, Art::Hero, PoseAttackDash);
    m.png(sh + "SH_explode_start01.png", w, h, Art::Hero, PoseExplodeStart1);
    m.png(sh + "SH_explode_start02.png", w, h, Art::Hero, PoseExplodeStart2);
    m.png(sh + "SH_explode01.png", w, h, Art::Hero, PoseExplode1);
    m.png(sh + "SH_explode02.png", w, h, Art::Hero, PoseExplode2);
    for (int f = 1; f <= 4; ++f) m.png(sh + "SH_cutin0" + std::to_string(f) + ".png", 640, 360, Art::HeroCutin, f);
    m.png(sh + "SH_cutin05.png", 600, 600, Art::HeroEmblem);
    // HeroBurst a: 0/1 hit effects, 2 wind-up, 3 final hit
    m.png(sh + "SH_hit_effect01.png", 220, 220, Art::HeroBurst, 0);
    m.png(sh + "SH_hit_effect02.png", 220, 220, Art::HeroBurst, 1);
    m.png(sh + "SH_explode_start_effect.png", 240, 240, Art::HeroBurst, 2);
    m.png(sh + "SH_explode_hit_effect.png", 500, 500, Art::HeroBurst, 3);
    m.png(sh + "tap_to_attack.png", 220, 80, Art::TapToAttack, 0, 0, 0, "TAP!");
    m.png("UI/SH_hit_count_frame.png", 320, 200, Art::HitCountFrame, 0, 0, 0, "HITS");
}

void addInterface(Builder& m) {
    const std::string ui = "UI/";
    // Battle screen chrome.
    m.png(ui + "menu_top.png", 720, 100, Art::TopBar);
    m.langPng(ui + "morale_frame", 210, 64, Art::BarFrame, FrameMorale, 0, 0, "MORALE", "士気");
    m.png(ui + "morale_bar.png", 150, 16, Art::Bar, BarMorale);
    for (int v = 5; v <= 15; ++v)
        m.png(ui + "morale_" + twoDigits(v) + "x.png", 72, 36, Art::MoraleMultiplier, v);
    m.langPng(ui + "under_powered", 124, 40, Art::Banner, BannerUnderPowered, 0, 0, "UNDER POWERED", "戦力不足");
    // Its bottom-left corner stands 14 right of and 10 above the screenshot button's centre.
    m.langPng(ui + "btn_screenshot_bonus", 52, 26, Art::Banner, BannerScreenshotBonus, 0, 0, "BONUS!", "ボーナス");
    // Beside the morale frame, level with its top: 30 high ends it above the emergency focus
    // button, which hangs 30 below the top bar.
    m.png(ui + "monster_hp_frame_mini.png", 300, 30, Art::BarFrame, FrameMonsterMini);
    m.langPng(ui + "monster_kill_chance_frame_mini", 300, 30, Art::BarFrame, FrameMonsterMiniKill, 0, 0,
              "KILL CHANCE!", "撃破チャンス!");
    m.png(ui + "monster_hp_bar_mini.png", 200, 14, Art::Bar, BarMonsterMini);
    m.png(ui + "tap_finger.png", 100, 120, Art::TapFinger);
    m.png(ui + "bg_blackout.png", 800, 1400, Art::Shade, 0);
    m.png(ui + "bg_white_out.png", 800, 1400, Art::Shade, 1);

    // Camera and utility buttons.
    m.langPng(ui + "btn_emergency_focus", 240, 80, Art::Button, Warning, 0, 0, "EMERGENCY FOCUS", "緊急フォーカス");
    // Compact: they float over the scrolling field, centred, where the bands' labels (from 124
    // on the left) and buttons pass under them. 64 high puts TO BASE (centred 142 up) above the
    // lowest band's labels at the field's top.
    m.langButton(ui + "btn_back_to_bottom", 164, 64, Secondary, "TO BASE", "基地へ");
    // TO MONSTER hangs from its top edge: 48 high, its bottom clears a tablet's first band's add
    // button and upgrade icons at the home view (at 64 it covered their corners).
    m.langButton(ui + "btn_back_to_top", 164, 48, Secondary, "TO MONSTER", "モンスターへ");
    m.iconButton(ui + "btn_screenshot", 80, 80, IconCamera, Secondary);
    m.iconButton(ui + "btn_play_record", 80, 80, IconRecord, Secondary);
    m.iconButton(ui + "btn_sound_on", 80, 80, IconSoundOn, Secondary);
    m.iconButton(ui + "btn_sound_off", 80, 80, IconSoundOff, Secondary);
    m.iconButton(ui + "btn_more_app", 80, 80, IconMoreApps, Secondary);
    // Taller than wide: the charges label sits 66 above the button's centre, on the badge at the top.
    m.png(ui + "btn_super_hero.png", 120, 160, Art::HeroButton, 0);
    m.png(ui + "btn_super_hero_off.png", 120, 160, Art::HeroButton, 1);
    m.png(ui + "btn_super_hero_glow.png", 150, 190, Art::HeroButtonGlow);
    m.png(ui + "btn_super_hero_recharge_frame.png", 110, 40, Art::RechargeFrame);

    // Forward-base band panels.
    // The band panel's labels and buttons sit at offsets from this picture's centre, which is its own
    // width + 100. Built: 76 wide puts the name 14 from the left edge and the third upgrade clear of
    // the open/close button; 150 high puts the attack label one row above the name. The quantity's
    // counter and the add button's socket are all the plate there is room for.
    // Unbuilt: 80 wide puts the name 10 from the edge and the outline clear of the open/close button;
    // 190 high lifts the name so the two description lines end above the build button.
    m.png(ui + "menu_forward_base01.png", 80, 190, Art::Panel, PanelBand);
    m.png(ui + "menu_forward_base02.png", 76, 150, Art::Panel, PanelBandBuilt);
    // Behind the unbuilt panel's name and description, which stand left of the 80-wide tab on the
    // bare field: 400 wide covers the description's 380 box, 116 high the name and two lines.
    m.png(ui + "menu_forward_base01_text.png", 400, 116, Art::Panel, PanelBandText);
    m.langButton(ui + "btn_build_base", 180, 80, Primary, "BUILD", "建設");
    // 86 wide: the counters left of it end 15 inside its left edge, 8 before its disc. 68 high
    // holds the disc and ends under the band's name, 35 above the button's centre.
    m.iconButton(ui + "btn_add", 86, 68, IconPlus, Primary);
    m.iconButton(ui + "btn_open_close", 80, 80, IconClose, Secondary, false);
    m.png(ui + "btn_open_close_warning.png", 80, 80, Art::IconButton, IconCloseWarning, Warning, 0);
    m.png(ui + "btn_open_close_warning_press.png", 80, 80, Art::IconButton, IconCloseWarning, Warning, 1);
    // Centred on the band's panel row: 220 high lifts its sign above the panel's labels, onto the
    // foot of the wall above; the whole picture is the tap area for the repair.
    m.langPng(ui + "menu_forward_base_damaged", 560, 220, Art::Banner, BannerDamaged, 0, 0,
              "DAMAGED! TAP TO REPAIR", "被害発生! タップで修理");
    m.png(ui + "menu_forward_base_damaged_backlines.png", 461, 120, Art::DamageStripes);
    m.png(ui + "menu_forward_base_damaged_mask.png", 560, 120, Art::DamageMask);

    // Mother-base panel and cannon gauge.
    // 340 wide: the labels start on the plate's left edge and the level-up button ends where the
    // open/close button begins. Its top 380 hold the rows, centred on the panel's place, the
    // attack label above the outlines; the 64 below them hold the missile description's two lines
    // across the plate's width (beside the add button it was five crammed lines).
    m.png(ui + "menu_mother_base.png", 340, 444, Art::Panel, PanelMotherBase);
    // On a tablet the console moves 80 right but its labels only 30: this strip of the same glass
    // lies under their first 50 units, left of the console.
    m.png(ui + "menu_mother_base_wing.png", 60, 444, Art::Panel, PanelMotherBaseWing);
    // Shares its row with the level label, so it is narrow: an arrow over a short caption.
    m.langButton(ui + "btn_base_lv_up", 80, 80, GoldArrow, "LV UP", "強化");
    m.png(ui + "cannon_power_frame.png", 260, 50, Art::BarFrame, FrameCannon);
    m.png(ui + "cannon_power_bar.png", 200, 24, Art::Bar, BarCannon);
    m.png(ui + "cannon_power_bar_full.png", 200, 24, Art::Bar, BarCannonFull);

    // Monster hit points.
    // The bar hangs 1 below the frame's top and the HP text 15 plus its height below it: an 18-high
    // bar keeps the text clear of it, and 64 high ends the frame just under the text. The texts are
    // centred on half the bar's width, so the bar picture is as wide as the frame (its pill drawn
    // inside transparent ends) to centre them in the frame; 410 holds the Japanese hint line.
    m.png(ui + "monster_hp_frame.png", 410, 64, Art::BarFrame, FrameMonster);
    m.png(ui + "monster_hp_frame_2.png", 410, 64, Art::BarFrame, FrameMonsterKill);
    m.png(ui + "monster_hp_bar.png", 410, 18, Art::Bar, BarMonster);
    // Left-aligned with the HP frame above it, so as wide as the frame.
    m.langPng(ui + "kill_change", 410, 70, Art::Banner, BannerKillChance, 0, 0, "KILL CHANCE!", "撃破チャンス!");

    // Build / upgrade dialog.
    // The window hangs 160 below the screen centre while its text rows start 20 below half its height
    // above the centre: 400 high puts the first row under the top edge and the price above the button.
    m.png(ui + "menu_popup_window_L.png", 480, 400, Art::Panel, PanelPopup);
    m.png(ui + "menu_popup_window_warning_L.png", 480, 400, Art::Panel, PanelPopupWarning);
    // The welcome-back panel: the pop-up's glass cut to its title, five lines and the hint (in
    // the pop-up's 400 the lower third stood empty). It hangs from the pop-up's top edge.
    m.png(ui + "menu_welcome_back.png", 480, 300, Art::Panel, PanelPopup);
    m.langButton(ui + "btn_purchase", 220, 80, Gold, "PURCHASE", "購入する");

    // Record dialog.
    m.langPng(ui + "menu_play_record", 560, 760, Art::Panel, PanelRecord, 0, 0, "PLAY RECORD", "戦績");
    m.png(ui + "menu_monster_info.png", 560, 760, Art::Panel, PanelMonsterInfo);
    m.png(ui + "menu_monster_info_no_record.png", 300, 300, Art::MonsterUnknown);
    m.langPng(ui + "btn_tab_record_on", 200, 80, Art::Tab, 1, 0, 0, "RECORD", "戦績");
    m.langPng(ui + "btn_tab_record_off", 200, 80, Art::Tab, 0, 0, 0, "RECORD", "戦績");
    m.langPng(ui + "btn_tab_monster_on", 200, 80, Art::Tab, 1, 0, 0, "MONSTERS", "モンスター");
    m.langPng(ui + "btn_tab_monster_off", 200, 80, Art::Tab, 0, 0, 0, "MONSTERS", "モンスター");
    m.iconButton(ui + "btn_next_page", 80, 80, IconArrowRight, Secondary);
    // The result screen hangs the share button 5 below its panel's bottom edge: the plate stands on
    // 12 clear rows, so it ends inside the panel's rim; the record dialog shows it alike.
    m.langButton(ui + "btn_share_result", 220, 80, Primary, "SHARE", "シェアする", true, 12);

    // Result scene and rating dialog.
    // Both result panels are as wide as the phone screen allows (600): the captions run from the
    // main panel's left edge and the values end at its right edge; 300 high holds the heading, the
    // six rows (60 below the top, one every 26) and the share button on the bottom edge.
    m.langPng(ui + "menu_battle_result_title", 600, 100, Art::Panel, PanelResultTitle, 0, 0, "MONSTER DEFEATED",
              "モンスター撃破");
    m.langPng(ui + "menu_battle_result_main", 600, 300, Art::Panel, PanelResultMain, 0, 0, "BATTLE RESULT", "戦果");
    m.langPng(ui + "menu_rate_us", 440, 400, Art::Panel, PanelRateUs, 0, 0,
              "ENJOYING THE BATTLE?\\nRATE US AND GET A BONUS!", "応援ありがとう!\\n評価してボーナスをゲット!");
    m.langButton(ui + "btn_rate_now", 220, 80, Gold, "RATE NOW", "評価する");
    m.langPng(ui + "btn_skip", 140, 80, Art::Button, Secondary, 0, 0, "SKIP", "スキップ");

    // Digit strips and the PTS sign.
    const auto& strips = numberStrips();
    for (size_t i = 0; i < strips.size(); ++i)
        m.png(strips[i].path, strips[i].cellWidth * static_cast<int>(strips[i].characters.size()),
              strips[i].cellHeight, Art::NumberStrip, static_cast<int>(i));
    m.png(ui + "numbers/num_text_pts_yellow.png", 64, 30, Art::PtsLabel);

    // Tutorial.
    for (int k = 1; k <= 6; ++k)
        m.png(ui + "assistant/assistant0" + std::to_string(k) + ".png", 300, 420, Art::Assistant, k);
    m.png(ui + "assistant/assistant_dialog.png", 600, 220, Art::AssistantDialog);
    // Hides a row's text from 11 above its middle (capitals reach 9) to 15 below (descenders reach
    // 13.5) where the dialog hangs it; the ruled line under the row stays in view.
    m.png(ui + "assistant/txtbar.png", 440, 26, Art::TextBar);
    // One help picture per tutorial page that shows one, in page order.
    static const char* helpEn[8] = {"THE MEGA CANNON", "FINISH IT WITH THE CANNON", "BUILD FORWARD BASES",
                                    "KEEP YOUR ATTACK POWER UP", "REPAIR DAMAGED BASES", "SHOOT DOWN FIREBALLS",
                                    "STAY TO RAISE MORALE", "STOCK AUTO DEFENSE MISSILES"};
    static const char* helpJa[8] = {"メガキャノン", "とどめはメガキャノンで", "前線基地を建設しよう", "攻撃力を上げ続けよう",
                                    "被害を受けた基地を修理", "火の玉を撃ち落とそう", "戦場に留まって士気を上げよう",
                                    "自動防衛ミサイルを備えよう"};
    for (int k = 1; k <= 8; ++k) {
        const std::string base = ui + "assistant/help0" + std::to_string(k);
        // Shown at full size above the box's right half: 340 wide clears the assistant's head on a phone.
        m.entries.push_back({base + ".png", FileKind::Png, 340, 255, Art::HelpPicture, k, 0, 0, helpEn[k - 1], Lang::En});
        m.entries.push_back({base + "_jp.png", FileKind::Png, 340, 255, Art::HelpPicture, k, 0, 0, helpJa[k - 1], Lang::Ja});
    }

    // Advertisement pieces and the share icon.
    m.png("Ads/none.png", 1, 1, Art::Shade, 2);
    m.png("Ads/btn_close_off.png", 80, 80, Art::IconButton, IconCross, Secondary, 0);
    m.png("Ads/btn_close_on.png", 80, 80, Art::IconButton, IconCross, Secondary, 1);
    m.png("Icon@2x.png", 120, 120, Art::AppIcon);
    // The browser page's home-screen icons (its manifest asks for these two sizes).
    m.png("web/icon-192.png", 192, 192, Art::AppIcon);
    m.png("web/icon-512.png", 512, 512, Art::AppIcon);
}

void addStories(Builder& m) {
    m.png("splash.png", 640, 1400, Art::Splash, 0, 0, 0, "TERRAGUARD");
    m.jpeg("UI/Splash.jpg", 640, 1400, Art::Splash, 1, 0, "TERRAGUARD", Lang::En);
    m.jpeg("UI/Splash_jp.jpg", 640, 1400, Art::Splash, 1, 0, "テラガード", Lang::Ja);
    // Story pictures leave room below them for the two narration lines, which hang under the
    // picture's bottom edge. The skip button's centre stands 100 below the screen's top, so on a
    // 960-high screen it ends 140 below it: 660 high keeps the picture's top 10 under the button.
    for (int k = 1; k <= 5; ++k) {
        m.jpeg("Opening/0" + std::to_string(k) + ".jpg", 600, 660, Art::StoryPicture, 0, k);
        m.jpeg("Ending/0" + std::to_string(k) + ".jpg", 600, 660, Art::StoryPicture, 1, k);
    }
}

}  // namespace

// Sound recipes are numbered; the generator's synthesiser has one routine per number.
void addSounds(std::vector<Entry>& out);
void addFonts(std::vector<Entry>& out);

namespace {
Builder build() {
    Builder m;
    addBackground(m);
    addForwardBases(m);
    addMonsters(m);
    addMotherBase(m);
    addSoldiers(m);
    addEffects(m);
    addHero(m);
    addInterface(m);
    addStories(m);
    addSounds(m.entries);
    addFonts(m.entries);
    m.table("Localized_en", Lang::En);
    m.table("Localized_ja", Lang::Ja);
    return m;
}

const Builder& built() {
    static const Builder m = build();
    return m;
}
}  // namespace

const std::vector<Entry>& manifest() { return built().entries; }

const std::vector<std::string>& languagePictureNames() { return built().languageNames; }

const std::vector<NumberStripInfo>& numberStrips() {
    static const std::vector<NumberStripInfo> strips = {
        {"UI/numbers/num_text_red.png", 16, 19, ',', ",-./0123456789"},
        {"UI/numbers/num_text_green.png", 16, 19, ',', ",-./0123456789"},
        {"UI/numbers/num_text_yellow.png", 26, 30, ',', ",-./0123456789"},
        {"UI/numbers/num_text_SH.png", 88, 137, ',', ",-./0123456789"},
    };
    return strips;
}

const Entry* findEntry(const std::string& path) {
    static const std::map<std::string, const Entry*> index = [] {
        std::map<std::string, const Entry*> m;
        for (const Entry& e : manifest()) m.emplace(e.path, &e);
        return m;
    }();
    auto it = index.find(path);
    return it == index.end() ? nullptr : it->second;
}

}  // namespace tg::content
