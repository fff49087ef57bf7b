// The result screen's own screenshot and its share.
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "game/core/AppDelegate.h"
#include "game/core/Game.h"
#include "game/core/Util.h"
#include "game/scenes/KillBossScene.h"
#include "game/scenes/ResultShare.h"

namespace {

// The format named by the text from the last '.', or false for any other name.
bool formatOf(const std::string& fileName, tg::RenderTexture::Format& format) {
    const size_t dot = fileName.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    if (extension == ".png") format = tg::RenderTexture::Format::PNG;
    else if (extension == ".jpg") format = tg::RenderTexture::Format::JPEG;
    else return false;
    return true;
}

}  // namespace

void KillBossScene::captureBtnCallback(tg::Ref* /*sender*/) { saveScreenshot(kShareFile); }

void KillBossScene::saveScreenshot(const std::string& fileName) {
    tg::RenderTexture::Format format{};
    // Refused before the battle is covered, so a bad name never leaves it modal.
    if (!formatOf(fileName, format)) {
        tg::log::error("KillBossScene: only PNG and JPEG images can be saved (not %s)", fileName.c_str());
        return;
    }
    Game& g = game();
    g.modalOpen = true;
    tg::Scene* running = tg::Director::getInstance()->getRunningScene();
    const int width = int(std::trunc(Util::POINT_SCREEN.x));
    const int height = int(std::trunc(Util::POINT_SCREEN.y));
    tg::RefPtr<tg::RenderTexture> shot = running ? tg::RenderTexture::create(width, height) : nullptr;
    if (!shot) {
        tg::log::error("KillBossScene: nothing to capture for the share");
        g.modalOpen = false;
        return;
    }
    shot->beginWithClear(0, 0, 0, 0);
    shot->render(running);
    shot->end();
    // The completion runs on a later frame; the layer stays alive for it even if it has left.
    tg::RefPtr<KillBossScene> self(this);
    shot->saveToFile(fileName, format,
                     [self](tg::RenderTexture* texture, const std::string& path) { self->saveFileComplete(texture, path); });
    tg::log::info("Path : %s", tg::FileUtils::getInstance().getWritablePath().c_str());
}

void KillBossScene::saveFileComplete(tg::RenderTexture* /*texture*/, const std::string& fullPath) {
    if (fullPath.empty()) tg::log::error("KillBossScene: the screenshot was not saved; nothing is shared");
    else shareWithHost(resultShareInfo(record.casualties, fullPath));
    game().modalOpen = false;
}
