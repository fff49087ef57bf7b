#include "host/desktop/showcase/ShowcaseAssets.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/Platform.h"
#include "engine/core/Renderer.h"
#include "engine/platform/FileUtils.h"

namespace tg::desktop::showcase {
namespace {

bool exists(const std::string& name) { return !name.empty() && FileUtils::getInstance().isFileExist(name); }

// The order of the list is the order of preference. The result is empty when none exists.
std::string firstExisting(std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (exists(n)) return n;
    return {};
}

// An RGBA image, four bytes per pixel in rows, fully transparent at the start.
struct Pixels {
    int w, h;
    std::vector<uint8_t> rgba;
    Pixels(int width, int height) : w(width), h(height), rgba(size_t(width) * height * 4, 0) {}
    // x1 and y1 are exclusive, and the rectangle is clipped to the image. Pixels are overwritten,
    // alpha included, not blended.
    void fill(int x0, int y0, int x1, int y1, Color4B c) {
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
    }
};

// Segments a..g of a seven-segment digit, as bits.
constexpr std::array<uint8_t, 10> kSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr int kCellW = 20, kCellH = 30;

// `digit` must be 0 to 9, as it indexes the table unchecked. Strokes keep 3 pixels clear at each
// side of the cell: cell 2 spans x 40 to 60 and is drawn from 43 to 57.
void drawDigit(Pixels& px, int cell, int digit) {
    const int x = cell * kCellW + 3, w = kCellW - 6, t = 3, mid = kCellH / 2, top = 2, bottom = kCellH - 2;
    const Color4B c{255, 230, 120, 255};
    uint8_t s = kSegments[size_t(digit)];
    if (s & 0x01) px.fill(x, top, x + w, top + t, c);                    // a
    if (s & 0x02) px.fill(x + w - t, top, x + w, mid, c);                // b
    if (s & 0x04) px.fill(x + w - t, mid, x + w, bottom, c);             // c
    if (s & 0x08) px.fill(x, bottom - t, x + w, bottom, c);              // d
    if (s & 0x10) px.fill(x, mid, x + t, bottom, c);                     // e
    if (s & 0x20) px.fill(x, top, x + t, mid, c);                        // f
    if (s & 0x40) px.fill(x, mid - 1, x + w, mid - 1 + t, c);            // g
}

}  // namespace

// `size` and `colour` matter only for the placeholder; an existing file keeps its own.
RefPtr<Sprite> pictureOr(const std::string& file, Size size, Color4B colour) {
    if (exists(file)) return Sprite::create(file);
    const int w = std::max(2, int(size.width)), h = std::max(2, int(size.height));
    const float r = std::min(w, h) * 0.2f;
    Pixels px(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rounded corners, a lighter rim so placeholders read as shapes.
            float dx = std::max({0.f, r - x, x - (w - 1 - r)}), dy = std::max({0.f, r - y, y - (h - 1 - r)});
            // Distance from the inner area that the corner radius leaves. For 100 x 50, r is 10:
            // the corner pixel has d of about 14.1 and stays transparent, while the middle of the
            // left edge has d = 10 and becomes rim.
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            bool rim = d > r - 2 || x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            // The sum is capped before it is narrowed: 220 + 60 = 280 would otherwise wrap to 24.
            Color4B c = rim ? Color4B(uint8_t(std::min(255, colour.r + 60)), uint8_t(std::min(255, colour.g + 60)),
                                      uint8_t(std::min(255, colour.b + 60)), colour.a)
                            : colour;
            px.fill(x, y, x + 1, y + 1, c);
        }
    RefPtr<Texture> texture = Renderer::current().createTextureFromPixels(w, h, px.rgba.data());
    // Without a texture the caller still gets a sprite object, only with no picture.
    return texture ? Sprite::createWithTexture(texture.get()) : Sprite::create();
}

std::string japaneseFont() {
    return firstExisting({"fonts/HiraPro W3.otf", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                          "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
}

std::string titleFont() {
    return firstExisting({"fonts/Neoterique.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
}

DigitStrip digitStrip() {
    if (exists("UI/numbers/num_text_yellow.png")) return {"UI/numbers/num_text_yellow.png", 26, 30, ','};
    const std::string path = FileUtils::getInstance().getWritablePath() + "showcase-digits.png";
    Pixels px(kCellW * 10, kCellH);
    for (int d = 0; d < 10; ++d) drawDigit(px, d, d);
    // If the strip cannot be saved, a default DigitStrip is returned.
    if (!sdl::saveImage(path, px.w, px.h, px.rgba.data())) return {};
    FileUtils::getInstance().purgeCachedEntries();  // the file is new
    return {path, kCellW, kCellH, '0'};
}

}  // namespace tg::desktop::showcase
