#pragma once
// What one battle frame produced that a part above the battlefield must act on. The
// battlefield's parts record into it as things happen (and the result and ending screens
// pushed over the battle, which leave it asks for the battle's music and share bonus); the
// battle scene drains it at the start of its frame (take()), so every event has one reader
// and is acted on once. A later request of the same kind in a frame replaces the earlier.
#include <optional>
#include <utility>

// A band's or the mother base's button asked for the build/upgrade dialog.
struct DialogRequest {
    int category = 0;           // 0 = mother base, 1-9 forward bases, 10 = closing wall
    int upgradeTier = 0;        // 0 = add bases; 1-3 = that upgrade tier
    bool tierUnlocked = false;  // the tier's base-count requirement is met (its lock is off)
    bool tierOwned = false;     // the tier is bought already
    bool missiles = false;      // the mother base's missile button: sell auto-defence missiles
};

struct BattleEvents {
    std::optional<DialogRequest> dialog;
    bool rateAsked = false;     // the rating dialog is due
    bool killStarted = false;   // the cannon's kill sequence began
    bool musicRestart = false;  // the battle music starts again from its opening track
    bool shareReward = false;   // the result screen saw a share: the share bonus is due

    // Hands the frame's events to the caller and leaves this empty.
    [[nodiscard]] BattleEvents take() { return std::exchange(*this, BattleEvents{}); }
};
