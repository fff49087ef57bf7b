#pragma once
// The game's own advertisements (house, icon, dialog, banner rotation) and the host's
// web-view switches. Owned by the Game record for the whole process; main thread only.
// This is the configuration surface: it records what start-up and the login reply tell it
// (the login reply's values arrive already checked); the showing itself is added by the
// advertisement work.
#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

class AdvertisementManager : public tg::Ref {
public:
    static constexpr int kIconSlots = 10;
    static constexpr int kBannerSlots = 10;
    static constexpr int kAdmobSlot = 0;
    static constexpr int kAdmediationSlot = 1;
    static constexpr int kDefaultHouseAdFrequency = 60;  // minutes, until the login reply sets one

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

    AdvertisementManager() = default;
    ~AdvertisementManager() override = default;

    // Start-up configuration.
    void setIconPos(tg::Vec2 position) { iconPosition_ = position; }
    void setcanShowIconAds(bool flag) { canShowIconAds_ = flag; }
    void setCanShowBannerAds(bool flag) { canShowBannerAds_ = flag; }
    void setAdstir(const char* mediaId, const char* frameNo, int weight);
    void setSmartMad(const char* id1, const char* id2, bool flag, int weight);

    // Configuration from the login reply.
    void setHouseAds(const std::string& imageUrl, const std::string& link, int frequencyMinutes);
    // A slot outside 0-9 is logged and ignored; a slot already set keeps its ad.
    void setIconAds(int slot, const std::string& imageUrl, const std::string& link);
    void setIconAdsCount(int count);
    void setHasDialogAds(bool flag) { hasDialogAds_ = flag; }
    void setDialogAds(const std::string& link, const std::string& text, int frequencyMinutes);
    void setAdmediation(const std::string& key, int weight);
    void setAdmob(const std::string& publisherId, int weight);

    // Once per frame from whichever screen shows.
    virtual void tick(float dt) { (void)dt; }

    tg::Vec2 getIconPos() const { return iconPosition_; }
    bool canShowIconAds() const { return canShowIconAds_; }
    bool canShowBannerAds() const { return canShowBannerAds_; }
    bool hasAdstir() const { return adstirWeight_ > 0; }
    bool hasSmartMad() const { return smartMadWeight_ > 0; }

    // What the login reply configured (empty texts where it configured nothing).
    const HouseAd& houseAd() const { return houseAd_; }
    const IconAd& iconAd(int slot) const;
    int iconAdsCount() const { return iconAdsCount_; }
    bool hasDialogAds() const { return hasDialogAds_; }
    const DialogAd& dialogAd() const { return dialogAd_; }
    const Banner& banner(int slot) const;

private:
    tg::Vec2 iconPosition_;
    bool canShowIconAds_ = false;
    bool canShowBannerAds_ = false;
    int adstirWeight_ = 0;
    int smartMadWeight_ = 0;

    HouseAd houseAd_;
    std::array<IconAd, kIconSlots> iconAds_;
    int iconAdsCount_ = 0;
    bool hasDialogAds_ = false;
    DialogAd dialogAd_;
    std::array<Banner, kBannerSlots> banners_;
};
