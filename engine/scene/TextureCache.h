#pragma once
// Pictures loaded once, keyed by full path, for the current renderer. A new renderer
// (the host's window replacing the offscreen default) empties the cache. A picture comes
// back knowing its size; its pixels are decoded when it is first drawn (see Renderer).
#include <string>
#include <unordered_map>

#include "engine/core/Renderer.h"

namespace tg {

class TextureCache {
public:
    static TextureCache& getInstance();

    // Resolves `name` through FileUtils' search paths and loads it once. Null with a
    // logged error when the file is missing or is not a picture.
    RefPtr<Texture> addImage(const std::string& name);
    // The same with the pixels decoded at once: null (logged, not kept) when they do not
    // decode. For a file from outside that must be checked before it is used.
    RefPtr<Texture> addImageDecoded(const std::string& name);
    // Already loaded picture for a full path, or null.
    RefPtr<Texture> getTextureForKey(const std::string& fullPath);
    // The full path a cached picture was loaded from; empty for one the cache does not
    // hold (label text, render targets). A scan: for tests and tools, not per frame.
    std::string keyOf(const Texture* texture) const;
    // Keeps `texture` as the picture of `fullPath`, replacing what was cached for it (a
    // picture decoded elsewhere: PictureLoader).
    void insert(const std::string& fullPath, RefPtr<Texture> texture);
    void removeTextureForKey(const std::string& fullPath);
    void removeAllTextures();
    // Drops the pictures nothing but the cache holds (a scene that left took the last
    // sprite showing them); asked for again, they are loaded again. Returns how many.
    int removeUnusedTextures();

private:
    void checkRenderer();

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    uint32_t rendererSerial_ = 0;
};

}  // namespace tg
