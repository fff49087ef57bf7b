// The house ad: its set-up from the login, the download, the full-screen build, the
// showing by its frequency and the clicks.
#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/core/Util.h"
#include "game/services/AdPicture.h"
#include "game/services/AdRules.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/CommonFunction.h"

namespace {

constexpr char kBackdrop[] = "Ads/none.png";
constexpr char kCloseOff[] = "Ads/btn_close_off.png";
constexpr char kCloseOn[] = "Ads/btn_close_on.png";
// Distance by which the close button's position lies beyond the picture's corner, on both axes.
constexpr float kClosePush = 5;
constexpr int kCloseZOrder = 10;

}  // namespace

// Keeps the stored picture when it belongs to this very ad, and otherwise records the new ad and
// downloads. houseAd_ is filled first, since clicks and the frequency test read it on either path.
void AdvertisementManager::setHouseAds(const std::string& imageUrl, const std::string& link, int frequencyMinutes) {
    if (frequencyMinutes < 0) tg::log::warn("ads: house ad frequency %d is negative; taken as 0", frequencyMinutes);
    houseAd_ = {imageUrl, link, std::max(0, frequencyMinutes)};
    if (loadedHouseAds(imageUrl, link)) {
        // A picture already built in this run is kept as it is; only without one is the stored
        // file read.
        if (houseImage_ || loadHouseAds()) return;
        // The stored picture is gone or broken: fetch it again rather than never show it.
        tg::log::warn("ads: the stored house picture is unusable; downloading it again");
    }
    DataManager::saveData(SaveKey::HOUSE_ADS_LINK, link);
    DataManager::saveData(SaveKey::HOUSE_ADS_IMAGE_LINK, imageUrl);
    DataManager::saveData(SaveKey::HOUSE_ADS_FREQ, houseAd_.frequencyMinutes);
    // Lowered before the download starts, so a run that ends halfway does not leave the next one
    // trusting a missing or older file. It goes up again once the picture is saved.
    DataManager::saveData(SaveKey::HOUSE_ADS_DOWNLOAD_FLAG, false);
    // One download at a time: while a request is outstanding, no second one is sent.
    if (!houseImageRequested_) requestHouseImage(imageUrl);
}

// All three stored values must agree, so a changed link alone also leads to a new download.
bool AdvertisementManager::loadedHouseAds(const std::string& imageUrl, const std::string& link) const {
    return DataManager::loadData(SaveKey::HOUSE_ADS_DOWNLOAD_FLAG, false) &&
           DataManager::loadData(SaveKey::HOUSE_ADS_LINK, "") == link &&
           DataManager::loadData(SaveKey::HOUSE_ADS_IMAGE_LINK, "") == imageUrl;
}

void AdvertisementManager::requestHouseImage(const std::string& imageUrl) {
    // Marked first: a client without a queue answers (with a failure) inside send().
    houseImageRequested_ = true;
    tg::HttpRequest request;
    request.method = tg::HttpMethod::Get;
    request.url = adrules::pictureAddress(imageUrl);
    request.tag = "HOUSEADS";
    request.callback = [this](const tg::HttpResponse& response) { onHttpRequestHouseAdsCompleted(response); };
    houseReply_ = http_.send(std::move(request));
}

// A failed download stays outstanding, so this run tries no second one.
void AdvertisementManager::onHttpRequestHouseAdsCompleted(const tg::HttpResponse& response) {
    if (!response.succeeded) {
        tg::log::warn("response failed");
        tg::log::warn("error buffer: %s", tg::log::outside(response.errorText).c_str());
        return;
    }
    // The reply has arrived by now, so houseReply_ is reused to hold the save. The flag is raised
    // only in the save's callback, and clearing houseImageRequested_ there lets a later ad start
    // its own download.
    houseReply_ = adpicture::save(response.body, kHouseAdFile, [this](const std::string& path) {
        DataManager::saveData(SaveKey::HOUSE_ADS_DOWNLOAD_FLAG, true);
        houseImageRequested_ = false;
        if (buildHouseAds(path)) tg::log::info("write house ads file success");
    });
}

bool AdvertisementManager::loadHouseAds() {
    const std::string path = adpicture::pathOf(kHouseAdFile);
    // Tests that the file decodes, not merely that it exists; false sends setHouseAds() back to
    // the download.
    if (!adpicture::decodes(path)) {
        tg::log::warn("file not exist,%s", path.c_str());
        return false;
    }
    return buildHouseAds(path);
}

bool AdvertisementManager::buildHouseAds(const std::string& path) {
    // The menu is made once and kept; each build only swaps its children, so it can stay attached
    // to a layer meanwhile.
    if (!houseContainer_) {
        houseContainer_ = tg::Menu::create();
        houseContainer_->setPosition(0, 0);
    }
    houseContainer_->removeAllChildrenWithCleanup(true);
    // Both point at children just removed, so they must not keep their old values.
    // processHouseAds() also reads a null houseImage_ as "nothing to show", which is the state a
    // failed build leaves behind.
    houseImage_ = nullptr;
    houseClose_ = nullptr;

    const tg::Vec2 centre = Util::POINT_CENTER;
    const tg::Size visible = tg::Director::getInstance()->getVisibleSize();
    auto backdrop = tg::MenuItemImage::create(kBackdrop, kBackdrop, [this](tg::Ref* s) { noneClicked(s); });
    if (backdrop) {
        backdrop->setPosition(centre);
        // These are factors, not sizes: with a visible width of 640, a picture 1 unit wide is
        // drawn 1280 wide.
        backdrop->setScaleX(visible.width * 2);
        backdrop->setScaleY(visible.height * 2);
        // Left enabled: a disabled item lets touches through to the battle behind.
        houseContainer_->addChild(backdrop);
    }
    auto image = tg::MenuItemImage::create(path, path, [this](tg::Ref* s) { houseAdsClicked(s); });
    // The width is the divisor for the scale below, so an empty picture has to be turned away
    // here.
    if (!image || image->getContentSize().width <= 0) {
        tg::log::warn("file not exist,%s", path.c_str());
        // Takes the backdrop out again, so no half-built ad remains in the menu.
        houseContainer_->removeAllChildrenWithCleanup(true);
        return false;
    }
    const float scale = kHouseAdWidth / image->getContentSize().width;
    image->setPosition(centre);
    image->setScale(scale);
    houseContainer_->addChild(image);
    houseImage_ = image.get();

    if (auto close = tg::MenuItemImage::create(kCloseOff, kCloseOn, [this](tg::Ref* s) { houseAdsCloseClicked(s); })) {
        // The content size ignores the scale, so the drawn size is worked out here. With the
        // centre at (320, 480) and a drawn size of 500 x 600, the button goes to (320 + 250 + 5,
        // 480 + 300 + 5) = (575, 785).
        const tg::Size shown = image->getContentSize() * scale;
        close->setPosition(centre.x + shown.width / 2 + kClosePush, centre.y + shown.height / 2 + kClosePush);
        houseContainer_->addChild(close, kCloseZOrder);
        houseClose_ = close.get();
    }
    tg::log::info("loading house ads:%s", path.c_str());
    // Building does not show the ad; processHouseAds() makes it visible when it is due.
    houseContainer_->setVisible(false);
    return true;
}

// Visibility is the whole "showing" state: closing hides the menu but leaves it attached, so
// having a parent says nothing.
bool AdvertisementManager::isHouseAdsShowing() const { return houseContainer_ && houseContainer_->isVisible(); }

// Meant to be called repeatedly: it returns early unless the ad is allowed, built, not already up
// and due by its frequency in minutes.
void AdvertisementManager::processHouseAds(tg::Node* layer) {
    if (!canShowHouseAds_ || !houseImage_ || !houseContainer_ || !layer) return;
    if (houseContainer_->isVisible()) return;
    const int64_t now = tg::clock::now();
    if (!adrules::isDue(now, DataManager::loadData(SaveKey::HOUSE_ADS_LAST_TIME, 0), houseAd_.frequencyMinutes)) return;
    // The menu may still hang under the layer of an earlier showing, and a node has one parent at
    // a time. No cleanup, because it is used again at once.
    if (houseContainer_->getParent()) houseContainer_->removeFromParentAndCleanup(false);
    layer->addChild(houseContainer_, kHouseAdZOrder);
    houseContainer_->setVisible(true);
    hideCurrentBanner();
    bannerTimer_ = 0;
    CommonFunction::getInstance()->hideWebViewIcon();
    // Stored as an int, so the 64-bit clock is clamped rather than cut. The wait runs from the
    // moment of showing, not from the closing.
    DataManager::saveData(SaveKey::HOUSE_ADS_LAST_TIME, int(std::clamp<int64_t>(now, 0, INT_MAX)));
}

void AdvertisementManager::houseAdsClicked(tg::Ref*) {
    // The scheme is added here, so the link has to be given without one.
    const std::string address = "http://" + houseAd_.link;
    CommonFunction::getInstance()->OpenURL(address.c_str(), false);
    if (houseContainer_) houseContainer_->setVisible(false);
    // Passes the current setting back in unchanged, to apply it again after processHouseAds() hid
    // the web-view icon.
    setCanShowWebViewIconAds(canShowWebViewIcon_);
}

void AdvertisementManager::houseAdsCloseClicked(tg::Ref*) {
    if (houseContainer_) houseContainer_->setVisible(false);
    setCanShowWebViewIconAds(canShowWebViewIcon_);
    tg::log::info("house ads closed");
}

// Empty on purpose: a tap on the backdrop ends here and neither closes the ad nor opens its link.
void AdvertisementManager::noneClicked(tg::Ref*) {}
