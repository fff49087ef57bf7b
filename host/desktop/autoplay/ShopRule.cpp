/*
 * Picks one purchase per call and keeps no state between calls: offers marked first are tried
 * before the rest, which then compete on ratio().
 */
#include "host/desktop/autoplay/ShopRule.h"

#include <limits>

namespace tg::desktop {

double ShopRule::ratio(const ShopOffer& offer) {
    if (!(offer.gain > 0)) return std::numeric_limits<double>::infinity();
    return double(offer.price) / offer.gain;
}

ShopChoice ShopRule::choose(std::span<const ShopOffer> offers, int64_t points, double income) const {
    auto withinWait = [&](const ShopOffer& o) {
        // With 400 points, a price of 1000 and an income of 5 the wait is 600 / 5 = 120 seconds,
        // just within the default. Without income nothing is near.
        return income > 0 && double(o.price - points) / income <= saveUpSeconds;
    };
    // A new kind of base: buy it, or save up for it while it is near.
    const ShopOffer* first = nullptr;
    for (const ShopOffer& o : offers)
        if (o.first && (!first || o.price < first->price)) first = &o;
    if (first) {
        if (first->price <= points) return {ShopChoice::Kind::Buy, first->id};
        if (withinWait(*first)) return {ShopChoice::Kind::SaveUp, first->id};
    }
    const ShopOffer* best = nullptr;
    const ShopOffer* bestAffordable = nullptr;
    for (const ShopOffer& o : offers) {
        // An offer marked first that is too far off must not come back into the contest by its
        // ratio.
        if (o.first || !(o.gain > 0)) continue;
        if (!best || ratio(o) < ratio(*best)) best = &o;
        if (o.price <= points && (!bestAffordable || ratio(o) < ratio(*bestAffordable))) bestAffordable = &o;
    }
    if (!best) return {};
    if (best->price <= points) return {ShopChoice::Kind::Buy, best->id};
    // With nothing affordable, saving goes on however long the wait.
    if (withinWait(*best) || !bestAffordable) return {ShopChoice::Kind::SaveUp, best->id};
    return {ShopChoice::Kind::Buy, bestAffordable->id};
}

}  // namespace tg::desktop
