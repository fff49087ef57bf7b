// The banner networks behind the ad plug-ins: their set-up, the weighted rotation, the
// switch, and the Adlantis plug-ins.
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/plugin/PluginManager.h"
#include "game/services/AdRules.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/CommonFunction.h"

using tg::plugin::StringMap;

namespace {

CommonFunction* host() { return CommonFunction::getInstance(); }
// Asked for at set-up and then kept in the slot's ad info, so showing a banner does not ask the
// host again.
const char* sizeCode() { return host()->isTablet() ? "2" : "1"; }

}  // namespace

void MyAdsListener::onAdsResult(int code, const std::string& message) {
    tg::log::info("OnAdsResult, code : %d, msg : %s", code, tg::log::outside(message).c_str());
}

void MyAdsListener::onPlayerGetPoints(tg::plugin::AdsPlugin* plugin, int points) {
    tg::log::info("Player get points : %d", points);
    // Credited points are spent at once on the plug-in that reported them, which may be null.
    if (plugin) plugin->spendPoints(points);
}

// --- set-up -------------------------------------------------------------------------------

void AdvertisementManager::setUpBanner(int slot, const char* pluginName, const StringMap& developerInfo,
                                       StringMap adInfo, int weight) {
    // A reference into plugins_, so the assignment below fills the slot itself.
    auto& plugin = plugins_[size_t(slot)];
    if (plugin) return;
    // Such a plug-in is still loaded and makes hasBannerAds() true, but chooseBanner() passes over
    // it.
    if (weight <= 0) tg::log::warn("ads: %s weight %d never wins the banner choice", pluginName, weight);
    plugin = tg::plugin::PluginManager::getInstance().loadPlugin(pluginName);
    // After a failed load the slot stays empty: it takes no part in the choice, and a later set-up
    // call may try again.
    if (!plugin) return;
    plugin->configDeveloperInfo(developerInfo);
    plugin->setAdsListener(&listener_);
    adInfos_[size_t(slot)] = std::move(adInfo);
    banners_[size_t(slot)].weight = weight;
}

void AdvertisementManager::setAdmob(const std::string& publisherId, int weight) {
    // setUpBanner() checks this too, but the record is written before that call. Without the check
    // here a second call would change the id and weight of a plug-in already running.
    if (plugins_[kAdmobSlot]) return;
    banners_[kAdmobSlot] = {publisherId, weight};
    setUpBanner(kAdmobSlot, "AdsAdmob", {{"AdmobID", publisherId}}, {{"AdmobType", "1"}, {"AdmobSizeEnum", sizeCode()}},
                weight);
}

void AdvertisementManager::setAdmediation(const std::string& key, int weight) {
    if (plugins_[kAdmediationSlot]) return;
    banners_[kAdmediationSlot] = {key, weight};
    // Uses the same plug-in name as setAdmob(), with the mediation key as its id. Each slot owns
    // its own object, so both can be set up and compete by their own weights.
    setUpBanner(kAdmediationSlot, "AdsAdmob", {{"AdmobID", key}}, {{"AdmobType", "1"}, {"AdmobSizeEnum", sizeCode()}},
                weight);
}

void AdvertisementManager::setAdstir(const char* mediaId, const char* frameNo, int weight) {
    if (plugins_[kAdstirSlot]) return;
    // Building a std::string from a null pointer is undefined, so null becomes an empty text.
    const std::string media = mediaId ? mediaId : "", frame = frameNo ? frameNo : "";
    banners_[kAdstirSlot] = {media, weight};
    setUpBanner(kAdstirSlot, "AdsAdstir", {{"AdstirMediaID", media}, {"AdstirFrameNo", frame}},
                {{"AdstirType", "1"}, {"AdstirSizeEnum", sizeCode()}}, weight);
}

// SmartMad is drawn by the host; its slot never holds a plug-in, so it never wins a choice.
void AdvertisementManager::setSmartMad(const char* id1, const char* id2, bool flag, int weight) {
    host()->initSmartMad(id1, id2, flag);
    smartMadSetUp_ = true;
    adInfos_[kSmartMadSlot] = {{"SmartMadType", "1"}, {"SmartMadSizeEnum", "1"}};
    banners_[kSmartMadSlot] = {id1 ? id1 : "", weight};
}

// Looks at loaded plug-ins, not at weights. With SmartMad alone it is false, and
// processBannerAds() then does nothing.
bool AdvertisementManager::hasBannerAds() const {
    for (const auto& plugin : plugins_)
        if (plugin) return true;
    return false;
}

// --- showing ------------------------------------------------------------------------------

void AdvertisementManager::showBanner(int slot) {
    // getBannerPlugin() gives null for -1 and for an empty slot, so callers need not check
    // currentBanner_ first.
    if (tg::plugin::AdsPlugin* plugin = getBannerPlugin(slot)) plugin->showAds(adInfos_[size_t(slot)], bannerPosition_);
}

void AdvertisementManager::hideBanner(int slot) {
    if (tg::plugin::AdsPlugin* plugin = getBannerPlugin(slot)) plugin->hideAds(adInfos_[size_t(slot)]);
}

void AdvertisementManager::hideCurrentBanner() {
    hideBanner(currentBanner_);
    currentBanner_ = -1;
}

void AdvertisementManager::processBannerAds(float dt) {
    if (!canShowBannerAds_ || !hasBannerAds()) return;
    // The countdown stands still under a house ad and goes on from the same value afterwards.
    if (isHouseAdsShowing()) return;
    bannerTimer_ -= dt;
    if (bannerTimer_ > 0) return;
    // Adding the period keeps the overshoot, so the rhythm does not drift: 0.01 left and a frame
    // of 0.05 give -0.04, then 29.96. After a stall of 70 s with 10 left, -60 becomes -30 and the
    // next line sets 30.
    bannerTimer_ += kBannerPeriod;
    if (bannerTimer_ <= 0) bannerTimer_ = kBannerPeriod;  // a long stall chooses once, not many times

    std::array<bool, kBannerSlots> present{};
    std::array<int, kBannerSlots> weights{};
    for (int i = 0; i < kBannerSlots; ++i) {
        present[size_t(i)] = plugins_[size_t(i)] != nullptr;
        weights[size_t(i)] = banners_[size_t(i)].weight;
    }
    // With weight 30 in slot 0 and 10 in slot 3 the sum is 40. A draw of 75 leaves 35, which is
    // past slot 0's 30; the remaining 5 is below 10, so slot 3 wins.
    std::optional<int> chosen = adrules::chooseBanner(present, weights, tg::random::lrand48());
    // The current banner stays as it is, and the timer is already set, so the next try comes a
    // full period later.
    if (!chosen) return;
    tg::log::info("Banner Ads Show: %d->%d", currentBanner_, *chosen);
    // When the same slot wins again, its banner is hidden and shown afresh at the present
    // position.
    if (*chosen == currentBanner_) {
        hideBanner(currentBanner_);
        showBanner(currentBanner_);
        return;
    }
    // The old banner is hidden while currentBanner_ still names it.
    hideBanner(currentBanner_);
    currentBanner_ = *chosen;
    showBanner(currentBanner_);
    if (smartMadSetUp_) {
        if (currentBanner_ == kSmartMadSlot) host()->showSmartMad();
        else host()->hideSmartMad();
    }
}

void AdvertisementManager::setCanShowBannerAds(bool flag) {
    // A screen may repeat the same switch each frame. Without this return every call with true
    // would set the timer to 0 and force a new choice.
    if (flag == canShowBannerAds_) return;
    canShowBannerAds_ = flag;
    if (flag) {
        bannerTimer_ = 0;
        return;
    }
    hideBanner(currentBanner_);
    if (smartMadSetUp_) host()->hideSmartMad();
    // With -1 a later setBannerGravity() or switch-on does not take the hidden banner for one
    // still shown.
    currentBanner_ = -1;
}

// The position is kept for later banners; one on the screen now is shown again to move it.
void AdvertisementManager::setBannerGravity(int position) {
    bannerPosition_ = position;
    if (canShowBannerAds_ && currentBanner_ >= 0) showBanner(currentBanner_);
}

// --- Adlantis -----------------------------------------------------------------------------

void AdvertisementManager::setAdlantisInters(const std::string& publisherId) {
    // If loading fails the pointer stays null: the show call then does nothing, and this one may
    // be repeated.
    if (adlantisInters_) return;
    adlantisInters_ = tg::plugin::PluginManager::getInstance().loadPlugin("AdsAdlantisInterstitial");
    if (adlantisInters_) adlantisInters_->configDeveloperInfo({{"AdlantisPublisherID", publisherId}});
}

void AdvertisementManager::setAdlantisIcons(const std::string& publisherId) {
    if (adlantisIcons_) return;
    adlantisIcons_ = tg::plugin::PluginManager::getInstance().loadPlugin("AdsAdlantisIcon");
    if (adlantisIcons_) adlantisIcons_->configDeveloperInfo({{"AdlantisPublisherID", publisherId}});
}

void AdvertisementManager::showAdlantisInters() {
    if (adlantisInters_) adlantisInters_->showAds({}, 0);
}

void AdvertisementManager::showAdlantisIcons() {
    // The pointer is tested first, then the plug-in itself is asked whether it can be shown yet.
    if (adlantisIcons_ && adlantisIcons_->callBoolFuncWithParam("canCallShowAds")) adlantisIcons_->showAds({}, 0);
}

void AdvertisementManager::hideAdlantisIcons() {
    if (adlantisIcons_) adlantisIcons_->hideAds({});
}

void AdvertisementManager::setAdlantisIconsPosition(int x, int y) {
    // The position is not remembered, so setAdlantisIcons() must have loaded the plug-in before
    // this call.
    if (!adlantisIcons_) return;
    adlantisIcons_->callFuncWithParam("add", {{"isTablet", host()->isTablet() ? "yes" : "no"},
                                              {"x", std::to_string(x)},
                                              {"y", std::to_string(y)},
                                              {"showText", "no"}});
}
