/*
 * Carries a purchase from decision to display. Without a receipt the function ends before it
 * stores or shows anything. With one, the record, the disk and the tutorial step change inside a
 * single store batch, whose scope closes before the battlefield is told to show the result.
 */
#include "game/battle/Purchasing.h"

#include "engine/platform/Store.h"
#include "game/battle/LayerManager.h"
#include "game/core/AppDelegate.h"
#include "game/core/SaveRecord.h"

catalogue::BuyResult purchase(LayerManager& battle, const catalogue::Offer& offer) {
    SaveRecord& g = game();
    const catalogue::BuyResult result = catalogue::buy(g, offer);
    const catalogue::Receipt* receipt = std::get_if<catalogue::Receipt>(&result);
    if (!receipt) return result;
    {
        // The tutorial step a purchase completes moves on in the purchase's transaction.
        tg::Store& store = tg::Store::getInstance();
        tg::Store::Batch batch(store);
        catalogue::apply(*receipt, g);
        catalogue::commit(*receipt, store);
        if (const std::optional<TutorialStatus> next = catalogue::tutorialStatusAfter(tutorialStatus(), *receipt)) {
            storeTutorialStatus(*next);
            battle.state().tutorialSubStep = TutorialStep::Done;
            battle.state().tutorialPointerVisible = false;
        }
    }
    switch (receipt->offer.kind) {
        case catalogue::OfferKind::Base:
        case catalogue::OfferKind::Upgrade:
        case catalogue::OfferKind::Repair: battle.updateLayerInfo(); break;
        // The cannon's level is one above the count in the receipt: countAfter 2 raises it to
        // level 3.
        case catalogue::OfferKind::MotherLevel: battle.changeCannonByLevel(receipt->countAfter + 1); break;
        case catalogue::OfferKind::Missile: break;
    }
    return result;
}
