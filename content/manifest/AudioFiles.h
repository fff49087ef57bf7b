#pragma once
// Identifiers of the synthesised sounds and of the copied fonts; the manifest names the files,
// the generator has one recipe per identifier.

namespace tg::content {

enum class Sound {
    BattleStart, BattleLoop, Opening, Victory, HeroLoop, Ending, DiscScratch,
    CannonChargePress, AddBase, AttackWarning, BuildRepair, CannonReadyCutin, CannonFireShell, CannonFireBeam,
    ExplosionBig, ExplosionSmall, MenuInOut, MissileLockOn, MotherBaseTransform, PurchaseFail,
    HeroAttack1, HeroAttack2, HeroAttack3, HeroAttack4, HeroAttack5, HeroFinalCharge, HeroAttackFinal,
    HeroAppear, HeroTransform, ExplosionSmallAlt,
};

// Battle theme tempo: the loop is a whole number of bars so it repeats seamlessly.
inline constexpr int kBattleBpm = 140;
inline constexpr int kBattleLoopBars = 16;
inline constexpr int kBattleStartBars = 4;
inline constexpr int kHeroBpm = 160;
inline constexpr int kHeroLoopBars = 8;

inline constexpr int barMs(int bars, int bpm) { return bars * 4 * 60000 / bpm; }

}  // namespace tg::content
