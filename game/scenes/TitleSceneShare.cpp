// The battle screen's screenshot share and its rating dialog.
#include "engine/base/Log.h"
#include "engine/scene/RenderTexture.h"
#include "game/battle/BossAI.h"
#include "game/battle/GameNode.h"
#include "game/battle/LayerManager.h"
#include "game/core/AppDelegate.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveRecord.h"
#include "game/core/Util.h"
#include "game/scenes/ResultShare.h"
#include "game/scenes/ScreenCapture.h"
#include "game/scenes/TitleScene.h"
#include "game/ui/RateDialog.h"

// --- screenshot and share ----------------------------------------------------------------

void TitleScene::saveScreenshot(const char* fileName) {
    const std::string name = fileName ? fileName : "";
    tg::RenderTexture::Format format{};
    // Refused before the battle is covered, so a bad name never leaves it modal.
    if (!screencapture::formatOf(name, format)) {
        tg::log::error("TitleScene: only PNG and JPEG images can be saved (not %s)", name.c_str());
        return;
    }
    captureHold = modal.hold("capture");
    // The completion runs on a later frame; the layer stays alive for it.
    tg::RefPtr<TitleScene> self(this);
    const bool started = screencapture::captureRunningScene(
        name, format, [self](tg::RenderTexture* texture, const std::string& path) { self->saveFileComplete(texture, path); });
    if (!started) captureHold.release();
}

// Only a share made while the cooldown has run out is reward-bearing; the reward itself
// comes in the frame's share step once the host reports the share done.
void TitleScene::saveFileComplete(tg::RenderTexture* /*texture*/, const std::string& fullPath) {
    if (fullPath.empty()) {
        tg::log::error("TitleScene: the screenshot was not saved; nothing is shared");
    } else {
        const bool rewardBearing = shareCountdown <= 0;
        shareWithHost(resultShareInfo(game().casualties, fullPath), rewardBearing);
        if (rewardBearing) DataManager::saveData(SaveKey::SCREEN_CAPTURE_COURT, shareCountdown);
    }
    // The record dialog's share leaves the dialog open, and its hold with it.
    captureHold.release();
}

// --- rating dialog -----------------------------------------------------------------------

void TitleScene::initAppiraterDialog() {
    rateDialog = RateDialog::create(modal, [this] { gameNode->getLayerManager()->getBoss()->PressRateNow(); });
    addChild(rateDialog->getRoot(), Util::LAYER_PAUSE);
}

void TitleScene::showAppiraterDialog() { rateDialog->show(); }

void TitleScene::rateItBtnCallback(tg::Ref* sender) { rateDialog->rateItBtnCallback(sender); }

void TitleScene::cancelRateBtnCallback(tg::Ref* sender) { rateDialog->cancelRateBtnCallback(sender); }
