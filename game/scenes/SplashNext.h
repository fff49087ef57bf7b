#pragma once
// The one place that says what follows the splash. Until the opening story exists there
// is no next scene and the splash stays on screen.
#include "engine/scene/Scene.h"

// The scene that replaces the splash, or null to stay on it.
tg::RefPtr<tg::Scene> sceneAfterSplash();
