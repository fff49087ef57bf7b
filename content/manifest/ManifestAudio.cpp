// Sound, font, licence entries of the manifest.
#include "AudioFiles.h"
#include "Manifest.h"

namespace tg::content {

// Turns fixed tables of sounds, fonts and licence texts into manifest entries, which it appends to
// a list the caller owns. Each row becomes one Entry, in table order, so the order of the rows and
// of the two calls sets the order in the list. Nothing here opens a file or looks for duplicates:
// a second call on the same list would add the same paths again. Sounds carry an id and a length
// for a recipe to work from, while fonts and licences carry the path of a file to copy.
void addSounds(std::vector<Entry>& out) {
    struct Row {
        const char* path;
        Sound id;
        // Length in milliseconds. Rows that use barMs take it from a bar count and a tempo, so a
        // change to either constant moves the length too.
        int ms;
        // Set per row because the folder does not decide it: explosion_small.mp3 under BGM is an
        // Effect, the rest of that folder is Music.
        Art art;
    };
    static const Row rows[] = {
        {"sounds/BGM/Battle BGM start.mp3", Sound::BattleStart, barMs(kBattleStartBars, kBattleBpm), Art::Music},
        {"sounds/BGM/Battle BGM loop.mp3", Sound::BattleLoop, barMs(kBattleLoopBars, kBattleBpm), Art::Music},
        {"sounds/BGM/OP3.mp3", Sound::Opening, 46000, Art::Music},
        {"sounds/BGM/victory02.mp3", Sound::Victory, 6000, Art::Music},
        {"sounds/BGM/super_hero_loop.mp3", Sound::HeroLoop, barMs(kHeroLoopBars, kHeroBpm), Art::Music},
        {"sounds/BGM/ED.mp3", Sound::Ending, 46000, Art::Music},
        {"sounds/BGM/disc_scratch.mp3", Sound::DiscScratch, 1200, Art::Music},
        {"sounds/BGM/explosion_small.mp3", Sound::ExplosionSmallAlt, 700, Art::Effect},
        {"sounds/SFX/cannon_charge_press.mp3", Sound::CannonChargePress, 180, Art::Effect},
        {"sounds/SFX/add_base.mp3", Sound::AddBase, 500, Art::Effect},
        {"sounds/SFX/attack_warning.mp3", Sound::AttackWarning, 1600, Art::Effect},
        {"sounds/SFX/build_repair_base.mp3", Sound::BuildRepair, 900, Art::Effect},
        {"sounds/SFX/cannon_ready_cutin.mp3", Sound::CannonReadyCutin, 1400, Art::Effect},
        {"sounds/SFX/cannon1-2_fire.mp3", Sound::CannonFireShell, 1200, Art::Effect},
        {"sounds/SFX/cannon3-4_fire.mp3", Sound::CannonFireBeam, 1500, Art::Effect},
        {"sounds/SFX/explosion_big.mp3", Sound::ExplosionBig, 1800, Art::Effect},
        {"sounds/SFX/explosion_small.mp3", Sound::ExplosionSmall, 700, Art::Effect},
        {"sounds/SFX/menu_in_out.mp3", Sound::MenuInOut, 250, Art::Effect},
        {"sounds/SFX/missile_lockon.mp3", Sound::MissileLockOn, 500, Art::Effect},
        {"sounds/SFX/mother_base_transform.mp3", Sound::MotherBaseTransform, 1200, Art::Effect},
        {"sounds/SFX/purchase_fail.mp3", Sound::PurchaseFail, 400, Art::Effect},
        {"sounds/SFX/hero_attack01.mp3", Sound::HeroAttack1, 350, Art::Effect},
        {"sounds/SFX/hero_attack02.mp3", Sound::HeroAttack2, 350, Art::Effect},
        {"sounds/SFX/hero_attack03.mp3", Sound::HeroAttack3, 350, Art::Effect},
        {"sounds/SFX/hero_attack04.mp3", Sound::HeroAttack4, 350, Art::Effect},
        {"sounds/SFX/hero_attack05.mp3", Sound::HeroAttack5, 350, Art::Effect},
        {"sounds/SFX/hero_final_charge.mp3", Sound::HeroFinalCharge, 1600, Art::Effect},
        {"sounds/SFX/hero_attack_final.mp3", Sound::HeroAttackFinal, 1200, Art::Effect},
        {"sounds/SFX/hero_appear.mp3", Sound::HeroAppear, 1500, Art::Effect},
        {"sounds/SFX/hero_transform.mp3", Sound::HeroTransform, 1000, Art::Effect},
    };
    // The initialiser is positional, so it must follow the field order of Entry. A sound's length
    // goes in width and its id in a: add_base.mp3 gets width 500, height 0 and the number of
    // Sound::AddBase.
    for (const Row& r : rows)
        out.push_back({r.path, FileKind::Mp3, r.ms, 0, r.art, static_cast<int>(r.id), 0, 0, {}, Lang::None});
}

void addFonts(std::vector<Entry>& out) {
    // Open fonts from Debian packages under the names the game asks for.
    struct Row {
        const char* path;
        // Absolute path on the machine that has the font packages installed, unlike path, which is
        // relative to hd/.
        const char* source;
    };
    // Several names may share one source, and each still gets its own entry. The extensions of the
    // two paths need not agree: one .ttf name has an .otf source.
    static const Row fonts[] = {
        {"fonts/AGENCYB.TTF", "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf"},
        {"fonts/AGENCYR.TTF", "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf"},
        {"fonts/Neoterique.ttf", "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf"},
        // Japanese text, English captions in Japanese screens included, is one face under
        // every name the game asks for: the proportional IPA gothic (the fixed-pitch one set
        // its Latin letters apart like a typewriter's).
        {"fonts/HiraPro W3.otf", "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"},
        {"fonts/Hiragino Kaku Gothic ProN W6.otf", "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"},
        // The system font of the story scenes' Japanese narration.
        {"fonts/Arial.ttf", "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"},
    };
    // The source path travels in text, and width and height stay 0 because a font has no size
    // here.
    for (const Row& f : fonts)
        out.push_back({f.path, FileKind::Font, 0, 0, Art::FontCopy, 0, 0, 0, f.source, Lang::None});
    static const Row licences[] = {
        {"fonts/LICENSE-Liberation.txt", "/usr/share/doc/fonts-liberation/copyright"},
        {"fonts/LICENSE-BebasNeue.txt", "/usr/share/doc/fonts-bebas-neue/copyright"},
        {"fonts/LICENSE-IPAGothic.txt", "/usr/share/doc/fonts-ipafont-gothic/copyright"},
    };
    // Same layout as the fonts, with text again holding the source path; the kind and art are what
    // tell a licence from a font.
    for (const Row& l : licences)
        out.push_back({l.path, FileKind::Text, 0, 0, Art::LicenceCopy, 0, 0, 0, l.source, Lang::None});
}

}  // namespace tg::content
