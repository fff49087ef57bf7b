#pragma once
// The one dialog through which battle points are spent: a new forward base, an upgrade, a
// repair, a mother-base level or an auto-defence missile. A view: its owner (the
// battlefield) opens it with show(request), and its purchase button hands the offer on
// show to the owner's onBuy, which makes the purchase and answers with the receipt or the
// reason; the window then shows that outcome (the next price, a shake, closing). It reads
// the record only to show prices and counts. update() runs every frame (the price turns
// red while it is not affordable). Built once and shown or hidden, never rebuilt. Not a
// node: getRoot() is what the battlefield places over the field. While open it holds the
// battle scene's modal stack (ModalStack.h).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/catalogue/Language.h"
#include "game/battle/catalogue/Purchase.h"
#include "game/core/ModalStack.h"

namespace tg {
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Node;
class Ref;
class Sprite;
}  // namespace tg


class PopUpDialogForLayer {
public:
    // Makes the purchase of `offer`: the receipt once it is paid and stored, or why not.
    using BuyHandler = std::function<catalogue::BuyResult(const catalogue::Offer& offer)>;

    static constexpr int kRows = 6;
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kEaseRate = 3;

    // The dialog of `battle`, which outlives it (purchases refresh the battlefield); it
    // holds `modal` while open.
    explicit PopUpDialogForLayer(ModalStack& modal);
    ~PopUpDialogForLayer();
    PopUpDialogForLayer(const PopUpDialogForLayer&) = delete;
    PopUpDialogForLayer& operator=(const PopUpDialogForLayer&) = delete;

    // Builds the dialog, hidden, in the current language; its purchase button calls onBuy.
    // False only when called twice (missing pictures and fonts are logged and leave gaps).
    bool init(BuyHandler onBuy);
    // Fills the window for the request (category 0 mother base, 1..9 forward base) and
    // opens it.
    void show(const DialogRequest& request);
    // Closes at once.
    void hide();
    // Per frame: the price's colour by affordability.
    void update();

    // What the purchase button buys now: the request's offer, a damaged band's repair
    // whichever of its buttons asked.
    catalogue::Offer offer() const;
    // True when that offer cannot be paid (always when nothing is left to sell): the price
    // shows red.
    bool unaffordable() const;
    // A purchase is being shown as the window closes: a tap buys nothing.
    bool isBusy() const { return busy; }

    void ItemBtnCallback(tg::Ref* sender);
    void cancelBtnCallback(tg::Ref* sender);

    static std::string GetStringByScore(int64_t value);

    // What the battlefield, the battle scene and tests reach.
    tg::Node* getRoot() const { return rootNode.get(); }
    bool isOpen() const;
    int getCategory() const { return request.category; }
    tg::Node* getContainer() const { return container; }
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
    // The window's text for a forward-base request.
    enum class Wording { UpgradeOpen, UpgradeLocked, Base, Repair };
    Wording wording() const;
    void refuse(catalogue::Refusal refusal);
    void showForwardBasePurchase(const catalogue::Receipt& receipt);
    void showMotherBasePurchase(const catalogue::Receipt& receipt);

    ModalStack& modal;
    ModalHold hold;
    BuyHandler onBuy;
    DialogRequest request{1};
    tg::RefPtr<tg::Node> rootNode;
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
