// The icon ads: downloads into their slots and the turns they take.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "game/services/AdPicture.h"
#include "game/services/AdRules.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/CommonFunction.h"

namespace {

// One fixed name per slot, such as iconads2.png for slot 2, so a new download replaces the slot's
// old file.
std::string iconFile(int slot) { return "iconads" + std::to_string(slot) + ".png"; }

}  // namespace

void AdvertisementManager::setIconAds(int slot, const std::string& imageUrl, const std::string& link) {
    // Must come before the casts below: a negative slot turned into size_t would index far outside
    // the arrays.
    if (slot < 0 || slot >= kIconSlots) {
        tg::log::error("ads: icon slot %d is outside 0-%d; ignored", slot, kIconSlots - 1);
        return;
    }
    IconAd& icon = iconAds_[size_t(slot)];
    // The first ad given to a slot keeps it for the run. The noted address marks a download as
    // begun, so repeated calls do not send it again, and it stays noted after a failure, so that
    // is not retried either.
    if (iconItems_[size_t(slot)] || !icon.imageUrl.empty()) return;
    icon = {imageUrl, link};
    tg::HttpRequest request;
    request.method = tg::HttpMethod::Get;
    request.url = adrules::pictureAddress(imageUrl);
    request.tag = std::to_string(slot);
    request.callback = [this](const tg::HttpResponse& response) {
        // The tag is ours, but it is read back only as a slot or nothing.
        if (std::optional<int> from = adrules::slotFromTag(response.tag, kIconSlots))
            onHttpRequestIconAdsCompleted(*from, response);
        else
            tg::log::error("ads: icon reply with tag \"%s\" ignored", tg::log::outside(response.tag).c_str());
    };
    // Each slot holds its own reply, so downloads for different slots can run side by side.
    iconReplies_[size_t(slot)] = http_.send(std::move(request));
}

void AdvertisementManager::setIconAdsCount(int count) { iconAdsCount_ = std::clamp(count, 0, kIconSlots); }

void AdvertisementManager::onHttpRequestIconAdsCompleted(int slot, const tg::HttpResponse& response) {
    if (!response.succeeded) {
        tg::log::warn("response failed");
        tg::log::warn("error buffer: %s", tg::log::outside(response.errorText).c_str());
        return;
    }
    // The slot's reply is finished, so its place now holds the save; the item is built only once
    // the file is written.
    iconReplies_[size_t(slot)] =
        adpicture::save(response.body, iconFile(slot), [this, slot](const std::string&) { loadIconAds(slot); });
}

void AdvertisementManager::loadIconAds(int slot) {
    if (!iconContainer_) {
        iconContainer_ = tg::Menu::create();
        iconContainer_->setPosition(0, 0);
    }
    // A slot's item is built once; a second one would leave the first in the menu with nothing
    // pointing at it.
    if (iconItems_[size_t(slot)]) return;
    const std::string path = adpicture::pathOf(iconFile(slot));
    auto item = tg::MenuItemImage::create(path, path, [this](tg::Ref* s) { iconAdsClicked(s); });
    // Also guards the division by the width below. The slot then stays null and is passed over
    // when turns are taken.
    if (!item || item->getContentSize().width <= 0) return;
    item->setPosition(iconPosition_);
    // Hidden until its turn, since all icons share one position.
    item->setVisible(false);
    item->setScale(kIconWidth / item->getContentSize().width);
    iconContainer_->addChild(item);
    iconItems_[size_t(slot)] = item.get();
}

bool AdvertisementManager::hasIconAds() const {
    for (tg::MenuItem* item : iconItems_)
        if (item) return true;
    return false;
}

// Counts down to the next turn, then hides the current icon and shows the one in the next filled
// slot.
void AdvertisementManager::processIconAds(float dt, tg::Node* layer) {
    if (!canShowIconAds_ || !hasIconAds() || !iconContainer_) return;
    iconTimer_ -= dt;
    if (iconTimer_ > 0) return;
    // Adding the period keeps the overshoot, so the rhythm does not drift. If the period were 10,
    // a timer of 0.2 and a dt of 0.5 would give -0.3 and then 9.7; a dt of 25 would give -14.8,
    // which the next line resets to 10.
    iconTimer_ += kIconPeriod;
    // A long stall (or a huge dt) must not queue up turns.
    if (iconTimer_ <= 0) iconTimer_ = kIconPeriod;
    // Attached only while it has no parent, so to move to another layer it must first be detached,
    // as setcanShowIconAds(false) does.
    if (!iconContainer_->getParent() && layer) layer->addChild(iconContainer_, kIconZOrder);
    if (tg::MenuItem* shown = getIconItem(currentIcon_)) shown->setVisible(false);
    // Looks for the next filled slot and wraps at the end. With four slots, 0 and 2 filled and
    // currentIcon_ at 0, it passes 1 and stops at 2; the next turn passes 3 and wraps to 0. A lone
    // icon is found again on the last step, which is why the loop runs the full kIconSlots times.
    for (int step = 0; step < kIconSlots; ++step) {
        currentIcon_ = currentIcon_ >= kIconSlots - 1 ? 0 : currentIcon_ + 1;
        if (tg::MenuItem* next = iconItems_[size_t(currentIcon_)]) {
            next->setVisible(true);
            next->setPosition(iconPosition_);
            return;
        }
    }
}

// Switching on shows the current icon at once, if there is one. Switching off also detaches the
// menu, so the next turn can attach it to whichever layer is then passed in.
void AdvertisementManager::setcanShowIconAds(bool flag) {
    canShowIconAds_ = flag;
    if (tg::MenuItem* shown = getIconItem(currentIcon_)) shown->setVisible(flag);
    if (flag) return;
    if (iconContainer_ && iconContainer_->getParent()) iconContainer_->removeFromParentAndCleanup(false);
    // A short wait instead of the rest of the old period, so a turn comes soon after the icons are
    // allowed again.
    iconTimer_ = 1;
}

void AdvertisementManager::iconAdsClicked(tg::Ref* sender) {
    for (int slot = 0; slot < kIconSlots; ++slot) {
        // The clicked item is matched by pointer to find its slot, and the same index gives the
        // link; a sender that matches no slot opens nothing.
        if (iconItems_[size_t(slot)] != sender) continue;
        const std::string address = "http://" + iconAds_[size_t(slot)].link;
        CommonFunction::getInstance()->OpenURL(address.c_str(), false);
        return;
    }
}
