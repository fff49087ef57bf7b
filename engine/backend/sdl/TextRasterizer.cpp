#include "engine/backend/sdl/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace tg::sdl {

namespace {

constexpr int kMaxTextPixels = 4096;

bool ttfReady() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log::error("SDL_ttf: %s", TTF_GetError());
        return false;
    }();
    return ok;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Bad or cut-off bytes come out as U+FFFD.
char32_t nextCodepoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + size_t(extra) > s.size()) return U'\uFFFD';
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 0; k < extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

bool isWide(char32_t cp) { return cp >= 0x2E80; }
// Japanese punctuation that must not start a line.
bool noBreakBefore(char32_t cp) {
    static constexpr char32_t kList[] = {U'、', U'。', U'，', U'．', U'」', U'』', U'）', U'！', U'？',
                                         U'ー', U'・', U'…', U'っ', U'ゃ', U'ゅ', U'ょ', U'ッ', U'ャ', U'ュ', U'ョ'};
    return std::find(std::begin(kList), std::end(kList), cp) != std::end(kList);
}

struct Unit {
    std::string text;
    bool space = false;
    bool wide = false;   // one wide character: a line may break on either side
    bool glued = false;  // may not start a line
};

// Words, runs of spaces and single wide characters: the places a line may break.
std::vector<Unit> splitUnits(const std::string& paragraph) {
    std::vector<Unit> units;
    size_t i = 0;
    while (i < paragraph.size()) {
        size_t start = i;
        char32_t cp = nextCodepoint(paragraph, i);
        std::string piece = paragraph.substr(start, i - start);
        bool space = cp == U' ' || cp == U'\t' || cp == U'\u3000';
        bool wide = isWide(cp) && !space;
        if (!wide && !units.empty() && !units.back().wide && units.back().space == space)
            units.back().text += piece;
        else
            units.push_back({piece, space, wide, wide && noBreakBefore(cp)});
    }
    return units;
}

int widthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::string trimRightSpaces(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& out) {
    std::string line;
    for (const Unit& u : splitUnits(paragraph)) {
        if (line.empty() && u.space) continue;  // no leading spaces on a wrapped line
        std::string candidate = line + u.text;
        if (line.empty() || u.glued || widthOf(font, candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            out.push_back(trimRightSpaces(line));
            line = u.space ? std::string() : u.text;
        }
        // A single word wider than the box is cut between characters.
        while (widthOf(font, line) > maxWidth) {
            size_t cut = 0, i = 0;
            while (i < line.size()) {
                size_t next = i;
                nextCodepoint(line, next);
                if (cut > 0 && widthOf(font, line.substr(0, next)) > maxWidth) break;
                cut = next;
                i = next;
            }
            if (cut == 0 || cut >= line.size()) break;
            out.push_back(line.substr(0, cut));
            line = line.substr(cut);
        }
    }
    out.push_back(trimRightSpaces(line));
}

}  // namespace

FontCache::FontCache() { ttfReady(); }

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontCache::get(const std::string& path, int pointSize, int outline) {
    auto key = std::make_tuple(path, pointSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (!ttfReady()) {
        // logged once by ttfReady
    } else if (path.empty()) {
        log::error("Label: no font file given");
    } else if (!(font = TTF_OpenFont(path.c_str(), pointSize))) {
        log::error("Label: cannot open font %s: %s", path.c_str(), TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    fonts_[key] = font;  // a failure is remembered so it is logged once
    return font;
}

std::vector<std::string> layoutLines(TTF_Font* font, const std::string& utf8, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string paragraph = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth > 0) wrapParagraph(font, paragraph, maxWidth, lines);
        else lines.push_back(paragraph);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

namespace {

int pointSizeOf(const TextStyle& style) { return std::max(1, int(std::lround(style.fontSize))); }
int boxPixels(float designUnits) { return std::min(kMaxTextPixels, int(std::ceil(designUnits))); }
int outlinePixels(const TextStyle& style) { return style.outline > 0 ? std::max(1, int(std::lround(style.outline))) : 0; }

}  // namespace

std::vector<std::string> layoutTextLines(FontCache& fonts, const std::string& utf8, const TextStyle& style) {
    TTF_Font* font = fonts.get(style.fontPath, pointSizeOf(style));
    if (!font) return {};
    return layoutLines(font, utf8, boxPixels(style.dimensions.width));
}

bool measureTextSize(FontCache& fonts, const std::string& utf8, const TextStyle& style, int& width, int& height) {
    TTF_Font* font = fonts.get(style.fontPath, pointSizeOf(style));
    if (!font) return false;
    int boxW = boxPixels(style.dimensions.width);
    int boxH = boxPixels(style.dimensions.height);
    std::vector<std::string> lines = layoutLines(font, utf8, boxW);
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, widthOf(font, line));
    const int textH = std::max(1, TTF_FontLineSkip(font)) * int(lines.size());
    width = std::clamp(boxW > 0 ? boxW : widest, 1, kMaxTextPixels);
    height = std::clamp(boxH > 0 ? boxH : textH, 1, kMaxTextPixels);
    return true;
}

SDL_Surface* rasterizeText(FontCache& fonts, const std::string& utf8, const TextStyle& style) {
    // Lines and places always come from the plain font, so an outline's silhouette lies
    // exactly under the glyphs it strokes.
    TTF_Font* font = fonts.get(style.fontPath, pointSizeOf(style));
    if (!font) return nullptr;
    const int pad = outlinePixels(style);
    TTF_Font* ink = pad > 0 ? fonts.get(style.fontPath, pointSizeOf(style), pad) : font;
    if (!ink) return nullptr;

    int boxW = boxPixels(style.dimensions.width);
    int boxH = boxPixels(style.dimensions.height);
    std::vector<std::string> lines = layoutLines(font, utf8, boxW);
    int lineSkip = std::max(1, TTF_FontLineSkip(font));

    struct Line { SDL_Surface* surface; int width; };  // width: the plain line's
    std::vector<Line> rendered;
    int widest = 0;
    for (const auto& line : lines) {
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(ink, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!line.empty() && !s) log::warn("Label: cannot render a line: %s", TTF_GetError());
        int plain = !s ? 0 : pad > 0 ? widthOf(font, line) : s->w;
        rendered.push_back({s, plain});
        widest = std::max(widest, plain);
    }
    int textH = lineSkip * int(lines.size());
    int w = std::clamp(boxW > 0 ? boxW : widest, 1, kMaxTextPixels);
    int h = std::clamp(boxH > 0 ? boxH : textH, 1, kMaxTextPixels);

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w + 2 * pad, h + 2 * pad, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        log::error("Label: text surface %d x %d: %s", w, h, SDL_GetError());
        for (auto& l : rendered) SDL_FreeSurface(l.surface);
        return nullptr;
    }
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int y = style.vAlign == TextVAlignment::Top      ? 0
            : style.vAlign == TextVAlignment::Center ? (h - textH) / 2
                                                     : h - textH;
    for (const Line& l : rendered) {
        if (SDL_Surface* s = l.surface) {
            int x = style.hAlign == TextHAlignment::Left     ? 0
                    : style.hAlign == TextHAlignment::Center ? (w - l.width) / 2
                                                             : w - l.width;
            // A stroked line comes `pad` bigger on every side; its glyphs sit where the
            // plain ones would, `pad` in from its corner. Stroked lines overlap their
            // neighbours, so they are blended in.
            SDL_SetSurfaceBlendMode(s, pad > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, y, s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
            SDL_FreeSurface(s);
        }
        y += lineSkip;
    }
    return out;
}

}  // namespace tg::sdl
