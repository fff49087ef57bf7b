#pragma once
// The one dialog through which battle points are spent: a new forward base, an upgrade, a
// repair, a mother-base level or an auto-defence missile. The battlefield manager owns it,
// opens it with show(request) when the battle scene hands it a band's or the mother base's
// request (BattleEvents.h), and calls update() every frame (the price turns red while it is not affordable). It is
// built once and shown or hidden, never rebuilt. Not a node: getRoot() is what the
// battlefield places over the field. While open it holds the battle scene's modal stack
// (ModalStack.h).
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "game/battle/BattleEvents.h"
#include "game/core/ModalStack.h"
#include "game/battle/catalogue/Language.h"
#include "game/battle/catalogue/Purchase.h"

namespace tg {
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Node;
class Ref;
class Sprite;
}  // namespace tg

class LayerManager;

class PopUpDialogForLayer {
public:
    // What checkItemType() returns.
    enum ItemType : int {
        kUpgrade = 0,        // the requested upgrade tier of a forward-base category
        kBase = 1,           // one more base
        kRepair = 2,         // a damaged category
        kMissile = 3,        // one auto-defence missile
        kMotherLevel = 4,    // the next mother-base level
        kMissilesFull = 5,   // nothing to sell
    };
    // What checkTypeForWord() returns for a forward-base category.
    enum WordType : int {
        kWordUpgradeOpen = 0,
        kWordUpgradeLocked = 1,
        kWordBase = 2,
        kWordRepair = 3,
    };

    static constexpr int kRows = 6;
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kEaseRate = 3;

    // The dialog of `battle`, which outlives it (purchases refresh the battlefield); it
    // holds `modal` while open.
    PopUpDialogForLayer(ModalStack& modal, LayerManager& battle);
    ~PopUpDialogForLayer();
    PopUpDialogForLayer(const PopUpDialogForLayer&) = delete;
    PopUpDialogForLayer& operator=(const PopUpDialogForLayer&) = delete;

    // Builds the dialog, hidden, in the current language. Always true (missing pictures
    // and fonts are logged and leave gaps).
    bool init();
    // Fills the window for the request (its category: 0 mother base, 1..9 forward base;
    // the tier or the missiles asked for) and opens it. A category outside 0..10 is logged.
    void show(const DialogRequest& asked);
    // Closes at once.
    void hide();
    // Per frame: the price's colour by affordability.
    void update();

    int checkItemType() const;
    int checkTypeForWord() const;
    // Price of the next base of the current category.
    int64_t getPriceForUpgrade() const;
    // Price of the current purchase kind, in points (0 for kMissilesFull).
    int64_t currentPrice() const;
    // True when the current offer cannot be paid (always for kMissilesFull).
    bool changePriceColor() const;

    void ItemBtnCallback(tg::Ref* sender);
    void cancelBtnCallback(tg::Ref* sender);

    static std::string GetStringByScore(int64_t value);

    // What the battlefield, the battle scene and tests reach.
    tg::Node* getRoot() const { return rootNode.get(); }
    bool isOpen() const;
    int getCategory() const { return category; }
    bool isBusy() const { return busy; }
    tg::Node* getContainer() const { return container; }
    tg::Sprite* getWindowSprite() const { return windowSprite; }
    tg::Menu* getButtonMenu() const { return buttonMenu; }
    tg::Menu* getWarningMenu() const { return warningMenu; }
    tg::MenuItem* getPurchaseButton() const { return purchaseButton; }
    tg::MenuItem* getCloseButton() const { return closeButton; }
    tg::MenuItem* getWarningCloseButton() const { return warningCloseButton; }
    tg::Label* getRowLabel(int row, bool heading) const;
    tg::Label* getPriceLabel() const { return priceLabel; }
    tg::Label* getPtsLabel() const { return ptsLabel; }
    tg::Label* getLockTitleLabel() const { return lockTitleLabel; }
    tg::Label* getLockTextLabel() const { return lockTextLabel; }
    tg::Sprite* getUpgradeIcon() const { return upgradeIcon; }
    // The centre the refusal shake returns to.
    tg::Vec2 getContainerHome() const { return containerHome; }

private:
    void setContent();
    void buildRows(float windowHeight);
    void buildPriceLabels(float windowHeight);
    void buildMenus(float windowHeight);
    void fillWindow();
    void fillMotherLevel();
    void fillMissile();
    void fillUpgradeOpen();
    void fillUpgradeLocked();
    void fillBase();
    void fillRepair();
    void clearRows();
    void setHeading(int row, const std::string& text);
    void setBody(int row, const std::string& text);
    void setPrice(int64_t price);
    void setPriceText(const std::string& text, bool withPts);
    void showParts(bool price, bool purchase, bool icon, bool warningWindow);
    void shake(bool withSound);
    void closeAnimated(bool byCloseButton);
    catalogue::Offer currentOffer() const;
    void refuse(catalogue::Refusal refusal);
    void advanceTutorial(catalogue::OfferKind kind);
    void showForwardBasePurchase(const catalogue::Receipt& receipt);
    void showMotherBasePurchase(const catalogue::Receipt& receipt);

    ModalStack& modal;
    ModalHold hold;
    tg::RefPtr<tg::Node> rootNode;
    LayerManager& battle;
    DialogRequest request;  // what the open window was asked for
    int category = 1;
    tg::Sprite* windowSprite = nullptr;  // the nodes below are children of rootNode's tree
    tg::Menu* buttonMenu = nullptr;
    tg::Menu* warningMenu = nullptr;
    tg::Node* container = nullptr;
    tg::MenuItem* purchaseButton = nullptr;
    tg::MenuItem* closeButton = nullptr;
    tg::MenuItem* warningCloseButton = nullptr;
    std::array<std::array<tg::Label*, 2>, kRows> rowLabels{};  // [row][0 heading, 1 body]
    tg::Label* priceLabel = nullptr;
    tg::Label* ptsLabel = nullptr;
    tg::Label* lockTitleLabel = nullptr;
    tg::Label* lockTextLabel = nullptr;
    tg::Sprite* upgradeIcon = nullptr;
    bool busy = false;
    catalogue::Language language = catalogue::Language::English;
    float windowHeight = 0;
    tg::Vec2 containerHome;
};
