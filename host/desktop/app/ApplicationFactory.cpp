#include "host/desktop/app/ApplicationFactory.h"

#include "engine/core/Application.h"
#include "host/desktop/showcase/ShowcaseApplication.h"

namespace tg::desktop {

std::unique_ptr<Application> createApplication(bool showcaseRequested) {
    (void)showcaseRequested;
    // When the game's delegate lands, this becomes:
    //     if (!showcaseRequested) return std::make_unique<AppDelegate>();
    return std::make_unique<ShowcaseApplication>();
}

}  // namespace tg::desktop
