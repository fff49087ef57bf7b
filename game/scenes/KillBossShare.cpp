// The result screen's own screenshot and its share.
#include "engine/base/Log.h"
#include "engine/scene/RenderTexture.h"
#include "game/core/AppDelegate.h"
#include "game/core/SaveRecord.h"
#include "game/scenes/KillBossScene.h"
#include "game/scenes/ResultShare.h"
#include "game/scenes/ScreenCapture.h"

void KillBossScene::captureBtnCallback(tg::Ref* /*sender*/) { saveScreenshot(kShareFile); }

void KillBossScene::saveScreenshot(const std::string& fileName) {
    tg::RenderTexture::Format format{};
    // Refused before the battle is covered, so a bad name never leaves it modal.
    if (!screencapture::formatOf(fileName, format)) {
        tg::log::error("KillBossScene: only PNG and JPEG images can be saved (not %s)", fileName.c_str());
        return;
    }
    captureHold = modal->hold("result capture");
    // The completion runs on a later frame; the layer stays alive for it even if it has left.
    tg::RefPtr<KillBossScene> self(this);
    const bool started = screencapture::captureRunningScene(
        fileName, format,
        [self](tg::RenderTexture* texture, const std::string& path) { self->saveFileComplete(texture, path); });
    if (!started) captureHold.release();
}

void KillBossScene::saveFileComplete(tg::RenderTexture* /*texture*/, const std::string& fullPath) {
    if (fullPath.empty()) tg::log::error("KillBossScene: the screenshot was not saved; nothing is shared");
    else shareWithHost(resultShareInfo(record.casualties, fullPath));
    captureHold.release();
}
