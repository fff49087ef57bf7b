#pragma once
// TTF text to a white-on-transparent surface: line breaks, word wrap (engine/scene/LineBreak:
// spaces, Japanese characters by the Japanese rules), alignment inside a box. Fonts are opened once per file and size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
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
    // Null with a logged error (once per file and size) when it cannot be opened. An
    // outline above 0 gives a font of its own that draws the glyphs stroked that wide.
    // `dpi` other than 72 draws the glyphs that much bigger than `pointSize` pixels.
    TTF_Font* get(const std::string& path, int pointSize, int outline = 0, unsigned dpi = 72);

private:
    std::map<std::tuple<std::string, int, int, unsigned>, TTF_Font*> fonts_;
};

// Lines of `utf8` after "\n" splits and wrapping at `maxWidth` pixels (0: no wrapping).
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& utf8, int maxWidth);

// The lines of `utf8` as rasterizeText lays them out for `style`; empty for a missing font.
std::vector<std::string> layoutTextLines(FontCache& fonts, const std::string& utf8, const TextStyle& style);

// Caller frees the surface. Null with a logged error. With `style.outline` the stroked
// glyphs, placed where the plain ones would be on a surface `outline` pixels bigger on
// every side.
SDL_Surface* rasterizeText(FontCache& fonts, const std::string& utf8, const TextStyle& style);
// The pixel size rasterizeText gives, without rendering. False (logged) for a missing font.
bool measureTextSize(FontCache& fonts, const std::string& utf8, const TextStyle& style, int& width, int& height);

}  // namespace tg::sdl
