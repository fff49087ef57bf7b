#include "game/scenes/SplashNext.h"

#include "game/scenes/TitleScene.h"

// The opening story comes in between once it exists.
tg::RefPtr<tg::Scene> sceneAfterSplash() { return TitleScene::scene(); }
