#pragma once
// The monster encyclopedia: the ten kinds with their names, numbers and descriptions, and
// the rules of its pages (turning with wrap-around, unlocking by progress). Pure: the
// record dialog shows what encyclopediaPage() returns.
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "game/ui/Style.h"

namespace encyclopedia {

inline constexpr int kKinds = 10;
inline constexpr int kDescriptionLines = 4;

inline constexpr tg::Color3B kNameColour = style::kBodyText;
inline constexpr tg::Color3B kValueColour = style::kHeadingText;
inline constexpr tg::Color3B kNoDataColour{237, 30, 25};

struct Entry {
    int kind;
    const char* englishName;
    const char* japaneseName;
    int64_t totalHp;            // displayed points of the kind's first appearance
    int64_t regenerationRate;   // displayed points per regeneration tick
    std::array<const char*, kDescriptionLines> english;
    std::array<const char*, kDescriptionLines> japanese;
};

// Kind 1..10 (clamped into that range).
const Entry& entry(int kind);

// The page after (forward) or before `page`, wrapping 10 → 1 and 1 → 10. The step is
// taken first, so 0 forward is 1 (a portrait of kind k sets k − 1, then steps forward).
int turnPage(int page, bool forward);

// "#0%d%d" of the page: #001 … #010.
std::string registrationNumber(int page);

// A kind can be read once the player has met it: its number is not above the opened
// categories.
inline bool isUnlocked(int page, int openedCategories) { return page <= openedCategories; }

// Everything one page shows.
struct Page {
    int page = 1;
    bool unlocked = false;
    std::string number;
    std::string name;
    tg::Color3B nameColour;
    std::string hitPoints;
    std::string regeneration;
    tg::Color3B valueColour;
    std::array<std::string, kDescriptionLines> description;
};
Page page(int pageNumber, int openedCategories, bool japanese);

// Captions of the page's three numbers.
const char* numberCaption(bool japanese);
const char* hitPointsCaption(bool japanese);
const char* regenerationCaption(bool japanese);

}  // namespace encyclopedia
