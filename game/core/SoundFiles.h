/*
 * Gives the sound paths compile-time names and groups most of them into two arrays, one of music
 * and one of effects. The arrays store pointers to these constants, not copies of the text, and
 * string constants at namespace scope live for the whole run, so the pointers stay valid.
 */
#pragma once
// The game's sound files (relative to the resource folder) and the launch preload lists.
#include <array>

namespace SoundFile {

inline constexpr char BGM_BATTLE_START[] = "sounds/BGM/Battle BGM start.mp3";
inline constexpr char BGM_BATTLE_LOOP[] = "sounds/BGM/Battle BGM loop.mp3";
inline constexpr char BGM_OPENING[] = "sounds/BGM/OP3.mp3";
inline constexpr char BGM_VICTORY[] = "sounds/BGM/victory02.mp3";
inline constexpr char BGM_SUPER_HERO_LOOP[] = "sounds/BGM/super_hero_loop.mp3";
inline constexpr char BGM_ENDING[] = "sounds/BGM/ED.mp3";
inline constexpr char BGM_DISC_SCRATCH[] = "sounds/BGM/disc_scratch.mp3";

inline constexpr char SFX_CANNON_CHARGE_PRESS[] = "sounds/SFX/cannon_charge_press.mp3";
inline constexpr char SFX_ADD_BASE[] = "sounds/SFX/add_base.mp3";
inline constexpr char SFX_ATTACK_WARNING[] = "sounds/SFX/attack_warning.mp3";
inline constexpr char SFX_BUILD_REPAIR_BASE[] = "sounds/SFX/build_repair_base.mp3";
inline constexpr char SFX_CANNON_READY_CUTIN[] = "sounds/SFX/cannon_ready_cutin.mp3";
inline constexpr char SFX_CANNON12_FIRE[] = "sounds/SFX/cannon1-2_fire.mp3";
inline constexpr char SFX_CANNON34_FIRE[] = "sounds/SFX/cannon3-4_fire.mp3";
inline constexpr char SFX_EXPLOSION_BIG[] = "sounds/SFX/explosion_big.mp3";
inline constexpr char SFX_EXPLOSION_SMALL[] = "sounds/SFX/explosion_small.mp3";
inline constexpr char SFX_MENU_IN_OUT[] = "sounds/SFX/menu_in_out.mp3";
inline constexpr char SFX_MISSILE_LOCKON[] = "sounds/SFX/missile_lockon.mp3";
inline constexpr char SFX_MOTHER_BASE_TRANSFORM[] = "sounds/SFX/mother_base_transform.mp3";
inline constexpr char SFX_PURCHASE_FAIL[] = "sounds/SFX/purchase_fail.mp3";
// A printf pattern, not a path: it needs a number put in before a file can be opened, and 3 gives
// "sounds/SFX/hero_attack03.mp3". The 0 is literal text, so the pattern fits one-digit numbers.
inline constexpr char SFX_HERO_ATTACK_FORMAT[] = "sounds/SFX/hero_attack0%d.mp3";  // 1-5
inline constexpr char SFX_HERO_FINAL_CHARGE[] = "sounds/SFX/hero_final_charge.mp3";
inline constexpr char SFX_HERO_ATTACK_FINAL[] = "sounds/SFX/hero_attack_final.mp3";
inline constexpr char SFX_HERO_APPEAR[] = "sounds/SFX/hero_appear.mp3";
inline constexpr char SFX_HERO_TRANSFORM[] = "sounds/SFX/hero_transform.mp3";
// The one effect that lies in the music folder (a projectile destroyed by touch).
inline constexpr char SFX_PROJECTILE_DESTROYED[] = "sounds/BGM/explosion_small.mp3";

// The size is written out, so change it with the list: an extra entry fails to compile, but a
// missing one leaves a null pointer at the end. BGM_ENDING and BGM_DISC_SCRATCH are not in this
// list.
inline constexpr std::array<const char*, 5> kLaunchMusic = {
    BGM_BATTLE_START, BGM_BATTLE_LOOP, BGM_OPENING, BGM_VICTORY, BGM_SUPER_HERO_LOOP,
};

// Holds 13 named effects, the five numbered hero attacks and four more hero effects, 22 in all.
// The hero attacks are spelled out because SFX_HERO_ATTACK_FORMAT is no path by itself.
inline constexpr std::array<const char*, 22> kLaunchEffects = {
    SFX_CANNON_CHARGE_PRESS, SFX_ADD_BASE, SFX_ATTACK_WARNING, SFX_BUILD_REPAIR_BASE,
    SFX_CANNON_READY_CUTIN, SFX_CANNON12_FIRE, SFX_CANNON34_FIRE, SFX_EXPLOSION_BIG,
    SFX_EXPLOSION_SMALL, SFX_MENU_IN_OUT, SFX_MISSILE_LOCKON, SFX_MOTHER_BASE_TRANSFORM,
    SFX_PURCHASE_FAIL,
    "sounds/SFX/hero_attack01.mp3", "sounds/SFX/hero_attack02.mp3", "sounds/SFX/hero_attack03.mp3",
    "sounds/SFX/hero_attack04.mp3", "sounds/SFX/hero_attack05.mp3",
    SFX_HERO_FINAL_CHARGE, SFX_HERO_ATTACK_FINAL, SFX_HERO_APPEAR, SFX_HERO_TRANSFORM,
};

}  // namespace SoundFile
