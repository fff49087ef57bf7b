#pragma once
// TTF text to a white-on-transparent surface: line breaks, word wrap (also between
// Japanese characters), alignment inside a box. Fonts are opened once per file and size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Renderer.h"

namespace tg::sdl {

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    // Null with a logged error (once per file and size) when it cannot be opened.
    TTF_Font* get(const std::string& path, int pointSize);

private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

// Lines of `utf8` after "\n" splits and wrapping at `maxWidth` pixels (0: no wrapping).
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& utf8, int maxWidth);

// Caller frees the surface. Null with a logged error.
SDL_Surface* rasterizeText(FontCache& fonts, const std::string& utf8, const TextStyle& style);
// The pixel size rasterizeText gives, without rendering. False (logged) for a missing font.
bool measureTextSize(FontCache& fonts, const std::string& utf8, const TextStyle& style, int& width, int& height);

}  // namespace tg::sdl
