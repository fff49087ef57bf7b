#pragma once
// The battle's side of a purchase from the build dialog (its onBuy): the rules decide, the
// record, the disk and the tutorial take the receipt in one store transaction, and the
// battlefield shows what was bought (the bands rebuilt, the cannon raised). The dialog shows
// the outcome it returns.
#include "game/battle/catalogue/Purchase.h"

class LayerManager;

catalogue::BuyResult purchase(LayerManager& battle, const catalogue::Offer& offer);
