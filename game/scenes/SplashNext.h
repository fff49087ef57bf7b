#pragma once
// The one place that says what follows the splash: the opening story until it has been
// played ("OPENING_PLAYED"), the battle scene afterwards.
#include "engine/scene/Scene.h"

// The scene that replaces the splash, or null to stay on it.
tg::RefPtr<tg::Scene> sceneAfterSplash();
