// Checks the generated resource folder against the manifest and against the names the game builds.
#include "Decoders.h"

#include "manifest/Manifest.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

// The tests read the folder named by TG_CONTENT_DIR from disk, so the generator must have run
// before they do. Two lists drive them: the manifest, which gives each file's kind and
// measurements, and a hand-expanded list of names with the frame counts of the animations. The
// decoders turn files back into sizes, samples or glyph coverage, and the tests compare those with
// the expected numbers. Most tests gather problems or use EXPECT so that one run reports many
// faults, and use ASSERT where later lines would dereference or index a missing result. The last
// test starts the generator as a child process with this environment and compares its output byte
// for byte.
extern char** environ;

namespace {
using namespace tg::content;
using namespace content_check;
namespace fs = std::filesystem;

// Manifest paths are relative to the content folder. An absolute path here would replace the
// folder instead of being appended to it.
std::string inHd(const std::string& path) { return (fs::path(TG_CONTENT_DIR) / path).string(); }

// Patterns may hold up to three int conversions and no other kind. Arguments that a pattern does
// not use are ignored, so callers pass just what they need. Results longer than 255 characters
// would be cut without an error.
std::string fmt(const char* pattern, int a = 0, int b = 0, int c = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a, b, c);
    return buf;
}

// Caps a failure message at 40 entries: 43 problems print 40 lines and then "... and 3 more". Each
// entry starts on its own line, and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (size_t i = 0; i < v.size() && i < 40; ++i) s += "\n  " + v[i];
    if (v.size() > 40) s += "\n  ... and " + std::to_string(v.size() - 40) + " more";
    return s;
}

// The meaning of an entry's width depends on its kind: pixels for pictures, milliseconds for
// sounds. Problems are collected over the whole manifest and asserted once at the end, so one bad
// file does not hide the others.
TEST(ContentFiles, EveryManifestFileExistsDecodesAndHasItsSize) {
    std::vector<std::string> problems;
    for (const Entry& e : manifest()) {
        const std::string path = inHd(e.path);
        if (!fs::exists(path)) {
            problems.push_back(e.path + ": missing");
            // The checks below open the file, and file_size throws for a missing one, so an absent
            // file is reported once and skipped.
            continue;
        }
        switch (e.kind) {
            case FileKind::Png:
            case FileKind::Jpeg: {
                // A decode result is empty when the file cannot be read as its kind, so it is
                // tested before the size is looked at. Width and height must match exactly.
                const auto size = e.kind == FileKind::Png ? decodePng(path) : decodeJpeg(path);
                if (!size) problems.push_back(e.path + ": does not decode");
                else if (size->width != e.width || size->height != e.height)
                    problems.push_back(e.path + ": " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                                       " instead of " + std::to_string(e.width) + "x" + std::to_string(e.height));
                break;
            }
            case FileKind::Mp3: {
                // The length may differ from the manifest by up to 0.1 s: a width of 2500 stands
                // for 2.5 s and accepts about 2.4 to 2.6. The checks form a chain, so a sound
                // reports its first problem only, and the info frame is looked at once the length
                // is right.
                const auto info = parseMp3(path);
                if (!info) problems.push_back(e.path + ": no MPEG audio frames");
                else if (std::abs(info->seconds - e.width / 1000.0) > 0.1)
                    problems.push_back(e.path + ": lasts " + std::to_string(info->seconds) + " s instead of " +
                                       std::to_string(e.width / 1000.0));
                else if (!info->hasInfoTag) problems.push_back(e.path + ": no encoder info frame (gapless playback)");
                break;
            }
            case FileKind::Font:
                // One digit is enough to show that the font loads. The glyphs each language needs
                // are checked in FontsLoadAndCoverTheirLanguage.
                if (!fontCovers(path, "0")) problems.push_back(e.path + ": FreeType cannot load it");
                break;
            case FileKind::Text:
                // Only emptiness is checked here, since text entries have no size to compare with.
                // The language tables are parsed in a test of their own.
                if (fs::file_size(path) == 0) problems.push_back(e.path + ": empty");
                break;
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << joined(problems);
}

// The names the game's code forms, expanded with the counts it animates.
std::vector<std::string> namesTheGameAsksFor() {
    // Frame counts for one monster, with one table row per monster number. A count of 0 means that
    // no such frames are asked for, as with walk for monsters 02, 05 and 08. A count set too low
    // here would leave the later frames unchecked.
    struct MonsterFrames {
        int idle, shadow, walk, fireball;
        // Whether the fireball has a separate shadow picture. Monsters 06, 09 and 10 have none.
        bool fireShadow;
    };
    static const MonsterFrames monsters[10] = {{1, 1, 4, 3, true}, {4, 4, 0, 4, true}, {1, 1, 2, 2, true},
                                               {1, 1, 4, 2, true}, {3, 1, 0, 2, true}, {1, 1, 4, 2, false},
                                               {1, 1, 4, 4, true}, {4, 1, 0, 2, true}, {1, 1, 2, 4, false},
                                               {1, 1, 4, 4, false}};
    std::vector<std::string> n;
    // Monsters are numbered from 1 while the table starts at 0, hence t - 1. The number is written
    // as two separate digits, t / 10 and t % 10, so 3 becomes "03" and 10 becomes "10".
    for (int t = 1; t <= 10; ++t) {
        const MonsterFrames& m = monsters[t - 1];
        n.push_back(fmt("Boss/monster%d%d_idle01.png", t / 10, t % 10));
        // The shadow without a frame number is a file of its own, asked for in addition to the
        // numbered shadow frames.
        n.push_back(fmt("Boss/monster%d%d_shadow.png", t / 10, t % 10));
        // Frame 1 gives the same idle01 name as the line above. Repeats in the list are harmless,
        // because names are only looked up; a missing one would just be reported twice.
        for (int f = 1; f <= m.idle; ++f) n.push_back(fmt("Boss/monster%d%d_idle0%d.png", t / 10, t % 10, f));
        for (int f = 1; f <= m.shadow; ++f) n.push_back(fmt("Boss/monster%d%d_shadow0%d.png", t / 10, t % 10, f));
        for (int f = 1; f <= m.walk; ++f) n.push_back(fmt("Boss/monster%d%d_walk0%d.png", t / 10, t % 10, f));
        for (int f = 1; f <= m.fireball; ++f)
            n.push_back(fmt("effects/Fireballs/fireball%d%d_0%d.png", t / 10, t % 10, f));
        if (m.fireShadow) n.push_back(fmt("effects/Fireballs/fireball%d%d_shadow.png", t / 10, t % 10));
        n.push_back(fmt("UI/Monster portrait/monster_portrait%d%d.png", t / 10, t % 10));
    }
    // The ids have a gap at 1, so they are listed rather than counted.
    for (int id : {0, 2, 3, 4, 5, 6, 7, 8, 9}) {
        for (int f = 1; f <= 4; ++f) n.push_back(fmt("Char/%d_walk0%d.png", id, f));
        n.push_back(fmt("Char/%d_fly_away.png", id));
    }
    // The zero in the pattern is literal text, so this form of numbering holds for up to 9 frames;
    // a tenth would come out as "010". Sequences that can reach 10 split the number into two
    // digits instead.
    for (int f = 1; f <= 3; ++f) n.push_back(fmt("effects/soldier_explode0%d.png", f));
    // The number of opening frames differs by base level, with level 1 at index 0. Level 4
    // therefore asks for open01 to open15.
    const int openFrames[4] = {7, 11, 12, 15};
    for (int level = 1; level <= 4; ++level) {
        n.push_back(fmt("MotherBase/mother_base0%d_idle01.png", level));
        n.push_back(fmt("MotherBase/mother_base0%d_light.png", level));
        for (int i = 1; i <= openFrames[level - 1]; ++i)
            n.push_back(fmt("MotherBase/mother_base0%d_open%d%d.png", level, i / 10, i % 10));
        n.push_back(fmt("UI/mother base outline/base0%d_idle.png", level));
    }
    n.push_back("MotherBase/mother_base_detect.png");
    for (int c = 1; c <= 9; ++c) {
        n.push_back(fmt("ForwardBase/forward_base0%d.png", c));
        n.push_back(fmt("UI/forward base outline/forward_base0%d.png", c));
        // This gives wall01 to wall09. The ends of the range, wall00 and wall10, come from the
        // fixed list below.
        n.push_back(fmt("BG/wall%d%d.png", c / 10, c % 10));
        for (int k = 1; k <= 3; ++k) {
            n.push_back(fmt("UI/forward base upgrades/0%d_0%d.png", c, k));
            n.push_back(fmt("UI/forward base upgrades/%d%d_0%d.png", c / 10, c % 10, k));
        }
    }
    for (const char* s : {"BG/wall00.png", "BG/wall10.png", "BG/wall_rail.png", "BG/wall_shadow.png",
                          "BG/wall_light.png", "BG/wall_right.png", "BG/ground_loop.png"})
        n.push_back(s);
    for (int k = 1; k <= 2; ++k) {
        for (int f = 1; f <= 3; ++f) n.push_back(fmt("effects/Fireballs/fire%d_0%d.png", k, f));
        n.push_back(fmt("effects/Fireballs/rocket0%d.png", k));
        n.push_back(fmt("effects/Cannoneffects/explosion0%d.png", k));
        n.push_back(fmt("effects/Cannoneffects/bullet0%d.png", k));
        n.push_back(fmt("effects/regen0%d.png", k));
        // The beam has seven pieces for each k. fmt returns a std::string, so the piece and the
        // extension can be appended, giving for example beam1_start01.png.
        for (const char* piece : {"start01", "start02", "mid01", "mid02", "end01", "end02", "hit"})
            n.push_back(fmt("effects/Cannoneffects/beam%d_", k) + piece + ".png");
    }
    for (int f = 1; f <= 3; ++f) {
        n.push_back(fmt("effects/lock_on0%d.png", f));
        n.push_back(fmt("effects/smoke0%d.png", f));
    }
    // Two literal zeros and two computed digits make a four-digit frame number: frame 7 ends in
    // keys0007 and frame 19 in keys0019.
    for (int f = 1; f <= 19; ++f)
        n.push_back(fmt("effects/cannon_cut_in/Key_zip_in_animation/cannon_cutin_keys00%d%d.png", f / 10, f % 10));
    // The percentage is written as units and tenths without a point: 50 gives morale_05x, 100
    // gives morale_10x and 150 gives morale_15x. Steps of 10 make eleven pictures.
    for (int m = 50; m <= 150; m += 10) n.push_back(fmt("UI/morale_%d%dx.png", m / 100, (m / 10) % 10));
    for (int f = 1; f <= 5; ++f) {
        n.push_back(fmt("Opening/0%d.jpg", f));
        n.push_back(fmt("Ending/0%d.jpg", f));
        n.push_back(fmt("sounds/SFX/hero_attack0%d.mp3", f));
    }
    for (int k = 1; k <= 8; ++k) {
        n.push_back(fmt("UI/assistant/help0%d.png", k));
        n.push_back(fmt("UI/assistant/help0%d_jp.png", k));
    }
    for (int k = 1; k <= 6; ++k) n.push_back(fmt("UI/assistant/assistant0%d.png", k));
    for (int f = 1; f <= 5; ++f) n.push_back(fmt("Super Hero/SH_cutin0%d.png", f));
    for (int f = 1; f <= 4; ++f) n.push_back(fmt("Super Hero/SH_ready0%d.png", f));
    for (int f = 1; f <= 6; ++f) n.push_back(fmt("Super Hero/SH_attack0%d.png", f));
    for (int f = 1; f <= 2; ++f) {
        n.push_back(fmt("Super Hero/SH_appear0%d.png", f));
        n.push_back(fmt("Super Hero/SH_dash0%d.png", f));
        n.push_back(fmt("Super Hero/SH_hit_effect0%d.png", f));
        n.push_back(fmt("Super Hero/SH_explode_start0%d.png", f));
        n.push_back(fmt("Super Hero/SH_explode0%d.png", f));
    }
    for (const char* s :
         {"Super Hero/SH_attack_dash.png", "Super Hero/SH_explode_start_effect.png", "Super Hero/SH_explode_hit_effect.png",
          "Super Hero/tap_to_attack.png", "UI/SH_hit_count_frame.png", "UI/numbers/num_text_SH.png",
          "UI/numbers/num_text_green.png", "UI/numbers/num_text_red.png", "UI/numbers/num_text_yellow.png",
          "UI/numbers/num_text_pts_yellow.png", "effects/cannon_cut_in/lock_main.png",
          "effects/cannon_cut_in/lock_title.png", "effects/cannon_cut_in/ready_main.png",
          "effects/cannon_cut_in/ready_title.png", "effects/Cannoneffects/fire_side_flame.png",
          "effects/Cannoneffects/fire_smoke.png", "effects/pts_effect.png", "effects/pts_get_screen_glow.png",
          "effects/warning_screen_bar.png", "effects/warning_screen_glow.png", "UI/forward base upgrades/upgrade_bought.png",
          "UI/forward base upgrades/upgrade_locked.png", "UI/menu_forward_base01.png", "UI/menu_forward_base02.png",
          "UI/menu_forward_base_damaged_backlines.png", "UI/menu_forward_base_damaged_mask.png",
          "UI/menu_mother_base.png", "UI/menu_monster_info.png", "UI/menu_monster_info_no_record.png",
          "UI/menu_popup_window_L.png", "UI/menu_popup_window_warning_L.png", "UI/menu_top.png",
          "UI/monster_hp_bar.png", "UI/monster_hp_bar_mini.png", "UI/monster_hp_frame.png", "UI/monster_hp_frame_2.png",
          "UI/monster_hp_frame_mini.png", "UI/morale_bar.png", "UI/cannon_power_bar.png", "UI/cannon_power_bar_full.png",
          "UI/cannon_power_frame.png", "UI/bg_blackout.png", "UI/bg_white_out.png", "UI/tap_finger.png",
          "UI/btn_add.png", "UI/btn_add_press.png", "UI/btn_more_app.png", "UI/btn_more_app_press.png",
          "UI/btn_next_page.png", "UI/btn_next_page_press.png", "UI/btn_open_close.png",
          "UI/btn_open_close_warning.png", "UI/btn_open_close_warning_press.png", "UI/btn_play_record.png",
          "UI/btn_play_record_press.png", "UI/btn_screenshot.png", "UI/btn_screenshot_press.png",
          "UI/btn_sound_off.png", "UI/btn_sound_off_press.png", "UI/btn_sound_on.png", "UI/btn_sound_on_press.png",
          "UI/btn_super_hero.png", "UI/btn_super_hero_glow.png", "UI/btn_super_hero_off.png",
          "UI/btn_super_hero_recharge_frame.png", "UI/assistant/assistant_dialog.png", "UI/assistant/txtbar.png",
          "UI/Splash.jpg", "UI/Splash_jp.jpg", "splash.png", "Icon@2x.png", "Ads/none.png", "Ads/btn_close_off.png",
          "Ads/btn_close_on.png", "fonts/AGENCYB.TTF", "fonts/AGENCYR.TTF", "fonts/Neoterique.ttf",
          "fonts/HiraPro W3.otf", "fonts/Hiragino Kaku Gothic ProN W6.otf", "fonts/Arial.ttf", "Localized_en",
          "Localized_ja",
          "sounds/BGM/Battle BGM start.mp3", "sounds/BGM/Battle BGM loop.mp3", "sounds/BGM/OP3.mp3",
          "sounds/BGM/victory02.mp3", "sounds/BGM/super_hero_loop.mp3", "sounds/BGM/ED.mp3",
          "sounds/BGM/disc_scratch.mp3", "sounds/BGM/explosion_small.mp3", "sounds/SFX/cannon_charge_press.mp3",
          "sounds/SFX/add_base.mp3", "sounds/SFX/attack_warning.mp3", "sounds/SFX/build_repair_base.mp3",
          "sounds/SFX/cannon_ready_cutin.mp3", "sounds/SFX/cannon1-2_fire.mp3", "sounds/SFX/cannon3-4_fire.mp3",
          "sounds/SFX/explosion_big.mp3", "sounds/SFX/explosion_small.mp3", "sounds/SFX/menu_in_out.mp3",
          "sounds/SFX/missile_lockon.mp3", "sounds/SFX/mother_base_transform.mp3", "sounds/SFX/purchase_fail.mp3",
          "sounds/SFX/hero_final_charge.mp3", "sounds/SFX/hero_attack_final.mp3", "sounds/SFX/hero_appear.mp3",
          "sounds/SFX/hero_transform.mp3"})
        n.push_back(s);
    // Pictures named without extension, chosen by language.
    for (const char* s :
         {"UI/btn_back_to_bottom", "UI/btn_back_to_bottom_press", "UI/btn_back_to_top", "UI/btn_back_to_top_press",
          "UI/btn_base_lv_up", "UI/btn_base_lv_up_press", "UI/btn_build_base", "UI/btn_build_base_press",
          "UI/btn_emergency_focus", "UI/btn_purchase", "UI/btn_purchase_press", "UI/btn_rate_now",
          "UI/btn_rate_now_press", "UI/btn_screenshot_bonus", "UI/btn_share_result", "UI/btn_share_result_press",
          "UI/btn_skip", "UI/btn_tab_monster_off", "UI/btn_tab_monster_on", "UI/btn_tab_record_off",
          "UI/btn_tab_record_on", "UI/kill_change", "UI/menu_battle_result_main", "UI/menu_battle_result_title",
          "UI/menu_forward_base_damaged", "UI/menu_play_record", "UI/menu_rate_us",
          "UI/monster_kill_chance_frame_mini", "UI/morale_frame", "UI/under_powered"}) {
        // Each stem stands for two files, and the English one has no language suffix. Both are
        // added, so a missing translation fails even when the English picture is there.
        n.push_back(std::string(s) + ".png");
        n.push_back(std::string(s) + "_jp.png");
    }
    return n;
}

// The manifest is asked first, so a name that it lacks is reported as such and the disk is not
// consulted. This separates a name nobody declared from one that was declared but not written. A
// new picture in the game has to be added to the name list by hand to be covered here.
TEST(ContentFiles, EveryNameTheGameFormsIsInTheManifestAndOnDisk) {
    std::vector<std::string> missing;
    for (const std::string& name : namesTheGameAsksFor()) {
        if (!findEntry(name)) missing.push_back(name + " (not in the manifest)");
        else if (!fs::exists(inHd(name))) missing.push_back(name + " (not generated)");
    }
    EXPECT_TRUE(missing.empty()) << joined(missing);
}

TEST(ContentFiles, LanguagePicturesExistInEnglishAndJapanese) {
    // Without a lower bound, an empty or shortened list would let the loop below pass while
    // checking little or nothing.
    ASSERT_GE(languagePictureNames().size(), 30u);
    for (const std::string& name : languagePictureNames()) {
        for (const char* suffix : {".png", "_jp.png"}) {
            const Entry* e = findEntry(name + suffix);
            // This must stop the test, because the entry is dereferenced on the next line and both
            // variants are dereferenced again after the loop.
            ASSERT_NE(e, nullptr) << name << suffix;
            EXPECT_TRUE(fs::exists(inHd(e->path))) << e->path;
        }
        // Both variants share a size, so layout does not depend on the language.
        EXPECT_EQ(findEntry(name + ".png")->width, findEntry(name + "_jp.png")->width) << name;
        EXPECT_EQ(findEntry(name + ".png")->height, findEntry(name + "_jp.png")->height) << name;
        // The damaged band's sign pulses nearly out, so the game writes its words over it in a label.
        if (name == "UI/menu_forward_base_damaged") continue;
        // Identical bytes would mean that the Japanese file is just a copy of the English one. The
        // exception above comes after the existence and size checks, so that picture is still held
        // to those.
        EXPECT_NE(readFile(inHd(name + ".png")), readFile(inHd(name + "_jp.png"))) << name << " has no own Japanese text";
    }
}

// A strip is one row of equal cells in character code order, so a label can find a glyph by its
// distance from ','. That range spans 14 codes, 44 to 57: the red strip must be 16 * 14 = 224
// pixels wide and the SH strip 88 * 14 = 1232. A strip with one cell too few or too many fails on
// its width.
TEST(ContentFiles, NumberStripsHaveTheCellsTheLabelsRead) {
    struct Expected {
        const char* path;
        int cellWidth, cellHeight;
    };
    const Expected expected[] = {{"UI/numbers/num_text_red.png", 16, 19},
                                 {"UI/numbers/num_text_green.png", 16, 19},
                                 {"UI/numbers/num_text_yellow.png", 26, 30},
                                 {"UI/numbers/num_text_SH.png", 88, 137}};
    for (const Expected& x : expected) {
        const auto size = decodePng(inHd(x.path));
        ASSERT_TRUE(size) << x.path;
        // Cells from ',' up to '9': , - . / 0 1 2 3 4 5 6 7 8 9
        EXPECT_EQ(size->width, x.cellWidth * ('9' - ',' + 1)) << x.path;
        EXPECT_EQ(size->height, x.cellHeight) << x.path;
    }
}

// The table reader's rules: comment-marker lines and lines without '=' are skipped, the key loses the
// character before '=' and its quotes, the value its leading quotes, trailing semicolons and quotes.
std::map<std::string, std::string> readTable(const std::string& text) {
    std::map<std::string, std::string> out;
    size_t start = 0;
    // Strips spaces and tabs from both ends. A blank string has no first character to keep, so it
    // returns empty before the two positions are used.
    auto trim = [](std::string s) {
        const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline. It then ends at the end of the text, and start moves
        // past the end, which stops the loop.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.find("/*") != std::string::npos || line.find("//") != std::string::npos ||
            line.find("*/") != std::string::npos)
            continue;
        const size_t eq = line.find('=');
        // With '=' in the first column, eq - 1 would wrap round to a huge length and the whole
        // line would be taken as the key.
        if (eq == std::string::npos || eq == 0) continue;
        // The character dropped before '=' is expected to be a space or the closing quote. For
        // "APP_NAME" = "Foo"; the key is cut to "APP_NAME" and then loses its quotes. An unquoted
        // key written directly against '=' would lose its last letter.
        std::string key = trim(line.substr(0, eq - 1));
        while (!key.empty() && key.front() == '"') key.erase(0, 1);
        while (!key.empty() && key.back() == '"') key.pop_back();
        // The order of stripping matters at the end of the value: "Foo"; ends in a semicolon, so
        // that has to go before the closing quote can be reached. Nothing after '=' gives an empty
        // value.
        std::string value = trim(line.substr(eq + 1));
        while (!value.empty() && value.front() == '"') value.erase(0, 1);
        while (!value.empty() && value.back() == ';') value.pop_back();
        while (!value.empty() && value.back() == '"') value.pop_back();
        // If a key appears twice, the first one is kept, since emplace does not overwrite.
        out.emplace(key, value);
    }
    return out;
}

TEST(ContentFiles, LanguageTablesCarryTheSixKeys) {
    for (const char* file : {"Localized_en", "Localized_ja"}) {
        const auto table = readTable(readFile(inHd(file)));
        for (const char* key : {"NOTICE_TEXT", "CANCEL_TEXT", "INSTALL_TEXT", "APP_NAME", "SHARE_DESC", "SHARE_URL_AND"}) {
            // A missing key has to stop the test here, because at() would throw on it below.
            ASSERT_TRUE(table.count(key)) << file << " lacks " << key;
            EXPECT_FALSE(table.at(key).empty()) << file << " " << key;
        }
        // The share link is prefixed with "http://" by the game.
        EXPECT_EQ(table.at("SHARE_URL_AND").find("http"), std::string::npos) << file;
        // A dot is a minimal sign that the value holds a host name and not placeholder words.
        EXPECT_NE(table.at("SHARE_URL_AND").find('.'), std::string::npos) << file;
    }
}

TEST(ContentFiles, FontsLoadAndCoverTheirLanguage) {
    for (const char* f : {"fonts/AGENCYB.TTF", "fonts/AGENCYR.TTF", "fonts/Neoterique.ttf"})
        EXPECT_TRUE(fontCovers(inHd(f), "ATTACK POWER: 0123456789,.-/ MOTHER BASE LV.")) << f;
    for (const char* f : {"fonts/HiraPro W3.otf", "fonts/Hiragino Kaku Gothic ProN W6.otf", "fonts/Arial.ttf"})
        EXPECT_TRUE(fontCovers(inHd(f), "マザーベース LV.1 前線基地 自動防衛ミサイル 設置数: 0123456789")) << f;
    // More than 500 bytes are required, so an empty or stub licence file fails. A missing one
    // makes file_size throw, which also fails the test.
    for (const char* licence : {"fonts/LICENSE-Liberation.txt", "fonts/LICENSE-BebasNeue.txt", "fonts/LICENSE-IPAGothic.txt"})
        EXPECT_GT(fs::file_size(inHd(licence)), 500u) << licence;
}

TEST(ContentFiles, SoundsAreAudibleUnclippedAndTheLoopsAreSeamless) {
    // Creates missing parent folders too, and does nothing if the folder already exists.
    fs::create_directories(TG_TEST_SCRATCH);
    // One scratch path serves every decode in this test. The samples come back in a vector, so an
    // earlier result does not depend on the file.
    const std::string scratch = (fs::path(TG_TEST_SCRATCH) / "decoded.wav").string();
    std::uintmax_t total = 0;
    for (const Entry& e : manifest()) {
        if (e.kind != FileKind::Mp3) continue;
        total += fs::file_size(inHd(e.path));
        const std::vector<int16_t> pcm = decodeMp3Samples(inHd(e.path), scratch);
        ASSERT_FALSE(pcm.empty()) << e.path;
        int peak = 0;
        // Samples are widened to int before abs, because the magnitude of -32768 does not fit in
        // 16 bits. It counts as 32768 and so fails the clipping check, just as 32767 does.
        for (int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 3000) << e.path << " is nearly silent";
        EXPECT_LT(peak, 32767) << e.path << " clips";
    }
    // The limit applies to the compressed size of all manifest sounds together: 6 * 1024 * 1024 =
    // 6,291,456 bytes.
    EXPECT_LT(total, 6u * 1024 * 1024) << "sound set too large";
    for (const char* loop : {"sounds/BGM/Battle BGM loop.mp3", "sounds/BGM/super_hero_loop.mp3"}) {
        const std::vector<int16_t> pcm = decodeMp3Samples(inHd(loop), scratch);
        // This also guards the code below, which reads the first and last samples and divides by
        // size - 1.
        ASSERT_GT(pcm.size(), 1000u);
        // Compare the seam with the ordinary sample-to-sample movement of the track.
        double typical = 0;
        // The subtraction is done in int, so even a jump across the full 16-bit range does not
        // overflow.
        for (size_t i = 1; i < pcm.size(); ++i) typical += std::abs(pcm[i] - pcm[i - 1]);
        typical /= double(pcm.size() - 1);
        const double seam = std::abs(pcm.front() - pcm.back());
        // When a loop restarts, the last sample is followed by the first, so their difference is
        // the jump a listener would hear. With a typical step of 150 the limit is 150 * 8 + 200 =
        // 1400. The fixed 200 leaves some room for very quiet tracks, where the typical step is
        // close to 0.
        EXPECT_LT(seam, typical * 8 + 200) << loop << " jumps at the loop point";
    }
}

// Catches output that varies from run to run, for example through an unseeded random source or a
// timestamp. The second copy goes to the scratch folder, so the content the other tests read stays
// untouched.
TEST(ContentFiles, GenerationRepeatsTheSameBytes) {
    const fs::path again = fs::path(TG_TEST_SCRATCH) / "hd";
    // An assertion that fails below leaves the test before the final cleanup, so an earlier run
    // may have left files here. Without this removal they could be mistaken for fresh output.
    fs::remove_all(again);
    std::vector<std::string> args = {TG_CONTENT_GENERATOR, again.string()};
    std::vector<char*> argv;
    // argv holds pointers into the strings of args, so args must stay alive and unchanged until
    // the child has been started.
    for (std::string& a : args) argv.push_back(a.data());
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number directly and gives 0 on success. It takes the
    // generator's path as it stands, without searching PATH.
    ASSERT_EQ(posix_spawn(&pid, TG_CONTENT_GENERATOR, nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    // The child must have finished before its files are compared, and waiting also collects its
    // exit status.
    waitpid(pid, &status, 0);
    // The exit code has meaning only after a normal exit, so WIFEXITED is tested first. A
    // generator killed by a signal fails here as well.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The comparison walks the manifest, so an extra file that the generator writes without
    // listing it would not be noticed.
    std::vector<std::string> differing;
    for (const Entry& e : manifest())
        if (readFile(inHd(e.path)) != readFile((again / e.path).string())) differing.push_back(e.path);
    EXPECT_TRUE(differing.empty()) << joined(differing);
    fs::remove_all(again);
}

}  // namespace
