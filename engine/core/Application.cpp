/*
 * Tracks the most recently constructed application in one global pointer.
 */
#include "engine/core/Application.h"

#include "engine/base/Log.h"

namespace tg {
namespace {
Application* gInstance = nullptr;
}

Application::Application() {
    if (gInstance) log::warn("Application: a second application replaces the first");
    gInstance = this;
}

Application::~Application() {
    // An older application that dies after being replaced must leave the newer pointer alone.
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() { return gInstance; }

}  // namespace tg
