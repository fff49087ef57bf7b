#pragma once
// The game's own advertisements (house, icon, dialog, banner rotation) and the host's
// web-view switches. This is the start-up surface only: it records what it is told; the
// showing itself is added by the advertisement work.
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

class AdvertisementManager : public tg::Ref {
public:
    AdvertisementManager() = default;
    ~AdvertisementManager() override = default;

    // Start-up configuration.
    void setIconPos(tg::Vec2 position) { iconPosition_ = position; }
    void setcanShowIconAds(bool flag) { canShowIconAds_ = flag; }
    void setCanShowBannerAds(bool flag) { canShowBannerAds_ = flag; }
    void setAdstir(const char* mediaId, const char* frameNo, int weight);
    void setSmartMad(const char* id1, const char* id2, bool flag, int weight);

    // Once per frame from whichever screen shows.
    virtual void tick(float dt) { (void)dt; }

    tg::Vec2 getIconPos() const { return iconPosition_; }
    bool canShowIconAds() const { return canShowIconAds_; }
    bool canShowBannerAds() const { return canShowBannerAds_; }
    bool hasAdstir() const { return adstirWeight_ > 0; }
    bool hasSmartMad() const { return smartMadWeight_ > 0; }

private:
    tg::Vec2 iconPosition_;
    bool canShowIconAds_ = false;
    bool canShowBannerAds_ = false;
    int adstirWeight_ = 0;
    int smartMadWeight_ = 0;
};
