/*
 * Shows what happened while the player was away, in a window that any tap closes. The node tree is
 * built once, hidden, and each show() refills the labels, refits them to the window, holds the
 * battle and grows the panel in; hide() undoes the last two at once. build() must run before
 * show(), which uses the root and panel unchecked, and create() sees to that. Both buttons lead to
 * hide(), so visibility and the hold change together.
 */
#include "game/ui/WelcomeBackPanel.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppDelegate.h"
#include "game/core/Fonts.h"
#include "game/core/SaveRecord.h"
#include "game/core/GameLanguage.h"
#include "game/core/Util.h"
#include "game/ui/NodeBuilders.h"
#include "game/ui/WelcomeBackText.h"
#include "game/ui/Style.h"

namespace {

constexpr char kPanelPicture[] = "UI/menu_welcome_back.png";
constexpr const char* kCloseButton = style::kCloseButtonPicture;
// The rows stand in a 480 x 400 window centred on the screen; the picture hangs from its top
// edge as far down as the hint needs. The layout holds without the picture.
constexpr tg::Size kPanelSize{480, 400};
constexpr float kCloseTurn = 45;
constexpr float kEaseRate = 3;
constexpr int kButtonsZOrder = 500;
constexpr tg::Color3B kTitleColour{255, 214, 90};
constexpr tg::Color3B kLineColour{230, 244, 255};
constexpr tg::Color3B kHintColour{150, 190, 215};
constexpr float kTitleY = 148;
// The picture's framed field, below the body: the hint to tap sits in it.
constexpr float kHintY = -60;
constexpr float kHintRoom = 240;
// Body lines span -200 to 200, which leaves 40 of the 480 wide window free on either side. Left
// edge and width belong together: changing one alone puts the text off centre.
constexpr float kBodyLeft = -200;
constexpr float kBodyTop = 112;
constexpr float kBodyWidth = 400;
constexpr float kLineSpacing = 29;
// Wide enough to cover any screen the layout allows, so a tap anywhere lands on it.
constexpr tg::Size kTapArea{4000, 4000};

}  // namespace

std::unique_ptr<WelcomeBackPanel> WelcomeBackPanel::create(ModalStack& modal) {
    auto panel = std::make_unique<WelcomeBackPanel>(modal);
    panel->build();
    return panel;
}

WelcomeBackPanel::WelcomeBackPanel(ModalStack& modal) : modal_(modal) {}

// A parent keeps its own reference to the root, so the tree could outlive this object. Its button
// callbacks capture this, and taking the root off the parent keeps them from being reached through
// the scene afterwards.
WelcomeBackPanel::~WelcomeBackPanel() {
    if (root_ && root_->getParent()) root_->removeFromParent();
}

void WelcomeBackPanel::build() {
    root_ = tg::Node::create();
    root_->setVisible(false);
    if (auto backdrop = tg::Sprite::create(style::kBlackoutPicture)) {
        backdrop->setPosition(Util::POINT_CENTER);
        // Covers a screen larger than the picture (tablets).
        const tg::Size s = backdrop->getContentSize();
        // The larger ratio wins so that both sides are covered: a 640 x 960 picture on a 768 x
        // 1024 screen needs 1.2 across and 1.07 down, so it is scaled by 1.2. The size test avoids
        // dividing by zero.
        if (s.width > 0 && s.height > 0)
            backdrop->setScale(std::max({1.0f, Util::POINT_SCREEN.x / s.width, Util::POINT_SCREEN.y / s.height}));
        root_->addChild(backdrop, 0);
    }

    // This item has no picture, so its size and anchor are set by hand. It lies above the backdrop
    // and below the panel.
    auto closeAnywhere = tg::MenuItem::create([this](tg::Ref*) { hide(); });
    closeAnywhere->setContentSize(kTapArea);
    closeAnywhere->setAnchorPoint({0.5f, 0.5f});
    closeAnywhere->setPosition(Util::POINT_CENTER);
    auto under = tg::Menu::create(closeAnywhere);
    under->setPosition(0, 0);
    root_->addChild(under, 1);

    auto panel = tg::Node::create();
    panel->setPosition(Util::POINT_CENTER);
    panel_ = panel.get();
    root_->addChild(panel, 2);
    if (auto picture = tg::Sprite::create(kPanelPicture)) {
        picture->setAnchorPoint({0.5f, 1});
        picture->setPosition(0, kPanelSize.height / 2);
        panel->addChild(picture);
    }

    title_ = addLabel(panel_, "", fonts::bold(), 34, kTitleColour, {0.5f, 0.5f}, {0, kTitleY});
    // The five body lines hang from their top left corners, at y = 112, 83, 54, 25 and -4. The
    // last entry of lines_ is left out here because it is the hint, with its own font size, anchor
    // and place.
    for (int i = 0; i < kLineCount - 1; ++i)
        lines_[size_t(i)] = addLabel(panel_, "", fonts::regular(), 24, kLineColour, {0, 1},
                                     {kBodyLeft, kBodyTop - kLineSpacing * float(i)});
    lines_.back() = addLabel(panel_, "", fonts::regular(), 20, kHintColour, {0.5f, 0.5f}, {0, kHintY});

    auto close = imageButton(kCloseButton, kCloseButton, [this](tg::Ref*) { hide(); });
    close->setPosition(kPanelSize.width / 2, kPanelSize.height / 2);
    close->setRotation(kCloseTurn);
    closeButton_ = close.get();
    auto menu = tg::Menu::create(close);
    menu->setPosition(0, 0);
    panel->addChild(menu, kButtonsZOrder);
}

// Every text keeps to one line: the body lines share the scale at which the widest fits,
// the title and the hint shrink alone.
void WelcomeBackPanel::layOut() {
    // Gives the scale that brings a label down to the room: 500 wide in 400 gives 0.8. Shorter
    // texts are never enlarged, and a missing label counts as 1, so it doesn't affect the shared
    // scale.
    auto fit = [](const tg::Label* label, float room) {
        const float width = label ? label->getContentSize().width : 0;
        return width > room ? room / width : 1.0f;
    };
    float bodyScale = 1;
    for (size_t i = 0; i + 1 < lines_.size(); ++i) bodyScale = std::min(bodyScale, fit(lines_[i], kBodyWidth));
    for (size_t i = 0; i + 1 < lines_.size(); ++i)
        if (lines_[i]) lines_[i]->setScale(bodyScale);
    if (title_) title_->setScale(fit(title_, kBodyWidth));
    if (lines_.back()) lines_.back()->setScale(fit(lines_.back(), kHintRoom));
}

void WelcomeBackPanel::show(const away::AwayCreditOutcome& outcome) {
    const welcome::WelcomeBackLines text = welcome::welcomeBackLines(outcome, GameLanguage::isJapanese());
    setText(title_, text.title);
    // These pointers refer into the local text, so they are good only within this call. Their
    // order is that of lines_, and dismiss must stay last because layOut() treats the last label
    // as the hint.
    const std::array<const std::string*, kLineCount> words = {&text.away,     &text.points, &text.damage,
                                                              &text.missiles, &text.bases,  &text.dismiss};
    for (size_t i = 0; i < lines_.size(); ++i) setText(lines_[i], *words[i]);
    // Must follow the setText calls, since the scales come from the widths of the new words.
    layOut();

    // A second show() while the panel is open keeps the hold it already has, so the one release in
    // hide() is enough.
    if (!hold_) hold_ = modal_.hold("welcome back");
    root_->setVisible(true);
    // Showing again during the opening restarts the growth from 0 instead of leaving two scalings
    // to run on the same node.
    panel_->stopAllActions();
    panel_->setScale(0);
    panel_->runAction(tg::EaseInOut::create(tg::ScaleTo::create(kOpenSeconds, 1), kEaseRate));
    tg::log::info("welcome back: %lld s away shown", static_cast<long long>(outcome.awaySeconds));
}

// The early return makes repeated closing harmless. Stopping the actions first keeps an unfinished
// opening from changing the scale after it has been set to 1.
void WelcomeBackPanel::hide() {
    if (!isVisible()) return;
    panel_->stopAllActions();
    panel_->setScale(1);
    root_->setVisible(false);
    hold_.release();
}

bool WelcomeBackPanel::isVisible() const { return root_ && root_->isVisible(); }
