#pragma once
// The one place that names the battle scene the story scenes and the splash lead to.
#include "engine/scene/Scene.h"
#include "game/scenes/TitleScene.h"

inline tg::RefPtr<tg::Scene> battleScene() { return TitleScene::scene(); }
