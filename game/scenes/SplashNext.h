#pragma once
// The one place that says what follows the splash: the battle screen (the opening story
// comes in between once it exists).
#include "engine/scene/Scene.h"

// The scene that replaces the splash, or null to stay on it.
tg::RefPtr<tg::Scene> sceneAfterSplash();
