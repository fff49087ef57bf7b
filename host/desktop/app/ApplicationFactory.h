#pragma once
// The one place that decides which application the program runs: the game's delegate, or
// the engine showcase (asked for with --showcase, and the default until the game's
// delegate is wired in here).
#include <memory>

namespace tg {
class Application;
}

namespace tg::desktop {

std::unique_ptr<Application> createApplication(bool showcaseRequested);

}  // namespace tg::desktop
