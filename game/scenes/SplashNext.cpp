/*
 * Chooses between the battle and the opening by the stored flag, which counts as false when
 * absent.
 */
#include "game/scenes/SplashNext.h"

#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/scenes/BattleSceneFactory.h"
#include "game/scenes/OpeningScene.h"

tg::RefPtr<tg::Scene> sceneAfterSplash() {
    if (DataManager::loadData(SaveKey::OPENING_PLAYED, false)) return battleScene();
    return OpeningScene::scene();
}
