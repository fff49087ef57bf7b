/*
 * Picks the image format from a file name, then draws the running scene into an off-screen texture
 * and starts saving it. The caller settles the format first, because the capture does not check it
 * against the name.
 */
#include "game/scenes/ScreenCapture.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/core/Util.h"

namespace screencapture {

bool formatOf(const std::string& fileName, tg::RenderTexture::Format& format) {
    // Only the text from the last dot counts, so "a.b.png" is PNG. The comparison is
    // case-sensitive: ".PNG" is refused, and format then keeps its old value.
    const size_t dot = fileName.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    if (extension == ".png") format = tg::RenderTexture::Format::PNG;
    else if (extension == ".jpg") format = tg::RenderTexture::Format::JPEG;
    else return false;
    return true;
}

bool captureRunningScene(const std::string& fileName, tg::RenderTexture::Format format,
                         tg::RenderTexture::SaveCallback done) {
    tg::Scene* running = tg::Director::getInstance()->getRunningScene();
    const int width = int(std::trunc(Util::POINT_SCREEN.x));
    const int height = int(std::trunc(Util::POINT_SCREEN.y));
    // With no running scene the texture stays null too, so one check covers both failures.
    tg::RefPtr<tg::RenderTexture> shot = running ? tg::RenderTexture::create(width, height) : nullptr;
    if (!shot) {
        tg::log::error("screenshot: nothing to capture");
        return false;
    }
    shot->beginWithClear(0, 0, 0, 0);
    shot->render(running);
    shot->end();
    shot->saveToFile(fileName, format, std::move(done));
    tg::log::info("Path : %s", tg::FileUtils::getInstance().getWritablePath().c_str());
    return true;
}

}  // namespace screencapture
