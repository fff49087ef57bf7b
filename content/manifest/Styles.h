#pragma once
// Looks the manifest asks for and the generator draws (art parameters of interface pictures and hero poses).

namespace tg::content {

// Button looks; the generator maps each to colours.
enum ButtonStyle { Primary = 0, Secondary = 1, Warning = 2, Gold = 3, GoldArrow = 4 };
// Icon pictures on round buttons.
enum IconKind { IconPlus = 0, IconCamera, IconRecord, IconSoundOn, IconSoundOff, IconMoreApps,
                IconArrowRight, IconClose, IconCloseWarning, IconCross };
// Panel looks.
enum PanelKind { PanelBand = 0, PanelBandBuilt, PanelMotherBase, PanelPopup, PanelPopupWarning,
                 PanelRecord, PanelMonsterInfo, PanelResultTitle, PanelResultMain, PanelRateUs,
                 PanelBandText, PanelMotherBaseWing };
// Bars.
enum BarKind { BarCannon = 0, BarCannonFull, BarMonster, BarMonsterMini, BarMorale };
enum FrameKind { FrameCannon = 0, FrameMonster, FrameMonsterKill, FrameMonsterMini,
                 FrameMonsterMiniKill, FrameMorale };
// Banners (text signs).
enum BannerKind { BannerKillChance = 0, BannerUnderPowered, BannerScreenshotBonus, BannerDamaged };

// Hero poses, drawn by one routine with pose number a.
enum HeroPose { PoseAppear1 = 0, PoseAppear2, PoseDash1, PoseDash2, PoseReady1, PoseReady2, PoseReady3, PoseReady4,
                PoseAttack1, PoseAttack2, PoseAttack3, PoseAttack4, PoseAttack5, PoseAttack6, PoseAttackDash,
                PoseExplodeStart1, PoseExplodeStart2, PoseExplode1, PoseExplode2 };


}  // namespace tg::content
