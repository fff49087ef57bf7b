/*
 * Stores downloaded ad pictures in the writable folder and tests whether they decode. save checks
 * the name and the bytes before it writes, then has the loader decode the file; `ready` gets the
 * path only after that succeeds. A refusal or a failed write returns an empty ticket without
 * calling `ready`.
 */
#include "game/services/AdPicture.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/PictureLoader.h"
#include "engine/scene/TextureCache.h"
#include "game/services/AdRules.h"

namespace adpicture {

namespace {

// pathOf simply appends the name to the folder, so a separator or a dot name could lead outside
// it.
bool plainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

}  // namespace

std::string pathOf(const std::string& fileName) { return tg::FileUtils::getInstance().getWritablePath() + fileName; }

bool decodes(const std::string& fullPath) {
    tg::FileUtils& files = tg::FileUtils::getInstance();
    files.purgeCachedEntries();
    if (!files.isFileExist(fullPath)) return false;
    tg::TextureCache& cache = tg::TextureCache::getInstance();
    // Drops the cached texture first, so the answer reflects the file as it is now on disk.
    cache.removeTextureForKey(fullPath);
    return cache.addImageDecoded(fullPath) != nullptr;
}

tg::Ticket save(const std::vector<uint8_t>& bytes, const std::string& fileName,
                std::function<void(const std::string&)> ready) {
    if (!plainName(fileName)) {
        tg::log::error("ads: picture name \"%s\" refused; pictures stay in the data folder",
                       tg::log::outside(fileName).c_str());
        return {};
    }
    if (auto why = adrules::pictureRefusal(bytes)) {
        tg::log::error("ads: downloaded picture for %s refused: %s", fileName.c_str(), why->c_str());
        return {};
    }
    const std::string path = pathOf(fileName);
    if (!tg::FileUtils::getInstance().writeDataToFile(bytes, path)) return {};
    tg::FileUtils::getInstance().purgeCachedEntries();
    // Only `ready` follows the ticket: a picture that does not decode is removed either way.
    auto [ticket, guarded] = tg::Ticket::guard(std::move(ready));
    // Path and name are captured by value, because the callback may run after save has returned.
    tg::PictureLoader::getInstance().load(path, [path, fileName, ready = std::move(guarded)](tg::RefPtr<tg::Texture> picture) {
        if (picture) {
            ready(path);
            return;
        }
        tg::log::error("ads: downloaded picture for %s does not decode; removed", fileName.c_str());
        tg::TextureCache::getInstance().removeTextureForKey(path);
        std::remove(path.c_str());
        tg::FileUtils::getInstance().purgeCachedEntries();
    });
    // A structured binding is not moved implicitly on return, hence the explicit move.
    return std::move(ticket);
}

}  // namespace adpicture
