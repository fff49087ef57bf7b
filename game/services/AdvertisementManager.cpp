#include "game/services/AdvertisementManager.h"

#include "game/services/CommonFunction.h"

void AdvertisementManager::setAdstir(const char* /*mediaId*/, const char* /*frameNo*/, int weight) {
    adstirWeight_ = weight;
}

void AdvertisementManager::setSmartMad(const char* id1, const char* id2, bool flag, int weight) {
    // SmartMad is drawn by the host, not by a banner plug-in.
    CommonFunction::getInstance()->initSmartMad(id1, id2, flag);
    smartMadWeight_ = weight;
}
