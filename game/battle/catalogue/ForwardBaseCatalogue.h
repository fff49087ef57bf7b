#pragma once
// The nine forward-base categories: names, texts, powers, prices and their three upgrades.
#include "game/battle/catalogue/Language.h"

#include <array>
#include <cstdint>
#include <string>

namespace catalogue {

constexpr int kFirstCategory = 1;
constexpr int kLastCategory = 9;
constexpr int kUpgradesPerCategory = 3;

constexpr bool isForwardBaseCategory(int category) {
    return category >= kFirstCategory && category <= kLastCategory;
}

// Upgrade k (1..3): multiplies the category's power; unlocked by the number of bases alone.
struct UpgradeInfo {
    Text name;
    int64_t price;
    // Flavour text, two lines per language; an empty second line is "".
    std::array<const char*, 2> flavourEnglish;
    std::array<const char*, 2> flavourJapanese;
};

struct ForwardBaseInfo {
    int category;
    Text name;                         // dialog name
    const char* panelNameEnglish;      // upper case, as printed on the band panel
    Text panelDescription;             // one line on the unbuilt panel
    std::array<Text, 2> dialogDescription;  // two lines in the dialog, trailing blanks kept
    int64_t basePower;                 // attack per base per second
    int64_t firstPrice;
    int64_t secondPrice;
    float growth;                      // per further base, applied in single precision
    double repairFactor;               // share of the points held that a repair may cost
    std::array<UpgradeInfo, kUpgradesPerCategory> upgrades;
};

// The category's row, or null outside 1..9.
const ForwardBaseInfo* forwardBase(int category);

// Name on the band panel: upper case in English (typo included), the dialog name in Japanese.
const char* panelName(const ForwardBaseInfo& info, Language language);

// Pictures of category N: building, panel outline, band wall, and upgrade k's icon (the band
// panel's "0%d_0%d" and the dialog's "%d%d_0%d" name the same files).
std::string buildingPicture(int category);
std::string outlinePicture(int category);
std::string wallPicture(int category);
std::string upgradeIconPicture(int category, int k);

// Multipliers ×2, ×20, ×200 for upgrades 1..3; quantities 20, 50, 100 unlock them.
constexpr std::array<int64_t, kUpgradesPerCategory> kUpgradeMultipliers{2, 20, 200};
constexpr std::array<int64_t, kUpgradesPerCategory> kUpgradeUnlockQuantity{20, 50, 100};

// Whether upgrade k (1..3) can be bought with `quantity` bases; false for any other k.
bool isUpgradeUnlocked(int k, int64_t quantity);

// The dialog's four lines for upgrade k (1..3) of a category: effect line(s) then flavour.
// Empty lines for an unknown category or k.
std::array<std::string, 4> upgradeTextLines(int category, int k, Language language);

}  // namespace catalogue
