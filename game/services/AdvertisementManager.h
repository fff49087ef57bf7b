#pragma once
// The game's own advertisements and the host's web-view switches. Owned by Services
// for the whole process; driven by tick() from whichever screen shows; main thread only.
//
// - House ad: one picture downloaded from the address the login names, shown full-screen
//   at most once per its frequency (minutes); a click opens its link through the bridge.
// - Icon ads: up to ten downloaded pictures that take turns every 31 s.
// - Dialog ad: drawn by the host, at most once per its frequency.
// - Banners: the networks set up as plug-ins (tg::plugin), one chosen at random by weight
//   every 30 s.
//
// Failures never stop the game: a download that fails, a picture that is too big or does
// not decode, or a plug-in that cannot be loaded is logged and that ad stays absent for
// the run. Downloaded pictures go only to fixed names in the writable folder
// ("houseads.png", "iconads<slot>.png"). Numbers from the login are taken as sent but
// made safe: a negative frequency counts as 0, a weight of 0 or less never wins.
//
// Split by job: AdvertisementManager.cpp (configuration, switches, tick, dialog ad),
// HouseAds.cpp, IconAds.cpp, BannerAds.cpp; the pure rules are in AdRules.h.
#include <array>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Ticket.h"
#include "engine/base/Types.h"
#include "engine/plugin/AdsPlugin.h"

namespace tg {
class HttpClient;
class Menu;
class MenuItem;
class Node;
struct HttpResponse;
}  // namespace tg

// Logs what the banner plug-ins report and spends the points they credit.
class MyAdsListener : public tg::plugin::AdsListener {
public:
    void onAdsResult(int code, const std::string& message) override;
    void onPlayerGetPoints(tg::plugin::AdsPlugin* plugin, int points) override;
};

class AdvertisementManager : public tg::Ref {
public:
    static constexpr int kIconSlots = 10;
    static constexpr int kBannerSlots = 10;
    static constexpr int kAdmobSlot = 0;
    static constexpr int kAdmediationSlot = 1;
    static constexpr int kSmartMadSlot = 2;
    static constexpr int kAdstirSlot = 3;
    static constexpr int kDefaultHouseAdFrequency = 60;  // minutes, until the login reply sets one
    static constexpr float kIconPeriod = 31;             // seconds each icon stays
    static constexpr float kBannerPeriod = 30;           // seconds between banner choices
    static constexpr int kHouseAdZOrder = 10001;
    static constexpr int kIconZOrder = 10000;
    static constexpr float kHouseAdWidth = 520;  // the house picture is shown this wide
    static constexpr float kIconWidth = 100;
    static constexpr int kBottomCentre = 4;  // the plug-ins' position code
    static constexpr char kHouseAdFile[] = "houseads.png";

    // What the login configured (kept as sent, for the record and the tests).
    struct HouseAd {
        std::string imageUrl, link;
        int frequencyMinutes = kDefaultHouseAdFrequency;
    };
    struct IconAd {
        std::string imageUrl, link;  // both empty: the slot is free
    };
    struct DialogAd {
        std::string link, text;
        int frequencyMinutes = 0;  // 0: no dialog ad
    };
    struct Banner {
        std::string id;  // publisher id or mediation key
        int weight = 0;
    };

    // Sets up the host's web-view icon. Pictures are fetched through `http` (the process's
    // client by default), which must outlive the manager.
    AdvertisementManager();
    explicit AdvertisementManager(tg::HttpClient& http);
    // Detaches and releases both containers and hides the banner shown.
    ~AdvertisementManager() override;
    AdvertisementManager(const AdvertisementManager&) = delete;
    AdvertisementManager& operator=(const AdvertisementManager&) = delete;

    // --- start-up configuration ---------------------------------------------------------
    void setIconPos(tg::Vec2 position) { iconPosition_ = position; }
    void setAdstir(const char* mediaId, const char* frameNo, int weight);
    void setSmartMad(const char* id1, const char* id2, bool flag, int weight);

    // --- configuration from the login reply ---------------------------------------------
    // Builds the ad from the stored picture when the same picture and link were downloaded
    // before; otherwise downloads it (once per run).
    void setHouseAds(const std::string& imageUrl, const std::string& link, int frequencyMinutes);
    // A slot outside 0-9 is logged and ignored; a slot already set keeps its ad.
    void setIconAds(int slot, const std::string& imageUrl, const std::string& link);
    void setIconAdsCount(int count);
    void setHasDialogAds(bool flag) { hasDialogAds_ = flag; }
    void setDialogAds(const std::string& link, const std::string& text, int frequencyMinutes);
    void setAdmediation(const std::string& key, int weight);
    void setAdmob(const std::string& publisherId, int weight);

    // --- switches from the screens ------------------------------------------------------
    void setCanShowHouseAds(bool flag) { canShowHouseAds_ = flag; }
    // Off also takes the icons off the screen; on again, the next icon shows after 1 s.
    void setcanShowIconAds(bool flag);
    void setCanShowDialogAds(bool flag) { canShowDialogAds_ = flag; }
    // On: a banner is chosen on the next frame. Off: the banner shown is hidden.
    void setCanShowBannerAds(bool flag);
    void setCanShowWebViewIconAds(bool flag);
    void setWebViewIconsGravity(int gravity);
    void setBannerGravity(int position);

    // --- queries ------------------------------------------------------------------------
    bool isHouseAdsShowing() const;
    bool hasIconAds() const;
    bool hasBannerAds() const;
    // The stored download is of this picture and link and was completed.
    bool loadedHouseAds(const std::string& imageUrl, const std::string& link) const;

    // --- per frame: house, icon, dialog, banner, in that order --------------------------
    // `layer` is the screen's layer that the house and icon ads are added to (may be null:
    // nothing is attached then).
    virtual void tick(float dt, tg::Node* layer);

    // --- clicks -------------------------------------------------------------------------
    void houseAdsClicked(tg::Ref* sender);
    void houseAdsCloseClicked(tg::Ref* sender);
    void iconAdsClicked(tg::Ref* sender);
    void noneClicked(tg::Ref* sender);

    // --- Adlantis plug-ins (nothing in the game sets them up) ---------------------------
    void setAdlantisInters(const std::string& publisherId);
    void setAdlantisIcons(const std::string& publisherId);
    void showAdlantisInters();
    void showAdlantisIcons();
    void hideAdlantisIcons();
    void setAdlantisIconsPosition(int x, int y);

    // --- readers ------------------------------------------------------------------------
    tg::Vec2 getIconPos() const { return iconPosition_; }
    bool canShowIconAds() const { return canShowIconAds_; }
    bool canShowBannerAds() const { return canShowBannerAds_; }
    bool canShowHouseAds() const { return canShowHouseAds_; }
    bool canShowDialogAds() const { return canShowDialogAds_; }
    bool canShowWebViewIconAds() const { return canShowWebViewIcon_; }
    bool hasAdstir() const { return banners_[kAdstirSlot].weight > 0; }
    bool hasSmartMad() const { return smartMadSetUp_; }
    const HouseAd& houseAd() const { return houseAd_; }
    const IconAd& iconAd(int slot) const;
    int iconAdsCount() const { return iconAdsCount_; }
    bool hasDialogAds() const { return hasDialogAds_; }
    const DialogAd& dialogAd() const { return dialogAd_; }
    const Banner& banner(int slot) const;
    tg::Menu* getHouseContainer() const { return houseContainer_.get(); }
    tg::MenuItem* getHouseImageItem() const { return houseImage_; }
    tg::MenuItem* getHouseCloseItem() const { return houseClose_; }
    tg::Menu* getIconContainer() const { return iconContainer_.get(); }
    tg::MenuItem* getIconItem(int slot) const;
    int getCurrentIcon() const { return currentIcon_; }
    int getCurrentBanner() const { return currentBanner_; }
    tg::plugin::AdsPlugin* getBannerPlugin(int slot) const;
    bool isHouseImageRequested() const { return houseImageRequested_; }

private:
    void processHouseAds(tg::Node* layer);
    void processIconAds(float dt, tg::Node* layer);
    void processDialogAds();
    void processBannerAds(float dt);

    // False (logged) when the stored picture is missing or does not decode.
    bool loadHouseAds();
    // The full-screen ad over the picture at `path`, already decoded and cached.
    bool buildHouseAds(const std::string& path);
    void requestHouseImage(const std::string& imageUrl);
    void onHttpRequestHouseAdsCompleted(const tg::HttpResponse& response);
    void loadIconAds(int slot);
    void onHttpRequestIconAdsCompleted(int slot, const tg::HttpResponse& response);

    void setUpBanner(int slot, const char* pluginName, const tg::plugin::StringMap& developerInfo,
                     tg::plugin::StringMap adInfo, int weight);
    void showBanner(int slot);
    void hideBanner(int slot);
    void hideCurrentBanner();

    tg::HttpClient& http_;
    tg::Vec2 iconPosition_;
    bool canShowIconAds_ = false;
    bool canShowBannerAds_ = false;
    bool canShowHouseAds_ = false;
    bool canShowDialogAds_ = false;

    HouseAd houseAd_;
    tg::RefPtr<tg::Menu> houseContainer_;
    tg::MenuItem* houseImage_ = nullptr;  // child of houseContainer_
    tg::MenuItem* houseClose_ = nullptr;  // child of houseContainer_
    bool houseImageRequested_ = false;

    std::array<IconAd, kIconSlots> iconAds_;
    tg::RefPtr<tg::Menu> iconContainer_;
    std::array<tg::MenuItem*, kIconSlots> iconItems_{};  // children of iconContainer_
    int iconAdsCount_ = 0;
    int currentIcon_ = -1;
    float iconTimer_ = 0;

    bool hasDialogAds_ = false;
    DialogAd dialogAd_;

    int bannerPosition_ = kBottomCentre;
    MyAdsListener listener_;
    std::array<std::unique_ptr<tg::plugin::AdsPlugin>, kBannerSlots> plugins_;
    std::array<tg::plugin::StringMap, kBannerSlots> adInfos_;
    std::array<Banner, kBannerSlots> banners_;
    int currentBanner_ = -1;
    float bannerTimer_ = 0;
    bool smartMadSetUp_ = false;

    bool canShowWebViewIcon_ = false;
    int webViewIconGravity_ = 0;

    std::unique_ptr<tg::plugin::AdsPlugin> adlantisInters_;
    std::unique_ptr<tg::plugin::AdsPlugin> adlantisIcons_;

    // The downloads and decodes in flight (a slot's picture, then its decode); a reply
    // after the manager is gone is dropped with them.
    tg::Ticket houseReply_;
    std::array<tg::Ticket, kIconSlots> iconReplies_;
};
