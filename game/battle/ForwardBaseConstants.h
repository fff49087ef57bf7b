#pragma once
// Per-category layout numbers of the forward-base bands; every other behaviour of the nine
// bands is shared. Indexed by category 1..9.
#include <array>
#include <optional>

struct ForwardBaseConstants {
    int category;
    float leftOffset;      // L: left grid starts this far left of the centre
    float rightOffset;     // R: right grid offset
    float spacing;         // S: between buildings in a row
    float rowLift;         // Y1: first row above the wall's centre + half a building
    float rowStep;         // D: rows go down by this much
    float extraLift;       // Y2
    float buildingScale;
    float outlineOffset;   // outline picture's x offset on the unbuilt panel
    float spawnDrop;       // dy: soldiers appear this far below a building
    std::optional<int> sortDepth;  // Z of the depth re-sort; none = buildings keep their depth
};

namespace forward_base {

inline constexpr std::array<ForwardBaseConstants, 9> kConstants{{
    {1, 90, 40, 50, 120, 60, 30, 1.00f, 233, 44, 570},
    {2, 90, 40, 50, 120, 60, 30, 1.00f, 233, 44, 570},
    {3, 90, 40, 50, 120, 60, 30, 1.00f, 228, 30, 560},
    {4, 95, 35, 51, 105, 51, 25, 0.98f, 218, 0, std::nullopt},
    {5, 90, 40, 50, 120, 60, 30, 1.00f, 230, 40, 570},
    {6, 90, 40, 50, 120, 60, 30, 1.00f, 228, 40, 570},
    {7, 90, 40, 50, 120, 60, 40, 1.00f, 243, 30, 590},
    {8, 90, 40, 50, 100, 50, 40, 1.00f, 208, 6, std::nullopt},
    {9, 90, 40, 50, 140, 70, 10, 1.00f, 236, 25, 560},
}};

// The row of category 1..9, or null.
inline const ForwardBaseConstants* constantsFor(int category) {
    return category >= 1 && category <= 9 ? &kConstants[size_t(category - 1)] : nullptr;
}

// Only the first category carries the tutorial hooks and the eased built-panel slide.
inline constexpr bool hasTutorialHooks(int category) { return category == 1; }
// Categories 2..9 keep their wall open until the category below has a base.
inline constexpr bool opensWall(int category) { return category >= 2; }

}  // namespace forward_base
