// The manager's configuration, its switches, the frame and the dialog ad.
#include "game/services/AdvertisementManager.h"

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/RedactAddress.h"
#include "engine/scene/Menu.h"
#include "game/core/DataManager.h"
#include "game/core/LocalizedText.h"
#include "game/core/SaveKeys.h"
#include "game/services/AdRules.h"
#include "game/services/CommonFunction.h"

namespace {

CommonFunction* host() { return CommonFunction::getInstance(); }

// A negative frequency from the server would make every frame due; it counts as 0.
int checkedFrequency(int minutes, const char* what) {
    if (minutes >= 0) return minutes;
    tg::log::warn("ads: %s frequency %d is negative; taken as 0", what, minutes);
    return 0;
}

}  // namespace

AdvertisementManager::AdvertisementManager() : AdvertisementManager(tg::HttpClient::getInstance()) {}

AdvertisementManager::AdvertisementManager(tg::HttpClient& http) : http_(http) { host()->initWebViewIcon(); }

// Takes the ads down while the plug-ins and containers still exist. The plug-ins hold a pointer to
// listener_, a member of this object, so it is cleared before the members go.
AdvertisementManager::~AdvertisementManager() {
    for (int slot = 0; slot < kBannerSlots; ++slot)
        if (plugins_[size_t(slot)]) plugins_[size_t(slot)]->setAdsListener(nullptr);
    hideCurrentBanner();
    // Resetting the RefPtr gives up the manager's own reference and does not detach the node, so a
    // container still attached to a layer is removed from it first.
    for (tg::Menu* container : {houseContainer_.get(), iconContainer_.get()})
        if (container && container->getParent()) container->removeFromParent();
    houseContainer_.reset();
    iconContainer_.reset();
}

// Banners come after the house ad because processBannerAds() stands still while
// isHouseAdsShowing() is true, and so sees the outcome of this same frame.
void AdvertisementManager::tick(float dt, tg::Node* layer) {
    processHouseAds(layer);
    processIconAds(dt, layer);
    processDialogAds();
    processBannerAds(dt);
}

// --- dialog ad ---------------------------------------------------------------------------

void AdvertisementManager::setDialogAds(const std::string& link, const std::string& text, int frequencyMinutes) {
    // The checked frequency is stored while the log shows the number as sent: -5 is logged as -5
    // but kept as 0, which turns the dialog ad off.
    dialogAd_ = {link, text, checkedFrequency(frequencyMinutes, "dialog ad")};
    tg::log::info("Dialog Ads:%s,%s,%d", tg::log::outside(tg::redactAddress(link)).c_str(), tg::log::outside(text).c_str(), frequencyMinutes);
}

void AdvertisementManager::processDialogAds() {
    // A frequency of 0 means no dialog ad, so it must be caught before isDue(), where no waiting
    // time would count as due.
    if (!canShowDialogAds_ || dialogAd_.frequencyMinutes <= 0) return;
    const int64_t now = tg::clock::now();
    // With no time saved yet the default 0 lies far in the past, so the first dialog is due at
    // once. At 60 minutes, one shown at second 1000000 is due again from 1003600.
    if (!adrules::isDue(now, DataManager::loadData(SaveKey::DIALOG_ADS_LAST_TIME, 0), dialogAd_.frequencyMinutes))
        return;
    host()->showDialogAds(LocalizedText("NOTICE_TEXT", ""), dialogAd_.text.c_str(), LocalizedText("CANCEL_TEXT", ""),
                          LocalizedText("INSTALL_TEXT", ""), dialogAd_.link.c_str());
    // The save holds an int, so the 64-bit time is clamped to its range instead of wrapping to a
    // negative number.
    DataManager::saveData(SaveKey::DIALOG_ADS_LAST_TIME, int(std::clamp<int64_t>(now, 0, INT_MAX)));
}

// --- web-view icon -----------------------------------------------------------------------

void AdvertisementManager::setCanShowWebViewIconAds(bool flag) {
    canShowWebViewIcon_ = flag;
    if (flag) host()->showWebViewIcon();
    else host()->hideWebViewIcon();
}

void AdvertisementManager::setWebViewIconsGravity(int gravity) {
    webViewIconGravity_ = gravity;
    host()->setWebViewGravity(gravity);
}

// --- readers -----------------------------------------------------------------------------

const AdvertisementManager::IconAd& AdvertisementManager::iconAd(int slot) const {
    // A static empty entry lets a bad slot return a reference that stays valid.
    static const IconAd kNone;
    return slot >= 0 && slot < kIconSlots ? iconAds_[size_t(slot)] : kNone;
}

const AdvertisementManager::Banner& AdvertisementManager::banner(int slot) const {
    static const Banner kNone;
    return slot >= 0 && slot < kBannerSlots ? banners_[size_t(slot)] : kNone;
}

tg::MenuItem* AdvertisementManager::getIconItem(int slot) const {
    return slot >= 0 && slot < kIconSlots ? iconItems_[size_t(slot)] : nullptr;
}

// Slot -1 gives nullptr; showBanner() and hideBanner() rely on that when no banner is current.
tg::plugin::AdsPlugin* AdvertisementManager::getBannerPlugin(int slot) const {
    return slot >= 0 && slot < kBannerSlots ? plugins_[size_t(slot)].get() : nullptr;
}
