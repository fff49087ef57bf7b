#include "host/android/AppFactory.h"

#include <memory>

#if __has_include("game/core/AppDelegate.h")
#include "game/core/AppDelegate.h"

void createApplicationDelegate() {
    static std::unique_ptr<AppDelegate> delegate;
    if (!delegate) delegate = std::make_unique<AppDelegate>();
}
#else
#include "engine/base/Log.h"

// Until the application core lands in this tree there is nothing to construct.
void createApplicationDelegate() { tg::log::warn("main: this build has no application delegate"); }
#endif
