#include "game/scenes/SplashNext.h"

#include "game/scenes/BattleHostScene.h"

// The opening story and the battle scene take over here once they exist.
tg::RefPtr<tg::Scene> sceneAfterSplash() { return BattleHostScene::scene(); }
