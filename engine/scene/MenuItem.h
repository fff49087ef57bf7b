#pragma once
// Buttons that live in a Menu. The menu tells an item it is pressed (selected), let go
// (unselected) and, on a release inside it, activated; activate() calls the callback.
#include <functional>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace tg {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static RefPtr<MenuItem> create(Callback callback = {});

    // Calls the callback when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // The item's box in its parent's space.
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuItem();
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// Shows one of three nodes: normal, pressed, disabled (the normal one stands in for a
// missing pressed or disabled one). Content size = the normal node's.
class MenuItemSprite : public MenuItem {
public:
    // Null without a normal node.
    static RefPtr<MenuItemSprite> create(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled,
                                         Callback callback);

    void setNormalImage(RefPtr<Node> node);
    void setSelectedImage(RefPtr<Node> node);
    void setDisabledImage(RefPtr<Node> node);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    bool initWithNodes(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled, Callback callback);
    void replaceImage(RefPtr<Node>& slot, RefPtr<Node> node);
    void updateImages();

    RefPtr<Node> normal_, selectedImage_, disabled_;
};

// MenuItemSprite made from picture files (search paths). An empty name means none.
class MenuItemImage : public MenuItemSprite {
public:
    // Null with a logged error when the normal picture is missing; a missing pressed or
    // disabled picture is logged and the normal one stands in.
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback);
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        Callback callback) {
        return create(normal, selected, "", std::move(callback));
    }

    // Pictures swapped at run time (language changes); false when the file is missing.
    bool setNormalImageFile(const std::string& file);
    bool setSelectedImageFile(const std::string& file);
    bool setDisabledImageFile(const std::string& file);

protected:
    MenuItemImage() = default;
};

// A label as a button: pressed it grows a little; disabled it turns grey.
class MenuItemLabel : public MenuItem {
public:
    static RefPtr<MenuItemLabel> create(RefPtr<Node> label, Callback callback = {});

    Node* getLabel() const { return label_.get(); }
    void setDisabledColor(Color3B c) { disabledColor_ = c; updateColor(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;
    void updateColor();

private:
    RefPtr<Node> label_;
    Color3B normalColor_ = Color3B::white();
    Color3B disabledColor_{126, 126, 126};
    float baseScale_ = 1;
};

}  // namespace tg
