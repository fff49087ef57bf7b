#include "host/android/AppFactory.h"

#include <memory>

#include "game/core/AppDelegate.h"

void createApplicationDelegate() {
    // Lives until the process ends; its destructor releases the saved record.
    static std::unique_ptr<AppDelegate> delegate;
    if (!delegate) delegate = std::make_unique<AppDelegate>();
}
