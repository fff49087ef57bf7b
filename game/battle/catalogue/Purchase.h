#pragma once
// One purchase from the build dialog, from the offer to the disk. buy() decides from the
// record alone what an offer costs and what it changes (a receipt), or why it cannot be
// made; apply() makes the receipt true in the record; commit() writes the points and what
// was bought in one store transaction, so a crash at any moment keeps both or neither (a
// bought base is never kept with its price refunded). The battle's purchase (Purchasing.h)
// calls these and nothing else spends points.
#include <cstdint>
#include <optional>
#include <variant>

#include "game/core/TutorialStatus.h"

struct SaveRecord;
namespace tg {
class Store;
}

namespace catalogue {

enum class OfferKind { Base, Upgrade, Repair, MotherLevel, Missile };

struct Offer {
    OfferKind kind = OfferKind::Base;
    int category = 0;    // 1..9 for a base, an upgrade or a repair; 0 for the mother base
    int upgrade = 0;     // 1..3 for an upgrade
    bool busy = false;   // the window is still closing after the last purchase

    bool operator==(const Offer&) const = default;
};

enum class Refusal {
    TooFewPoints,  // the points held do not pay the price
    Busy,          // a purchase is still being shown; a second tap buys nothing
    Maximum,       // the stock is full or the top level reached
    Unavailable,   // nothing of that name to sell: an unknown category or upgrade, one still
                   // locked or already bought, a category that is not damaged
};
const char* refusalName(Refusal refusal);

struct Receipt {
    Offer offer;
    int64_t price = 0;        // points
    int64_t scoreAfter = 0;   // tenths: the points held once paid
    int64_t totalScore = 0;   // tenths: unchanged, written beside the score
    int countAfter = 0;       // bases, mother-base level index or missiles after the purchase

    bool operator==(const Receipt&) const = default;
};

using BuyResult = std::variant<Receipt, Refusal>;

// The price of an offer in points, as the dialog shows it: the largest int64 for an offer
// that cannot be bought (never affordable), 0 at the mother base's top level.
int64_t offerPrice(const SaveRecord& record, const Offer& offer);

// Pure: reads the record, changes nothing.
BuyResult buy(const SaveRecord& record, const Offer& offer);

// The record as the purchase leaves it: points paid, the item counted.
void apply(const Receipt& receipt, SaveRecord& record);

// Writes the points held, the total and what was bought in one transaction (inside an
// outer Store::Batch: with it). True when it is on disk (or kept for the outer batch);
// false when the disk refused and the writes wait in memory, as any delayed write does.
bool commit(const Receipt& receipt, tg::Store& store);

// The status the tutorial moves on to when the receipt completes the step it waits at (the
// first base while it leads through building, the repair while it leads through that), or
// none.
std::optional<TutorialStatus> tutorialStatusAfter(TutorialStatus now, const Receipt& receipt);

}  // namespace catalogue
