/*
 * Keeps textures by full path so that sprites naming the same file share one. addImage() resolves
 * a name to that path and loads on a miss, while getTextureForKey() and insert() take the path as
 * given. All three first call checkRenderer(), which empties the map when the current renderer's
 * serial has changed, so textures of an earlier renderer are not handed out.
 */
#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace tg {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::checkRenderer() {
    uint32_t serial = Renderer::current().serial();
    if (serial != rendererSerial_) {
        textures_.clear();
        rendererSerial_ = serial;
    }
}

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        log::error("TextureCache: empty picture name");
        return nullptr;
    }
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        log::error("TextureCache: picture not found: %s", name.c_str());
        return nullptr;
    }
    checkRenderer();
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    RefPtr<Texture> t = Renderer::current().loadTexture(path);
    // A failed load is not stored, so the next call tries the file again.
    if (t) textures_[path] = t;
    return t;
}

RefPtr<Texture> TextureCache::addImageDecoded(const std::string& name) {
    RefPtr<Texture> t = addImage(name);
    if (!t || Renderer::current().decodePixels(*t)) return t;
    // Removed by texture because the resolved path is not known here; the next addImage() loads it
    // afresh.
    std::erase_if(textures_, [&](const auto& entry) { return entry.second == t; });
    return nullptr;
}

RefPtr<Texture> TextureCache::getTextureForKey(const std::string& fullPath) {
    checkRenderer();
    auto it = textures_.find(fullPath);
    return it == textures_.end() ? nullptr : it->second;
}

std::string TextureCache::keyOf(const Texture* texture) const {
    for (const auto& [path, t] : textures_)
        if (t.get() == texture) return path;
    return {};
}

void TextureCache::insert(const std::string& fullPath, RefPtr<Texture> texture) {
    // Checked before storing, or the next lookup could clear the new entry along with the old
    // ones.
    checkRenderer();
    textures_[fullPath] = std::move(texture);
}

void TextureCache::removeTextureForKey(const std::string& fullPath) { textures_.erase(fullPath); }

void TextureCache::removeAllTextures() { textures_.clear(); }

int TextureCache::removeUnusedTextures() {
    // A count of 1 means the map holds the only reference; a texture that a sprite also shows has
    // at least 2 and stays.
    return int(std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; }));
}

}  // namespace tg
