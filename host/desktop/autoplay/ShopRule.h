#pragma once
// How the automatic player spends its points, as a pure rule over what it has read: each
// offer's price and the attack per second it adds. It takes the offer with the fewest
// points per attack; when that one is out of reach but would be paid by the income within
// a short wait it saves up for it; otherwise it takes the best it can afford now. An offer
// the screen shows no gain for but that opens the way (a new kind of base) comes first
// under the same "buy or save up" rule.
#include <cstdint>
#include <optional>
#include <span>

namespace tg::desktop {

struct ShopOffer {
    int id = 0;           // the caller's name for it
    int64_t price = 0;    // points
    double gain = 0;      // attack per second it adds; ignored when `first`
    bool first = false;   // taken before any ratio (a new kind of base)
};

struct ShopChoice {
    enum class Kind { Nothing, Buy, SaveUp };
    Kind kind = Kind::Nothing;
    int id = 0;  // the offer bought or saved up for
    bool operator==(const ShopChoice&) const = default;
};

struct ShopRule {
    // Seconds of income the player waits for a better offer rather than buy a worse one.
    double saveUpSeconds = 120;

    // `points` held, `income` per second. Offers with no gain (and not `first`) are never
    // taken. Ties go to the earlier offer.
    ShopChoice choose(std::span<const ShopOffer> offers, int64_t points, double income) const;
    // Points per attack; +inf without a gain.
    static double ratio(const ShopOffer& offer);
};

}  // namespace tg::desktop
