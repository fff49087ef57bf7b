/*
 * Implements the buttons that a menu presses, releases and activates. The base item holds the
 * flags and the callback, and its subclasses turn those flags into looks: the sprite item switches
 * between child nodes, the label item changes scale and colour. Overrides that alter a flag call
 * the base method as well, and the order matters because the look is worked out from the flags.
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace tg {

// --- MenuItem -------------------------------------------------------------------------

MenuItem::MenuItem() {
    // A centred anchor makes an item grow around its middle when scaled, and suits the menu's
    // align methods, which place centres.
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    auto item = RefPtr<MenuItem>::adopt(new MenuItem());
    if (!item->init()) return nullptr;
    item->callback_ = std::move(callback);
    return item;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // Keep this item alive while its callback runs (it may remove the menu).
    RefPtr<MenuItem> self(this);
    // Runs a copy, since the callback may call setCallback() and so replace the function that is
    // still running.
    Callback cb = callback_;
    cb(this);
}

// --- MenuItemSprite -------------------------------------------------------------------

RefPtr<MenuItemSprite> MenuItemSprite::create(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled,
                                              Callback callback) {
    auto item = RefPtr<MenuItemSprite>::adopt(new MenuItemSprite());
    if (!item->initWithNodes(std::move(normal), std::move(selected), std::move(disabled), std::move(callback)))
        return nullptr;
    return item;
}

bool MenuItemSprite::initWithNodes(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled,
                                   Callback callback) {
    if (!init()) return false;
    // The normal node is required because it gives the item its size and stands in for the other
    // two.
    if (!normal) {
        log::error("MenuItem: no normal picture");
        return false;
    }
    callback_ = std::move(callback);
    setNormalImage(std::move(normal));
    setSelectedImage(std::move(selected));
    setDisabledImage(std::move(disabled));
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, RefPtr<Node> node) {
    // Setting the same node again must not remove it and add it back.
    if (slot == node) return;
    if (slot) removeChild(slot.get(), true);
    slot = std::move(node);
    if (slot) {
        // The picture's lower left corner is put on the item's, so the picture and the touch box
        // line up.
        slot->setAnchorPoint({0, 0});
        slot->setPosition(0, 0);
        addChild(slot);
    }
    // Also needed when a slot is emptied: the normal picture may have to take over at once.
    updateImages();
}

void MenuItemSprite::setNormalImage(RefPtr<Node> node) {
    // Null is ignored here, unlike in the other two setters, so an initialised item keeps a normal
    // picture.
    if (!node) return;
    replaceImage(normal_, std::move(node));
    // Read through normal_, as node has been moved from.
    setContentSize(normal_->getContentSize());
}
void MenuItemSprite::setSelectedImage(RefPtr<Node> node) { replaceImage(selectedImage_, std::move(node)); }
void MenuItemSprite::setDisabledImage(RefPtr<Node> node) { replaceImage(disabled_, std::move(node)); }

void MenuItemSprite::updateImages() {
    Node* shown = normal_.get();
    // Disabled wins over pressed: an item that is both shows the disabled picture, or the normal
    // one if there is none.
    if (!enabled_ && disabled_) shown = disabled_.get();
    else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_.get();
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    // The base call comes first because updateImages() reads the flag it sets.
    MenuItem::selected();
    updateImages();
}
void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}
void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

// --- MenuItemImage --------------------------------------------------------------------

namespace {
// Empty name: none, silently. Missing file: logged, none.
RefPtr<Node> optionalSprite(const std::string& file) {
    if (file.empty()) return nullptr;
    return Sprite::create(file);
}
}  // namespace

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, Callback callback) {
    RefPtr<Node> normalSprite = Sprite::create(normal);
    // Checked here so that the log can name the file.
    if (!normalSprite) {
        log::error("MenuItemImage: cannot create without its picture %s", normal.c_str());
        return nullptr;
    }
    auto item = RefPtr<MenuItemImage>::adopt(new MenuItemImage());
    if (!item->initWithNodes(std::move(normalSprite), optionalSprite(selected), optionalSprite(disabled),
                             std::move(callback)))
        return nullptr;
    return item;
}

bool MenuItemImage::setNormalImageFile(const std::string& file) {
    RefPtr<Node> s = Sprite::create(file);
    // A failed load leaves the current picture in place.
    if (s) setNormalImage(s);
    return bool(s);
}
bool MenuItemImage::setSelectedImageFile(const std::string& file) {
    RefPtr<Node> s = Sprite::create(file);
    if (s) setSelectedImage(s);
    return bool(s);
}
bool MenuItemImage::setDisabledImageFile(const std::string& file) {
    RefPtr<Node> s = Sprite::create(file);
    if (s) setDisabledImage(s);
    return bool(s);
}

// --- MenuItemLabel --------------------------------------------------------------------

RefPtr<MenuItemLabel> MenuItemLabel::create(RefPtr<Node> label, Callback callback) {
    if (!label) {
        log::error("MenuItemLabel: no label");
        return nullptr;
    }
    auto item = RefPtr<MenuItemLabel>::adopt(new MenuItemLabel());
    if (!item->init()) return nullptr;
    item->callback_ = std::move(callback);
    item->label_ = std::move(label);
    // Remembered so that enabling the item again can undo the disabled colour.
    item->normalColor_ = item->label_->getColor();
    item->label_->setAnchorPoint({0, 0});
    item->label_->setPosition(0, 0);
    item->setContentSize(item->label_->getContentSize());
    item->addChild(item->label_);
    return item;
}

void MenuItemLabel::selected() {
    // Stored on the first press alone: a second selected() in a row would otherwise take the
    // enlarged scale as the base, going from 1.2 to 1.44.
    if (!selected_) baseScale_ = getScaleX();
    MenuItem::selected();
    // A disabled item is marked selected but does not grow.
    if (enabled_) setScale(baseScale_ * 1.2f);
}

void MenuItemLabel::unselected() {
    // Tested before the base call clears the flag. Without the test, a stray unselected() would
    // overwrite a scale set since the last press.
    if (selected_) setScale(baseScale_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateColor();
}

// Runs on both enabling and disabling, and when the disabled colour is changed, so the label is
// recoloured at once.
void MenuItemLabel::updateColor() { label_->setColor(enabled_ ? normalColor_ : disabledColor_); }

}  // namespace tg
