/*
 * Carries a purchase from an offer to a receipt, then into the record and the store. The decision
 * is made once, in buy(), which changes nothing; apply() and commit() only copy the receipt's
 * finished values and check nothing again. Because those values are absolute and not differences,
 * a receipt belongs to the record state it was computed from, and its points would overwrite any
 * earned in between. The tutorial step is derived from the same receipt.
 */
#include "game/battle/catalogue/Purchase.h"

#include "engine/platform/Store.h"
#include "game/battle/catalogue/ForwardBaseCatalogue.h"
#include "game/battle/catalogue/ForwardBaseRules.h"
#include "game/battle/catalogue/MotherBaseCatalogue.h"
#include "game/core/DataManager.h"
#include "game/core/Saturate.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Tenths.h"

namespace catalogue {
namespace {

constexpr int kTopLevelIndex = kMotherBaseLevels - 1;  // baseCount[0] at level 4

bool isForwardBase(const Offer& offer) { return isForwardBaseCategory(offer.category); }

// Why nothing of the offer's name can be sold, before any price is looked at.
std::optional<Refusal> availability(const SaveRecord& g, const Offer& offer) {
    switch (offer.kind) {
        case OfferKind::Base:
            if (!isForwardBase(offer)) return Refusal::Unavailable;
            break;
        case OfferKind::Upgrade: {
            // The range tests come first because category and upgrade index the arrays below.
            // Upgrades are numbered from 1 in offers but stored from 0, so upgrade 3 sits in slot
            // 2.
            if (!isForwardBase(offer) || offer.upgrade < 1 || offer.upgrade > kUpgradesPerCategory)
                return Refusal::Unavailable;
            const size_t c = size_t(offer.category);
            if (g.unlockedUpgrade[c][size_t(offer.upgrade - 1)] || !isUpgradeUnlocked(offer.upgrade, g.baseCount[c]))
                return Refusal::Unavailable;
            break;
        }
        case OfferKind::Repair:
            // The category test must stay on the left: it short-circuits before an out-of-range
            // category can index the array.
            if (!isForwardBase(offer) || !g.categoryDisabled[size_t(offer.category)]) return Refusal::Unavailable;
            break;
        case OfferKind::MotherLevel:
            if (offer.category != 0) return Refusal::Unavailable;
            // The count for category 0 is a level index, so level 4 is index 3 and nothing is sold
            // from there on.
            if (g.baseCount[0] >= kTopLevelIndex) return Refusal::Maximum;
            break;
        case OfferKind::Missile:
            if (offer.category != 0) return Refusal::Unavailable;
            // An empty price is what marks a full stock, so the limit lives in missilePrice()
            // alone.
            if (!missilePrice(g.defenseLevel)) return Refusal::Maximum;
            break;
    }
    return std::nullopt;
}

// Indexes by category without a check, so it may run only after availability() has accepted the
// offer. Upgrades and repairs fall through to the unchanged count.
int countAfter(const SaveRecord& g, const Offer& offer) {
    switch (offer.kind) {
        case OfferKind::Base: return g.baseCount[size_t(offer.category)] + 1;
        case OfferKind::MotherLevel: return g.baseCount[0] + 1;
        case OfferKind::Missile: return g.defenseLevel + 1;
        case OfferKind::Upgrade:
        case OfferKind::Repair: break;
    }
    return g.baseCount[size_t(offer.category)];
}

}  // namespace

const char* refusalName(Refusal refusal) {
    switch (refusal) {
        case Refusal::TooFewPoints: return "too few points";
        case Refusal::Busy: return "busy";
        case Refusal::Maximum: return "maximum";
        case Refusal::Unavailable: return "unavailable";
    }
    return "?";
}

// Checks ranges by itself, since it can be called with an offer buy() would refuse. It does not
// look at whether an upgrade is locked or already bought, or whether a category is damaged, so a
// finite price does not mean the offer can be made.
int64_t offerPrice(const SaveRecord& g, const Offer& offer) {
    switch (offer.kind) {
        case OfferKind::Base:
            return isForwardBase(offer) ? priceForNextBase(offer.category, g.baseCount[size_t(offer.category)]) : kInt64Max;
        case OfferKind::Upgrade: {
            const ForwardBaseInfo* info = forwardBase(offer.category);
            if (!info || offer.upgrade < 1 || offer.upgrade > kUpgradesPerCategory) return kInt64Max;
            return info->upgrades[size_t(offer.upgrade - 1)].price;
        }
        case OfferKind::Repair: return isForwardBase(offer) ? g.repairPrice[size_t(offer.category)] : kInt64Max;
        case OfferKind::MotherLevel: return motherBaseLevelUpPrice(g.baseCount[0]);
        case OfferKind::Missile: return missilePrice(g.defenseLevel).value_or(kInt64Max);
    }
    return kInt64Max;
}

BuyResult buy(const SaveRecord& g, const Offer& offer) {
    if (offer.busy) return Refusal::Busy;
    // Availability has to be settled before the price: at the top mother-base level the price is
    // 0, which would pass the points test below.
    if (const std::optional<Refusal> why = availability(g, offer)) return *why;
    const int64_t price = offerPrice(g, offer);
    // The comparison is in points while the record holds tenths. An exact match is enough: 1,000
    // tenths are 100 points, pay a price of 100 and leave 0.
    if (Tenths(g.score).points() < price) return Refusal::TooFewPoints;
    // Spending lowers only the score; the total is carried over as it stands.
    return Receipt{offer, price, saturatingSub(g.score, Tenths::fromPoints(price).tenths()), g.totalScore,
                   countAfter(g, offer)};
}

// Assigns results instead of subtracting a price, so applying the same receipt twice in a row does
// not charge twice.
void apply(const Receipt& r, SaveRecord& g) {
    const size_t c = size_t(r.offer.category);
    g.score = r.scoreAfter;
    switch (r.offer.kind) {
        case OfferKind::Base:
            g.baseCount[c] = r.countAfter;
            // Building a base also ends the category's damage, without a separate repair. commit()
            // writes the same flag, and the two must stay in step or a reload would bring the
            // damage back.
            g.categoryDisabled[c] = false;
            break;
        case OfferKind::Upgrade: g.unlockedUpgrade[c][size_t(r.offer.upgrade - 1)] = true; break;
        case OfferKind::Repair: g.categoryDisabled[c] = false; break;
        case OfferKind::MotherLevel: g.baseCount[0] = r.countAfter; break;
        case OfferKind::Missile: g.defenseLevel = r.countAfter; break;
    }
}

bool commit(const Receipt& r, tg::Store& store) {
    const int c = r.offer.category;
    // Opened before the first write so that the points and the item fall into the same
    // transaction.
    tg::Store::Batch batch(store);
    // The amounts are int64 and are stored as text, whereas the counts below are int and use the
    // integer setter.
    store.setStringForKey(SaveKey::DATA_SAVE_SCORE, int64Text(r.scoreAfter));
    store.setStringForKey(SaveKey::DATA_SAVE_TOTAL_SCORE, int64Text(r.totalScore));
    switch (r.offer.kind) {
        case OfferKind::Base:
            store.setIntegerForKey(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, c), r.countAfter);
            store.setBoolForKey(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, c), false);
            break;
        case OfferKind::Upgrade:
            // Uses the same zero-based upgrade slot as apply().
            store.setBoolForKey(SaveKey::indexed(SaveKey::DATA_UNLOCK_LIST, c, r.offer.upgrade - 1), true);
            break;
        case OfferKind::Repair:
            store.setBoolForKey(SaveKey::indexed(SaveKey::DATA_SAVE_USER_DISABLE_CATEGORY, c), false);
            break;
        case OfferKind::MotherLevel:
            store.setIntegerForKey(SaveKey::indexed(SaveKey::DATA_SAVE_USER_LATER_LEVEL, 0), r.countAfter);
            break;
        case OfferKind::Missile: store.setIntegerForKey(SaveKey::DEFENSE_LEVEL, r.countAfter); break;
    }
    return batch.commit();
}

std::optional<TutorialStatus> tutorialStatusAfter(TutorialStatus now, const Receipt& receipt) {
    struct Step {
        OfferKind kind;
        TutorialStatus waiting, next;
    };
    // Both the kind and the awaited status must match. A base bought while the tutorial waits at
    // Repair moves nothing, and kinds without a row here never advance it.
    static constexpr Step kSteps[] = {
        {OfferKind::Base, TutorialStatus::BuildFirstBase, TutorialStatus::AboutBases},
        {OfferKind::Repair, TutorialStatus::Repair, TutorialStatus::AttackAgain},
    };
    for (const Step& step : kSteps)
        if (step.kind == receipt.offer.kind && step.waiting == now) return step.next;
    return std::nullopt;
}

}  // namespace catalogue
