#pragma once
// The one table of every file under the resource folder "hd": what it is, how big, and how it is drawn.
// The generator walks it to produce the folder; the content check walks it to verify the result.

#include <string>
#include <vector>

namespace tg::content {

enum class FileKind { Png, Jpeg, Mp3, Font, Text };

// Which drawing routine makes a picture (or which recipe makes a sound / text / font file).
enum class Art {
    // battlefield background
    Ground, FrontWall, Wall, WallRight, WallShadow, WallRail, WallLight,
    // forward bases and their panel pictures
    ForwardBase, ForwardBaseOutline, UpgradeIcon, UpgradeBought, UpgradeLocked,
    // monster
    Monster, MonsterShadow, MonsterPortrait, MonsterUnknown,
    // mother base
    MotherBase, MotherBaseLight, MotherBaseDetect, MotherBaseOutline,
    // soldiers
    Soldier, SoldierFlyAway, SoldierExplode,
    // effects
    Fireball, FireballShadow, Fire, Rocket, Explosion, Bullet, SideFlame, FireSmoke,
    BeamStart, BeamMid, BeamEnd, BeamHit, LockOn, Regen, Smoke, PointsSpark, PointsGlow,
    WarningBar, WarningGlow, CutinKey, CutinBanner,
    // super hero
    Hero, HeroCutin, HeroEmblem, HeroBurst, TapToAttack, HitCountFrame,
    // interface
    Button, IconButton, Panel, Banner, Bar, BarFrame, TopBar, NumberStrip, PtsLabel,
    MoraleMultiplier, Shade, Assistant, AssistantDialog, TextBar, HelpPicture, TapFinger,
    HeroButton, HeroButtonGlow, RechargeFrame, Tab, DamageStripes, DamageMask, AppIcon,
    // full-screen stories (JPEG) and splash
    StoryPicture, Splash,
    // non-picture files
    Music, Effect, FontCopy, LicenceCopy, LanguageTable,
};

enum class Lang { None, En, Ja };

struct Entry {
    std::string path;       // relative to hd/
    FileKind kind;
    int width = 0;          // pictures: pixels (= design units); sounds: length in milliseconds
    int height = 0;
    Art art;
    int a = 0;              // art parameters, meaning per art (type, level, frame, style ...)
    int b = 0;
    int c = 0;
    std::string text;       // caption drawn on the picture, or the source file of a copied font
    Lang lang = Lang::None;
};

// Every file, in a stable order.
const std::vector<Entry>& manifest();

// Names the game passes without extension; each exists as name + ".png" and name + "_jp.png".
const std::vector<std::string>& languagePictureNames();

// Number strips: cell size and first character of each strip the game reads as a digit font.
struct NumberStripInfo {
    std::string path;
    int cellWidth;
    int cellHeight;
    char firstChar;
    std::string characters;  // the cells in order
};
const std::vector<NumberStripInfo>& numberStrips();

const Entry* findEntry(const std::string& path);

}  // namespace tg::content
