/*
 * Builds one node tree, hidden, and afterwards only toggles its root and scales its panel between
 * 0 and 1. show() takes the battle hold and grows the panel; the close button shrinks it and, once
 * the shrink is over, hides the root and releases the hold. The rate button ends in that same
 * closing path after opening the store page and paying the reward. closing_ and the root's
 * visibility guard both buttons, so presses during the shrink have no effect.
 */
#include "game/ui/RateDialog.h"

#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "game/services/CommonFunction.h"
#include "game/ui/NodeBuilders.h"
#include "game/ui/Style.h"

namespace {

// Shared by the menu and the badge, which keeps both above the panel picture.
constexpr int kButtonsZOrder = 500;
constexpr float kCloseTurn = 45;
constexpr float kBadgeInset = 14;
constexpr float kBadgeRise = 10;

}  // namespace

std::unique_ptr<RateDialog> RateDialog::create(ModalStack& modal, Reward reward) {
    auto dialog = std::make_unique<RateDialog>(modal, std::move(reward));
    dialog->build();
    return dialog;
}

RateDialog::RateDialog(ModalStack& modal, Reward reward) : modal_(modal), reward_(std::move(reward)) {}

RateDialog::~RateDialog() {
    // The buttons and the closing action capture this, so a root left in the scene could call into
    // a destroyed dialog.
    if (root_ && root_->getParent()) root_->removeFromParent();
}

void RateDialog::build() {
    root_ = tg::Node::create();
    root_->setVisible(false);
    if (auto backdrop = tg::Sprite::create(style::kBlackoutPicture)) {
        backdrop->setPosition(Util::POINT_CENTER);
        root_->addChild(backdrop, 0);
    }
    auto panel = tg::Node::create();
    panel->setPosition(Util::POINT_CENTER);
    panel_ = panel.get();
    root_->addChild(panel, 0);

    // Keeps its default when the picture is missing; the close button's corner is worked out from
    // it either way.
    tg::Size dialogSize;
    if (auto picture = tg::Sprite::create(Util::changeImageByLanguage("UI/menu_rate_us"))) {
        dialogSize = picture->getContentSize();
        panel->addChild(picture);
    }
    auto rate = imageButton(Util::changeImageByLanguage("UI/btn_rate_now"),
                            Util::changeImageByLanguage("UI/btn_rate_now_press"),
                            [this](tg::Ref* s) { rateItBtnCallback(s); });
    rate->setPosition(0, kRateButtonY);
    auto close = imageButton(style::kCloseButtonPicture, style::kCloseButtonPicture,
                             [this](tg::Ref* s) { cancelRateBtnCallback(s); });
    close->setPosition(dialogSize.width / 2, dialogSize.height / 2);
    close->setRotation(kCloseTurn);
    rateButton_ = rate.get();
    closeButton_ = close.get();
    auto menu = tg::Menu::create(rate, close);
    menu->setPosition(0, 0);
    panel->addChild(menu, kButtonsZOrder);

    if (auto badge = tg::Sprite::create(Util::changeImageByLanguage("UI/btn_screenshot_bonus"))) {
        badge->setAnchorPoint({0, 0});
        // The badge hangs by its lower left corner near the button's right end: a button 200 wide
        // at x 0 gives x 100 - 14 = 86 and y -140 + 10 = -130.
        badge->setPosition(rate->getPositionX() + widthOf(rate.get()) / 2 - kBadgeInset, rate->getPositionY() + kBadgeRise);
        badge->runAction(tg::RepeatForever::create(
            tg::Sequence::create(tg::ScaleTo::create(0.5f, 0.8f), tg::ScaleTo::create(0.5f, 1.0f))));
        badge_ = badge.get();
        panel->addChild(badge, kButtonsZOrder);
    }
}

bool RateDialog::isVisible() const { return root_ && root_->isVisible(); }

void RateDialog::show() {
    // Calling show() again while the hold is still held does not take a second one.
    if (!hold_) hold_ = modal_.hold("rate dialog");
    closing_ = false;
    panel_->stopAllActions();
    panel_->setScale(0);
    root_->setVisible(true);
    // With the delay the panel reaches full size 0.7 s after the call.
    panel_->runAction(tg::Sequence::create(tg::DelayTime::create(kOpenDelay),
                                           tg::EaseInOut::create(tg::ScaleTo::create(kScaleSeconds, 1), kEaseRate)));
}

void RateDialog::cancelRateBtnCallback(tg::Ref*) {
    if (!isVisible() || closing_) return;
    closing_ = true;
    panel_->stopAllActions();
    panel_->runAction(tg::EaseInOut::create(tg::ScaleTo::create(kScaleSeconds, 0), kEaseRate));
    // The wait equals the shrink time, so the root disappears when the panel has reached scale 0,
    // and the battle stays held until then.
    root_->runAction(tg::Sequence::create(tg::DelayTime::create(kScaleSeconds), tg::CallFunc::create([this] {
        root_->setVisible(false);
        closing_ = false;
        hold_.release();
        CommonFunction* host = CommonFunction::getInstance();
        if (!host->isTablet()) host->showWebViewIconAds();
    })));
}

void RateDialog::rateItBtnCallback(tg::Ref* sender) {
    if (!isVisible() || closing_) return;
    // This return leaves the dialog open.
    if (DataManager::loadData(SaveKey::RATE_IT_FINISH, false)) return;
    CommonFunction* host = CommonFunction::getInstance();
    const std::string address = "market://details?id=" + host->getPackageName();
    host->OpenURL(address.c_str(), false);
    // Stored before the reward, so no second press can earn it again.
    DataManager::saveData(SaveKey::RATE_IT_FINISH, true);
    if (reward_) reward_();
    tg::log::info("rate: store page opened, bonus granted");
    cancelRateBtnCallback(sender);
}
