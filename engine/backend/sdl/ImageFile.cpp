#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "engine/backend/sdl/Platform.h"
#include "engine/base/Log.h"

namespace tg::sdl {

namespace {
bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}
}  // namespace

bool saveImage(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        log::error("saveImage %s: no pixels (%d x %d)", path.c_str(), width, height);
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log::error("saveImage %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    bool jpeg = endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg");
    int rc = -1;
    if (jpeg) {
        // JPEG has no alpha: write the colour channels only.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        if (rgb) {
            rc = IMG_SaveJPG(rgb, path.c_str(), 90);
            SDL_FreeSurface(rgb);
        }
    } else {
        rc = IMG_SavePNG(s, path.c_str());
    }
    SDL_FreeSurface(s);
    if (rc != 0) {
        log::error("saveImage: cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace tg::sdl
