#include "game/core/DeviceAndTutorial.h"

#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/services/CommonFunction.h"

int tutorialStatus() { return DataManager::loadData(SaveKey::DATA_SAVE_TUTORIAL_STATUS, 0); }

bool isTablet() {
    CommonFunction* bridge = CommonFunction::getInstance();
    return bridge && bridge->isTablet();
}
