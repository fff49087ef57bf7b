/*
 * Runs the build dialog, which sells forward bases, their upgrades and repairs, mother-base levels
 * and missiles. init() builds one hidden node tree that is reused; show() stores the request,
 * refills the labels, takes a hold on the modal stack and grows the window. A purchase tap sends
 * offer() to the handler, and the answer decides whether the window shakes, refills for the next
 * purchase or shrinks away. hide() ends each showing and gives the hold back. Call init() before
 * show(), which does nothing without the tree.
 */
#include "game/ui/PopUpDialogForLayer.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/battle/catalogue/ForwardBaseCatalogue.h"
#include "game/battle/catalogue/ForwardBaseRules.h"
#include "game/battle/catalogue/MotherBaseCatalogue.h"
#include "game/core/AppDelegate.h"
#include "game/core/AudioManager.h"
#include "game/core/Fonts.h"
#include "game/core/GameLanguage.h"
#include "game/core/NumberText.h"
#include "game/core/SaveRecord.h"
#include "game/core/SoundFiles.h"
#include "game/core/Tenths.h"
#include "game/core/Util.h"
#include "game/services/CommonFunction.h"
#include "game/ui/NodeBuilders.h"
#include "game/ui/Style.h"

using catalogue::Language;

namespace {

constexpr char kWindowPicture[] = "UI/menu_popup_window_L.png";
constexpr char kWarningWindowPicture[] = "UI/menu_popup_window_warning_L.png";
constexpr const char* kBlackoutPicture = style::kBlackoutPicture;
constexpr char kFirstUpgradeIcon[] = "UI/forward base upgrades/01_01.png";
constexpr const char* kCloseButton = style::kCloseButtonPicture;
constexpr char kWarningCloseButton[] = "UI/btn_open_close_warning.png";
constexpr char kWarningCloseButtonPressed[] = "UI/btn_open_close_warning_press.png";

constexpr tg::Color3B kHeadingColor = style::kHeadingText;
constexpr tg::Color3B kBodyColor = style::kBodyText;
constexpr tg::Color3B kPriceColor{253, 209, 78};
constexpr tg::Color3B kUnaffordableColor{237, 30, 25};
constexpr tg::Color3B kLockTitleColor{255, 180, 180};
constexpr tg::Color3B kLockTextColor{255, 58, 59};

// Separate tags let a shake be restarted without stopping the growing or shrinking, and the other
// way round.
constexpr int kShakeTag = 0x5a4b;
constexpr int kScaleTag = 0x5a4c;

std::string format(const char* pattern, auto... args) {
    // snprintf cuts the result at 255 bytes plus the terminator. Pass strings as C strings, since
    // a std::string cannot go through its variable arguments.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// The dialog's labels start empty and centre their text vertically in their box.
tg::Label* addTextLabel(tg::Node* parent, const std::string& font, float size, tg::Size box, tg::TextHAlignment align,
                        tg::Color3B color, tg::Vec2 anchor, tg::Vec2 at) {
    return addLabel(parent, "", font, size, color, anchor, at, box, align, tg::TextVAlignment::Center);
}

// A row is one line of at most the row's width: a longer text is narrowed to fit instead
// of wrapping into the rows above and below (the stand-in fonts run wider than the
// pictures were drawn for).
constexpr float kRowWidth = 420;

void setRowText(tg::Label* label, const std::string& text) { setTextWithin(label, text, kRowWidth); }

}  // namespace

PopUpDialogForLayer::PopUpDialogForLayer(ModalStack& modal) : modal(modal) {}

PopUpDialogForLayer::~PopUpDialogForLayer() {
    // The buttons and the closing action capture this dialog, so its tree is taken out of the
    // scene with it.
    if (rootNode) rootNode->removeFromParent();
}

// The leading :: picks the free function; without it the method would call itself for ever.
std::string PopUpDialogForLayer::GetStringByScore(int64_t value) { return ::GetStringByScore(value); }

bool PopUpDialogForLayer::init(BuyHandler buyHandler) {
    // A second run would replace the tree and every label pointer, so it is refused and the first
    // handler stays in place.
    if (rootNode) {
        tg::log::error("PopUpDialogForLayer::init called twice");
        return false;
    }
    onBuy = std::move(buyHandler);
    language = catalogue::languageFromEngineCode(GameLanguage::code());
    rootNode = tg::Node::create();
    if (auto blackout = tg::Sprite::create(kBlackoutPicture)) {
        blackout->setPosition(Util::POINT_CENTER);
        rootNode->addChild(blackout, -1);
    }
    auto box = tg::Node::create();
    box->setPosition(Util::POINT_CENTER);
    // The resting place of the container. shake() swings around it and show() returns to it.
    // Everything inside the container is placed relative to this point, the middle of the screen.
    containerHome = Util::POINT_CENTER;
    container = box.get();
    rootNode->addChild(box);

    float height = 520;  // the window picture's size when it is missing
    if (auto window = tg::Sprite::create(kWindowPicture)) {
        height = window->getContentSize().height;
        // Puts the lower edge at -160 whatever the picture's height: with 520 the centre is at 100
        // and the window reaches from -160 to 360. buildMenus() relies on the same edges.
        window->setPosition(0, height / 2 - 160);
        windowSprite = window.get();
        container->addChild(window);
    }
    windowHeight = height;
    buildRows(height);
    buildPriceLabels(height);
    buildMenus(height);
    // Besides hiding the tree, this brings back the icon ads on devices that are not tablets, so
    // they show once the dialog is ready.
    hide();
    setContent();
    return true;
}

void PopUpDialogForLayer::buildRows(float height) {
    const bool japanese = language == Language::Japanese;
    const float headingSize = japanese ? 24 : 26;
    const float bodySize = japanese ? 21 : 28;
    // Sized to their text (one line each) and narrowed to the 420-wide row by setRowText.
    for (int row = 0; row < kRows; ++row) {
        // With a height of 520, row 0 lies at 240 and row 3 at 150. The heading and the body label
        // of a row share this spot, so a fill function writes to just one of the two.
        const tg::Vec2 at{-200, height / 2 - 20 - 30.0f * float(row)};
        rowLabels[size_t(row)][0] = addTextLabel(container, fonts::display(), headingSize, {}, tg::TextHAlignment::Left,
                                             kHeadingColor, {0, 0.5f}, at);
        rowLabels[size_t(row)][1] = addTextLabel(container, fonts::bold(), bodySize, {}, tg::TextHAlignment::Left,
                                             kBodyColor, {0, 0.5f}, at);
    }
}

void PopUpDialogForLayer::buildPriceLabels(float height) {
    priceLabel = addTextLabel(container, fonts::display(), 24, {}, tg::TextHAlignment::Center, kPriceColor, {0.5f, 0.5f},
                          {-20, height / 2 - 220});
    // The x given here is only a start; setPriceText() moves the label whenever the price changes.
    ptsLabel = addTextLabel(container, fonts::display(), 20, {}, tg::TextHAlignment::Center, kPriceColor, {0.5f, 0.5f},
                        {0, height / 2 - 220});
    lockTitleLabel = addTextLabel(container, fonts::display(), 24, {390, 28}, tg::TextHAlignment::Center, kLockTitleColor,
                              {0.5f, 0.5f}, {0, height / 2 - 140});
    lockTextLabel = addTextLabel(container, fonts::bold(), 24, {390, 80}, tg::TextHAlignment::Center, kLockTextColor,
                             {0.5f, 0.5f}, {0, height / 2 - 195});
    if (auto icon = tg::Sprite::create(kFirstUpgradeIcon)) {
        // The icon takes the place of the price, which is why fillUpgradeOpen() shows one or the
        // other, never both.
        icon->setPosition(0, height / 2 - 230);
        icon->setVisible(false);
        upgradeIcon = icon.get();
        container->addChild(icon);
    }
}

void PopUpDialogForLayer::buildMenus(float height) {
    // The edges of the window as init() places it: 360 and -160 for a height of 520.
    const float windowTop = height - 160;
    const float windowBottom = -160;
    auto close = tg::MenuItemImage::create(kCloseButton, kCloseButton, [this](tg::Ref* s) { cancelBtnCallback(s); });
    auto purchase = tg::MenuItemImage::create(Util::changeImageByLanguage("UI/btn_purchase"),
                                              Util::changeImageByLanguage("UI/btn_purchase_press"),
                                              [this](tg::Ref* s) { ItemBtnCallback(s); });
    if (close) {
        close->setRotation(45);
        close->setPosition(190, windowTop);
        closeButton = close.get();
    }
    if (purchase) {
        // Leaves 20 units below the button: one 60 high has its centre at -110 and its lower edge
        // at -140.
        purchase->setPosition(0, windowBottom + purchase->getContentSize().height / 2 + 20);
        purchaseButton = purchase.get();
    }
    auto menu = tg::Menu::create(close, purchase);
    menu->setPosition(0, 0);
    buttonMenu = menu.get();
    container->addChild(menu);

    auto warningClose = tg::MenuItemImage::create(kWarningCloseButton, kWarningCloseButtonPressed,
                                                  [this](tg::Ref* s) { cancelBtnCallback(s); });
    if (warningClose) {
        warningClose->setRotation(45);
        warningClose->setPosition(190, windowTop);
        warningCloseButton = warningClose.get();
    }
    // The warning window has its own menu with a close button and nothing to buy. showParts()
    // shows one menu and hides the other, so the two close buttons in the same corner do not
    // compete for a tap.
    auto warning = tg::Menu::create(warningClose);
    warning->setPosition(0, 0);
    warning->setVisible(false);
    warningMenu = warning.get();
    container->addChild(warning);
}

// The texts come from the catalogue in the language chosen at init.
void PopUpDialogForLayer::setContent() { language = catalogue::languageFromEngineCode(GameLanguage::code()); }

// Stays true while the window shrinks, until hide() runs; the busy flag covers purchases in that
// time.
bool PopUpDialogForLayer::isOpen() const { return rootNode && rootNode->isVisible(); }

tg::Label* PopUpDialogForLayer::getRowLabel(int row, bool heading) const {
    // A row out of range gives null, which the text helpers ignore, so writing to a row that does
    // not exist has no effect.
    if (row < 0 || row >= kRows) return nullptr;
    return rowLabels[size_t(row)][heading ? 0 : 1];
}


// --- what is offered -------------------------------------------------------------------

catalogue::Offer PopUpDialogForLayer::offer() const {
    catalogue::Offer offer;
    offer.category = request.category;
    // Goes along with the offer so that the handler can answer Busy to a second tap, which
    // refuse() then drops without a sound.
    offer.busy = busy;
    if (request.category >= 1) {
        // Damage comes before the requested tier: asking for tier 2 of a damaged category still
        // offers its repair.
        if (game().categoryDisabled[size_t(request.category)]) {
            offer.kind = catalogue::OfferKind::Repair;
        } else if (request.upgradeTier >= 1) {
            offer.kind = catalogue::OfferKind::Upgrade;
            offer.upgrade = request.upgradeTier;
        } else {
            offer.kind = catalogue::OfferKind::Base;
        }
    } else {
        // Category 0 is the mother base, where the missiles flag alone chooses between the two
        // things it sells.
        offer.kind = request.missiles ? catalogue::OfferKind::Missile : catalogue::OfferKind::MotherLevel;
    }
    return offer;
}

PopUpDialogForLayer::Wording PopUpDialogForLayer::wording() const {
    // A damaged category sells only its repair (offer()), whichever of the band's buttons
    // asked: the window shows what the purchase button does.
    if (game().categoryDisabled[size_t(request.category)]) return Wording::Repair;
    // An unlocked tier has the same wording whether it is owned or not; fillUpgradeOpen() tells
    // the two apart.
    if (request.upgradeTier >= 1) return request.tierUnlocked ? Wording::UpgradeOpen : Wording::UpgradeLocked;
    return Wording::Base;
}

// Nothing left to sell is priced above any points held.
bool PopUpDialogForLayer::unaffordable() const {
    // The score is kept in tenths and the price in points, so it is converted first. Holding
    // exactly the price is enough: 500 points can pay 500.
    return Tenths(game().score).points() < catalogue::offerPrice(game(), offer());
}

void PopUpDialogForLayer::update() {
    if (!isOpen()) return;
    // Worked out again on each call, since the score can change while the window is open.
    const tg::Color3B color = unaffordable() ? kUnaffordableColor : kPriceColor;
    if (priceLabel) priceLabel->setColor(color);
    if (ptsLabel) ptsLabel->setColor(color);
}

// --- opening and filling ---------------------------------------------------------------

void PopUpDialogForLayer::show(const DialogRequest& newRequest) {
    if (!rootNode) return;
    // The category later serves as an index into the game's arrays, so a bad one is turned away
    // before the ads, the sound or the current request are touched.
    if (newRequest.category < 0 || newRequest.category > catalogue::kLastCategory) {
        tg::log::error("PopUpDialogForLayer::show: no category %d", newRequest.category);
        return;
    }
    CommonFunction::getInstance()->hideWebViewIconAds();
    // Undoes what the last purchase left behind: an upgrade disables the button, and a closing
    // purchase sets busy. Without both resets the reopened window could not sell.
    if (purchaseButton) purchaseButton->setEnabled(true);
    busy = false;
    AudioManager::playEff(SoundFile::SFX_MENU_IN_OUT);
    // Must be set before fillWindow(), because the fill functions, wording() and offer() all read
    // the request from here.
    request = newRequest;
    fillWindow();

    // When show() is called on a window still open or shrinking, the hold from before is kept, so
    // hide() has just one to release.
    if (!hold) hold = modal.hold("build dialog");
    rootNode->setVisible(true);
    // A close still running from the last purchase must not hide the new content.
    container->stopAllActions();
    // A shake stopped half-way can leave the window up to 20 units off its place.
    container->setPosition(containerHome);
    container->setScale(0);
    auto grow = tg::EaseInOut::create(tg::ScaleTo::create(kOpenSeconds, 1), kEaseRate);
    // The tag lets closeAnimated() stop the growth if the window is closed before it is fully
    // open.
    container->runAction(grow)->setTag(kScaleTag);
}

void PopUpDialogForLayer::fillWindow() {
    // Mother-base requests are settled here, so wording() is asked only about categories from 1
    // upwards.
    if (request.category == 0) {
        if (request.missiles) fillMissile();
        else fillMotherLevel();
        return;
    }
    switch (wording()) {
        case Wording::UpgradeOpen: fillUpgradeOpen(); break;
        case Wording::UpgradeLocked: fillUpgradeLocked(); break;
        case Wording::Repair: fillRepair(); break;
        case Wording::Base: fillBase(); break;
    }
}

// Sets the visibility of each optional part on every fill, so nothing carries over from the
// previous offer. Parts whose picture or font failed to load are skipped.
void PopUpDialogForLayer::showParts(bool price, bool purchase, bool icon, bool warningWindow) {
    if (priceLabel) priceLabel->setVisible(price);
    if (ptsLabel) ptsLabel->setVisible(price);
    if (purchaseButton) purchaseButton->setVisible(purchase);
    if (upgradeIcon) upgradeIcon->setVisible(icon);
    if (buttonMenu) buttonMenu->setVisible(!warningWindow);
    if (warningMenu) warningMenu->setVisible(warningWindow);
    // The same sprite changes its picture, while the positions stay those worked out from the
    // normal window's height.
    if (windowSprite) windowSprite->setSpriteFrame(warningWindow ? kWarningWindowPicture : kWindowPicture);
}

// Each fill function writes just the rows it needs, so it calls this first; otherwise lines of the
// previous offer would remain between the new ones.
void PopUpDialogForLayer::clearRows() {
    for (auto& row : rowLabels) {
        setRowText(row[0], "");
        setRowText(row[1], "");
    }
    setText(lockTitleLabel, "");
    setText(lockTextLabel, "");
}

void PopUpDialogForLayer::setHeading(int row, const std::string& text) { setRowText(getRowLabel(row, true), text); }
void PopUpDialogForLayer::setBody(int row, const std::string& text) { setRowText(getRowLabel(row, false), text); }

void PopUpDialogForLayer::setPriceText(const std::string& text, bool withPts) {
    setText(priceLabel, text);
    setText(ptsLabel, withPts ? "PTS" : "");
    // "PTS" follows the price, 10 units to the right of its right edge.
    if (ptsLabel) ptsLabel->setPositionX(widthOf(priceLabel) / 2 + widthOf(ptsLabel) / 2 - 10);
}

void PopUpDialogForLayer::setPrice(int64_t price) { setPriceText(GetStringByScore(price), true); }

void PopUpDialogForLayer::fillMotherLevel() {
    const int n = game().baseCount[0];
    showParts(true, true, false, false);
    clearRows();
    // The count starts at 0 for level 1, so the next level is n + 2: with n = 0 the window offers
    // level 2. The price function takes n itself, not the level.
    const catalogue::MotherBaseLevel& next = catalogue::motherBaseLevel(n + 2);
    setPrice(catalogue::motherBaseLevelUpPrice(n));
    setHeading(0, format("UPGRADE TO LV. %d", n + 2));
    setHeading(1, format("ATTACK POWER: %s", GetStringByScore(next.cannonDamage).c_str()));
    setBody(3, next.description[0].in(language));
    setBody(4, next.description[1].in(language));
}

void PopUpDialogForLayer::fillMissile() {
    const bool japanese = language == Language::Japanese;
    showParts(true, true, false, false);
    clearRows();
    // An empty price means there is no further level, so the text stands alone without "PTS". The
    // purchase button stays visible, and a Maximum refusal for missiles shakes the window.
    if (auto price = catalogue::missilePrice(game().defenseLevel)) setPrice(*price);
    else setPriceText("MAX LEVEL", false);
    setHeading(0, japanese ? "自動防衛ミサイル" : "AUTO DEFENSE MISSILES");
    setBody(3, japanese ? "自動防衛ミサイルは、あなたが" : "Auto defense missiles will only activate");
    setBody(4, japanese ? "戦場を離れている間のみ動作します。" : "when you leave the battlefield.");
}

void PopUpDialogForLayer::fillUpgradeOpen() {
    const int category = request.category;
    const int k = request.upgradeTier;
    const catalogue::ForwardBaseInfo* info = catalogue::forwardBase(category);
    const bool owned = request.tierOwned;
    // A tier already owned shows its icon and has neither price nor purchase button; one not yet
    // owned shows the reverse.
    showParts(!owned, !owned, owned, false);
    clearRows();
    if (owned && upgradeIcon) {
        // Both numbers are padded to two digits: category 7 with tier 2 gives "07_02.png", and
        // category 12 gives "12_02.png".
        upgradeIcon->setSpriteFrame(format("UI/forward base upgrades/%d%d_0%d.png", category / 10, category % 10, k));
    }
    setPrice(catalogue::offerPrice(game(), offer()));
    // The tier is used as k - 1 in the upgrades array, so an unknown category or tier leaves the
    // rows empty instead of reading outside it.
    if (info && k >= 1 && k <= catalogue::kUpgradesPerCategory) {
        setHeading(0, info->upgrades[size_t(k - 1)].name.in(language));
        const auto lines = catalogue::upgradeTextLines(category, k, language);
        // The four lines fill rows 2 to 5, leaving row 1 blank beneath the heading.
        for (int i = 0; i < 4; ++i) setBody(2 + i, lines[size_t(i)]);
    }
}

void PopUpDialogForLayer::fillUpgradeLocked() {
    const int k = request.upgradeTier;
    const catalogue::ForwardBaseInfo* info = catalogue::forwardBase(request.category);
    // Neither price nor purchase button: the warning window can only be closed.
    showParts(false, false, false, true);
    clearRows();
    setPriceText("", false);
    const int quantity =
        k >= 1 && k <= catalogue::kUpgradesPerCategory ? int(catalogue::kUpgradeUnlockQuantity[size_t(k - 1)]) : 0;
    if (language == Language::Japanese) {
        setText(lockTitleLabel, "UpgradeがLockされています");
        // The Japanese sentence names the base before the number and the English one after it, so
        // the arguments change places with the pattern.
        setText(lockTextLabel, format("%sの設置数が%d必要です。", info ? info->name.japanese : "", quantity));
    } else {
        setText(lockTitleLabel, "Upgrade Item Locked!");
        setText(lockTextLabel, format("Requires %d %s to unlock.", quantity, info ? info->name.english : ""));
    }
}

void PopUpDialogForLayer::fillBase() {
    const int category = request.category;
    const catalogue::ForwardBaseInfo* info = catalogue::forwardBase(category);
    const bool japanese = language == Language::Japanese;
    showParts(true, true, false, false);
    clearRows();
    // The price depends on how many bases stand already, which is why a purchase that keeps the
    // window open calls this method again.
    setPrice(catalogue::priceForNextBase(category, game().baseCount[size_t(category)]));
    if (!info) return;
    setHeading(0, info->name.in(language));
    setHeading(1, format(japanese ? "設置数: %d" : "Quantity: %d", game().baseCount[size_t(category)]));
    setBody(3, info->dialogDescription[0].in(language));
    setBody(4, info->dialogDescription[1].in(language));
}

void PopUpDialogForLayer::fillRepair() {
    const bool japanese = language == Language::Japanese;
    showParts(true, true, false, false);
    clearRows();
    // The repair price is read from the game state for this category, not worked out from the
    // catalogue.
    setPrice(game().repairPrice[size_t(request.category)]);
    setHeading(0, japanese ? "高速修復" : "Quick Repair Units");
    setBody(2, japanese ? "ベースを修復するために、" : "Deploy specialized technicians ");
    setBody(3, japanese ? "専門の技術者と機材を配備します。" : "to repair base.");
}

// --- buying ----------------------------------------------------------------------------

void PopUpDialogForLayer::shake(bool withSound) {
    if (!container) return;
    // Stops just an earlier shake; a growing or shrinking window goes on scaling while it shakes.
    container->stopActionByTag(kShakeTag);
    const float cx = containerHome.x;
    const float cy = containerHome.y;
    // The stopped shake may have left the window off centre, so it starts again from home. The
    // five moves take 0.2 seconds together and end at home, since each target is given from that
    // point and not from the last position.
    container->setPosition(containerHome);
    auto shaking = tg::Sequence::create({
        tg::MoveTo::create(0.025f, {cx + 20, cy}),
        tg::MoveTo::create(0.05f, {cx - 20, cy}),
        tg::MoveTo::create(0.05f, {cx + 10, cy}),
        tg::MoveTo::create(0.05f, {cx - 10, cy}),
        tg::MoveTo::create(0.025f, {cx, cy}),
    });
    container->runAction(shaking)->setTag(kShakeTag);
    if (withSound) AudioManager::playEff(SoundFile::SFX_PURCHASE_FAIL);
}

void PopUpDialogForLayer::ItemBtnCallback(tg::Ref* /*sender*/) {
    if (!isOpen()) return;
    if (!onBuy) {
        tg::log::error("PopUpDialogForLayer: no purchase handler");
        return;
    }
    // The offer is worked out at the moment of the tap from the current game state, not remembered
    // from show(). The handler carries out the purchase; this class only shows the outcome.
    const catalogue::BuyResult result = onBuy(offer());
    if (const catalogue::Refusal* refusal = std::get_if<catalogue::Refusal>(&result)) {
        refuse(*refusal);
        return;
    }
    // Reached only when the result is no refusal, so the receipt can be taken from the variant.
    const catalogue::Receipt& receipt = std::get<catalogue::Receipt>(result);
    if (receipt.offer.kind == catalogue::OfferKind::Base) AudioManager::playEff(SoundFile::SFX_ADD_BASE);
    if (receipt.offer.kind == catalogue::OfferKind::Repair) AudioManager::playEff(SoundFile::SFX_BUILD_REPAIR_BASE);
    if (receipt.offer.category >= 1) showForwardBasePurchase(receipt);
    else showMotherBasePurchase(receipt);
}

void PopUpDialogForLayer::refuse(catalogue::Refusal refusal) {
    switch (refusal) {
        case catalogue::Refusal::Busy: return;  // the window is closing: the tap buys nothing
        case catalogue::Refusal::Maximum:
            // The top mother-base level has nothing more to sell: the window just closes.
            if (offer().kind == catalogue::OfferKind::MotherLevel) {
                AudioManager::playEff(SoundFile::SFX_MENU_IN_OUT);
                closeAnimated(false);
                return;
            }
            break;
        case catalogue::Refusal::TooFewPoints:
        case catalogue::Refusal::Unavailable: break;
    }
    // Reached when points are short, the offer is unavailable, or a maximum other than the mother
    // base's is met. The window stays open for another try.
    shake(true);
}

void PopUpDialogForLayer::showForwardBasePurchase(const catalogue::Receipt& receipt) {
    switch (receipt.offer.kind) {
        case catalogue::OfferKind::Upgrade:
            // show() enables the button again, so this lasts only while the window is closing.
            if (purchaseButton) purchaseButton->setEnabled(false);
            AudioManager::playEff(SoundFile::SFX_MENU_IN_OUT);
            closeAnimated(false);
            return;
        case catalogue::OfferKind::Repair:
            AudioManager::playEff(SoundFile::SFX_MENU_IN_OUT);
            closeAnimated(false);
            break;
        // After buying a base the window stays open and is filled again, showing the raised
        // quantity and the price of the next one.
        default: fillBase(); break;
    }
    // A first base, or the repair of a category's only base.
    if (receipt.countAfter == 1) {
        AudioManager::playEff(SoundFile::SFX_BUILD_REPAIR_BASE);
        // For a repair this is the second call in a row; it only starts the shrinking afresh, as
        // closeAnimated() first stops the action with the same tag.
        closeAnimated(false);
    }
}

void PopUpDialogForLayer::showMotherBasePurchase(const catalogue::Receipt& receipt) {
    if (receipt.offer.kind == catalogue::OfferKind::Missile) {
        AudioManager::playEff(SoundFile::SFX_ADD_BASE);
        // Shows the price of the next missile level, or "MAX LEVEL" when there is none.
        fillMissile();
        // From a count of 10 on, the window shakes without the failure sound, because the purchase
        // itself succeeded.
        if (receipt.countAfter > 9) shake(false);
        return;
    }
    AudioManager::playEff(SoundFile::SFX_BUILD_REPAIR_BASE);
    AudioManager::playEff(SoundFile::SFX_MENU_IN_OUT);
    closeAnimated(false);
}

// --- closing ---------------------------------------------------------------------------

void PopUpDialogForLayer::closeAnimated(bool byCloseButton) {
    if (!container) return;
    // A purchase that closes the window takes no second tap while it shrinks.
    if (!byCloseButton) busy = true;
    // Growing and shrinking must not run together, as both set the scale. The shrinking begins at
    // the current scale, so a half-open window closes from there.
    container->stopActionByTag(kScaleTag);
    auto shrink = tg::EaseInOut::create(tg::ScaleTo::create(kOpenSeconds, 0), kEaseRate);
    // Hiding waits for the end of the shrinking, so the modal hold lasts as long as the window can
    // be seen.
    auto done = tg::CallFunc::create([this] { hide(); });
    container->runAction(tg::Sequence::create(shrink, done))->setTag(kScaleTag);
}

void PopUpDialogForLayer::cancelBtnCallback(tg::Ref* /*sender*/) {
    const TutorialStatus status = tutorialStatus();
    // In these two tutorial steps the close button does nothing and makes no sound. The window
    // then closes through the purchase: a first base and a repair both end in closeAnimated().
    if (status == TutorialStatus::BuildFirstBase || status == TutorialStatus::Repair) return;
    AudioManager::playEff(SoundFile::SFX_MENU_IN_OUT);
    closeAnimated(true);
}

void PopUpDialogForLayer::hide() {
    // Also runs from init(), before any hold was taken, so it has to work with an empty one. Once
    // released, the next show() takes a new hold.
    hold.release();
    if (rootNode) rootNode->setVisible(false);
    CommonFunction* bridge = CommonFunction::getInstance();
    // show() hides the icon ads on every device, but they return from here only on those that are
    // not tablets.
    if (!bridge->isTablet()) bridge->showWebViewIconAds();
}
