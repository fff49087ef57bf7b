#pragma once
// The one place that decides which application the program runs: the game's delegate, or
// the engine showcase when asked for with --showcase.
#include <memory>

namespace tg {
class Application;
}

namespace tg::desktop {

std::unique_ptr<Application> createApplication(bool showcaseRequested);

}  // namespace tg::desktop
