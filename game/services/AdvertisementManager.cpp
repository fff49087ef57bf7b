#include "game/services/AdvertisementManager.h"

#include "engine/base/Log.h"
#include "game/services/CommonFunction.h"

void AdvertisementManager::setAdstir(const char* /*mediaId*/, const char* /*frameNo*/, int weight) {
    adstirWeight_ = weight;
}

void AdvertisementManager::setSmartMad(const char* id1, const char* id2, bool flag, int weight) {
    // SmartMad is drawn by the host, not by a banner plug-in.
    CommonFunction::getInstance()->initSmartMad(id1, id2, flag);
    smartMadWeight_ = weight;
}

void AdvertisementManager::setHouseAds(const std::string& imageUrl, const std::string& link, int frequencyMinutes) {
    houseAd_ = {imageUrl, link, frequencyMinutes};
}

void AdvertisementManager::setIconAds(int slot, const std::string& imageUrl, const std::string& link) {
    if (slot < 0 || slot >= kIconSlots) {
        tg::log::error("ads: icon slot %d is outside 0-%d; ignored", slot, kIconSlots - 1);
        return;
    }
    IconAd& icon = iconAds_[size_t(slot)];
    if (!icon.imageUrl.empty()) return;
    icon = {imageUrl, link};
}

void AdvertisementManager::setIconAdsCount(int count) { iconAdsCount_ = count; }

void AdvertisementManager::setDialogAds(const std::string& link, const std::string& text, int frequencyMinutes) {
    dialogAd_ = {link, text, frequencyMinutes};
    tg::log::info("Dialog Ads:%s,%s,%d", link.c_str(), text.c_str(), frequencyMinutes);
}

void AdvertisementManager::setAdmediation(const std::string& key, int weight) {
    Banner& slot = banners_[kAdmediationSlot];
    if (!slot.id.empty()) return;
    slot = {key, weight};
}

void AdvertisementManager::setAdmob(const std::string& publisherId, int weight) {
    Banner& slot = banners_[kAdmobSlot];
    if (!slot.id.empty()) return;
    slot = {publisherId, weight};
}

const AdvertisementManager::IconAd& AdvertisementManager::iconAd(int slot) const {
    static const IconAd kNone;
    return slot >= 0 && slot < kIconSlots ? iconAds_[size_t(slot)] : kNone;
}

const AdvertisementManager::Banner& AdvertisementManager::banner(int slot) const {
    static const Banner kNone;
    return slot >= 0 && slot < kBannerSlots ? banners_[size_t(slot)] : kNone;
}
