/*
 * Builds either the showcase or the game's delegate, never both, and hands the caller sole
 * ownership through the base type.
 */
#include "host/desktop/app/ApplicationFactory.h"

#include "engine/core/Application.h"
#include "game/core/AppDelegate.h"
#include "host/desktop/showcase/ShowcaseApplication.h"

namespace tg::desktop {

std::unique_ptr<Application> createApplication(bool showcaseRequested) {
    if (showcaseRequested) return std::make_unique<ShowcaseApplication>();
    return std::make_unique<AppDelegate>();
}

}  // namespace tg::desktop
