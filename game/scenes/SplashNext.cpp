#include "game/scenes/SplashNext.h"

// The opening story takes over here once it exists: return OpeningScene::scene().
tg::RefPtr<tg::Scene> sceneAfterSplash() { return nullptr; }
