/*
 * Asks the host bridge for the device kind; no bridge means false.
 */
#include "game/core/DeviceAndTutorial.h"

#include "game/services/CommonFunction.h"

bool isTablet() {
    CommonFunction* bridge = CommonFunction::getInstance();
    return bridge && bridge->isTablet();
}
