/*
 * Turns styled UTF-8 text into lines, a pixel size or a white surface with coverage in its alpha.
 * Listing, measuring and drawing share the same point size, box rounding and line splitting, so
 * their line breaks agree. Drawing lays out in design pixels with the plain 72 dpi font, then
 * renders with fonts opened at the scaled dpi, stroked if needed, and converts positions on the
 * way out. Fonts come from a FontCache, which owns them, so the pointers it hands out must not
 * outlive it.
 */
#include "engine/backend/sdl/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/LineBreak.h"

namespace tg::sdl {

namespace {

constexpr int kMaxTextPixels = 4096;

// The outcome is kept in a static, so a failed start is logged once and not retried. TTF_WasInit
// covers a library that is already running.
bool ttfReady() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log::error("SDL_ttf: %s", TTF_GetError());
        return false;
    }();
    return ok;
}

// Empty text and a failed measurement both count as 0 pixels wide.
int widthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

FontCache::FontCache() { ttfReady(); }

FontCache::~FontCache() {
    // Remembered failures sit in the map as null, hence the test before closing.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

// All four values form the key because TTF_SetFontOutline changes the font object itself: a
// stroked font shared with plain text would stroke that too.
TTF_Font* FontCache::get(const std::string& path, int pointSize, int outline, unsigned dpi) {
    auto key = std::make_tuple(path, pointSize, outline, dpi);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (!ttfReady()) {
        // logged once by ttfReady
    } else if (path.empty()) {
        log::error("Label: no font file given");
    } else if (!(font = dpi == 72 ? TTF_OpenFont(path.c_str(), pointSize)
                                  : TTF_OpenFontDPI(path.c_str(), pointSize, dpi, dpi))) {
        log::error("Label: cannot open font %s: %s", path.c_str(), TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    fonts_[key] = font;  // a failure is remembered so it is logged once
    return font;
}

// Splits at each newline first, then wraps every paragraph by its width in `font`. A carriage
// return before the newline is dropped. Without wrapping, "a\n" gives "a" and an empty line, and
// empty text gives one empty line, so blank lines still take up height.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& utf8, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string paragraph = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth > 0) {
            for (std::string& line : text::wrapParagraph(paragraph, maxWidth, [font](const std::string& piece) {
                     return widthOf(font, piece);
                 }))
                lines.push_back(std::move(line));
        } else {
            lines.push_back(paragraph);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

namespace {

int pointSizeOf(const TextStyle& style) { return std::max(1, int(std::lround(style.fontSize))); }
// Rounds up, so a box of 100.2 becomes 101 pixels; 0 stays 0, which callers read as no limit on
// that side.
int boxPixels(float designUnits) { return std::min(kMaxTextPixels, int(std::ceil(designUnits))); }

}  // namespace

std::vector<std::string> layoutTextLines(FontCache& fonts, const std::string& utf8, const TextStyle& style) {
    TTF_Font* font = fonts.get(style.fontPath, pointSizeOf(style));
    if (!font) return {};
    return layoutLines(font, utf8, boxPixels(style.dimensions.width));
}

// Works in design pixels and leaves scale and outline out. The box and clamp rules must stay in
// step with those in rasterizeText.
bool measureTextSize(FontCache& fonts, const std::string& utf8, const TextStyle& style, int& width, int& height) {
    TTF_Font* font = fonts.get(style.fontPath, pointSizeOf(style));
    if (!font) return false;
    int boxW = boxPixels(style.dimensions.width);
    int boxH = boxPixels(style.dimensions.height);
    std::vector<std::string> lines = layoutLines(font, utf8, boxW);
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, widthOf(font, line));
    const int textH = std::max(1, TTF_FontLineSkip(font)) * int(lines.size());
    // A given box side wins over the text's own extent; the lower bound of 1 keeps empty text from
    // giving a zero size.
    width = std::clamp(boxW > 0 ? boxW : widest, 1, kMaxTextPixels);
    height = std::clamp(boxH > 0 ? boxH : textH, 1, kMaxTextPixels);
    return true;
}

SDL_Surface* rasterizeText(FontCache& fonts, const std::string& utf8, const TextStyle& style) {
    // Lines and places always come from the plain font at the design size, so an outline's
    // silhouette lies exactly under the glyphs it strokes and a sharper picture (scale) has
    // the very lines of the measured one.
    TTF_Font* font = fonts.get(style.fontPath, pointSizeOf(style));
    if (!font) return nullptr;
    const float scale = std::clamp(style.scale, 0.1f, 8.0f);
    // The same point size at more dots per inch: glyphs exactly `scale` times the design's.
    const unsigned dpi = unsigned(std::lround(72 * scale));
    // Any outline above 0 gets at least one pixel: 0.4 at scale 1 rounds to 0 and is raised to 1.
    const int pad = style.outline > 0 ? std::max(1, int(std::lround(style.outline * scale))) : 0;
    // At scale 1 the dpi is 72 and the cache returns the same pointer as `font`; without an
    // outline `ink` is also the same as `big`. The pointer comparisons below rely on this.
    TTF_Font* big = fonts.get(style.fontPath, pointSizeOf(style), 0, dpi);
    TTF_Font* ink = fonts.get(style.fontPath, pointSizeOf(style), pad, dpi);
    if (!big || !ink) return nullptr;

    int boxW = boxPixels(style.dimensions.width);
    int boxH = boxPixels(style.dimensions.height);
    std::vector<std::string> lines = layoutLines(font, utf8, boxW);
    int lineSkip = std::max(1, TTF_FontLineSkip(font));

    struct Line { SDL_Surface* surface; int width; int bigWidth; };  // plain widths: design size, and drawn
    std::vector<Line> rendered;
    int widest = 0;
    for (const auto& line : lines) {
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(ink, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!line.empty() && !s) log::warn("Label: cannot render a line: %s", TTF_GetError());
        // The rendered surface's width is the design width only when it was drawn with the plain
        // design-size font; otherwise the line is measured again, leaving out stroke and scale.
        int plain = !s ? 0 : pad > 0 || ink != font ? widthOf(font, line) : s->w;
        // Unstroked width in picture pixels, used to check that the line fits.
        int drawn = !s ? 0 : big == font && pad == 0 ? s->w : widthOf(big, line);
        rendered.push_back({s, plain, drawn});
        widest = std::max(widest, plain);
    }
    int textH = lineSkip * int(lines.size());
    int w = std::clamp(boxW > 0 ? boxW : widest, 1, kMaxTextPixels);
    int h = std::clamp(boxH > 0 ? boxH : textH, 1, kMaxTextPixels);
    auto px = [scale](int design) { return int(std::lround(float(design) * scale)); };
    // Text taller than the box gives a negative top when centred or bottom-aligned: h 40 and textH
    // 60 centred start at -10, and the blit clips what falls outside.
    const int top = style.vAlign == TextVAlignment::Top      ? 0
                    : style.vAlign == TextVAlignment::Center ? (h - textH) / 2
                                                             : h - textH;
    auto lineX = [&](const Line& l) {
        return style.hAlign == TextHAlignment::Left     ? 0
               : style.hAlign == TextHAlignment::Center ? (w - l.width) / 2
                                                        : w - l.width;
    };
    // The box at the picture's scale; a line drawn a pixel or two wider than its scaled
    // measure (hinting) widens the picture rather than lose its last letter.
    int inkW = int(std::ceil(float(w) * scale));
    // With scale 2 and w 50 the picture is 100 wide; a line at x 0 drawn 101 wide makes it 101.
    for (const Line& l : rendered)
        if (l.surface) inkW = std::max(inkW, px(lineX(l)) + l.bigWidth);
    // The cap applies before the padding, so a stroked picture can exceed kMaxTextPixels by 2 *
    // pad.
    const int outW = std::min(kMaxTextPixels, inkW) + 2 * pad;
    const int outH = std::min(kMaxTextPixels, int(std::ceil(float(h) * scale))) + 2 * pad;

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        log::error("Label: text surface %d x %d: %s", outW, outH, SDL_GetError());
        // Entries for blank or failed lines are null, which SDL_FreeSurface ignores.
        for (auto& l : rendered) SDL_FreeSurface(l.surface);
        return nullptr;
    }
    // Transparent pixels are white too, so filtering or blending at glyph edges brings in no dark
    // fringe.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int y = top;
    for (const Line& l : rendered) {
        if (SDL_Surface* s = l.surface) {
            const int x = lineX(l);
            // A stroked line comes `pad` bigger on every side; its glyphs sit where the
            // plain ones would, `pad` in from its corner. Stroked lines overlap their
            // neighbours, so they are blended in.
            SDL_SetSurfaceBlendMode(s, pad > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            // No pad is added here: the stroked line and the output both have the same margin, so
            // the two offsets cancel.
            SDL_Rect dst{px(x), px(y), s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
            SDL_FreeSurface(s);
        }
        // Advances in design pixels, for blank and failed lines too, and is scaled only when used,
        // so rounding does not add up: skip 21 at scale 1.25 puts lines at 0, 26 and 53.
        y += lineSkip;
    }
    return out;
}

}  // namespace tg::sdl
