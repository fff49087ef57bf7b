#include "engine/core/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/backend/sdl/PictureHeader.h"
#include "engine/base/Log.h"

namespace tg {
namespace {

// libpng reports errors by longjmp: everything the decode touches after setjmp lives here,
// on the heap, so no local changes between setjmp and the jump.
struct PngRead {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[200] = {};
    std::vector<png_bytep> rows;
    DecodedPicture out;
    int finalPass = 0;  // the last interlace pass that holds pixels
    bool done = false;  // every promised row is in
    ~PngRead() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(read->message, sizeof read->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp message) { log::debug("png: %s", message ? message : ""); }

// The last Adam7 pass with pixels in a picture of this size.
int finalAdam7Pass(png_uint_32 width, png_uint_32 height) {
    static const png_uint_32 xStart[7] = {0, 4, 0, 2, 0, 1, 0}, yStart[7] = {0, 0, 4, 0, 2, 0, 1};
    for (int pass = 6; pass > 0; --pass)
        if (width > xStart[pass] && height > yStart[pass]) return pass;
    return 0;
}

void onPngInfo(png_structp png, png_infop info) {
    auto& r = *static_cast<PngRead*>(png_get_progressive_ptr(png));
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency to alpha
    png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row layout after conversion");
    r.out.rgba.assign(size_t(width) * height * 4, 0);
    r.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) r.rows[y] = r.out.rgba.data() + size_t(y) * width * 4;
    r.out.width = int(width);
    r.out.height = int(height);
    r.finalPass = interlace == PNG_INTERLACE_ADAM7 ? finalAdam7Pass(width, height) : 0;
}

// With interlace handling every pass reports every row of the picture (rows it does not
// touch come without pixels), so the final pass's last row ends the picture.
void onPngRow(png_structp png, png_bytep row, png_uint_32 number, int pass) {
    auto& r = *static_cast<PngRead*>(png_get_progressive_ptr(png));
    if (number >= r.rows.size()) return;
    png_progressive_combine_row(png, r.rows[number], row);
    if (pass == r.finalPass && number + 1 == r.rows.size()) r.done = true;
}

// The file is fed in small pieces and no further than its last promised row: image data
// beyond it is neither read nor inflated (libpng's sequential reader would inflate all of
// it to check the stream's end).
void decodePngInto(PngRead& r) {
    png_structp png = r.png;
    // Text and colour profiles may be compressed: never inflated, never kept.
    static const png_byte kSkipped[] = {'i', 'C', 'C', 'P', 0, 'i', 'T', 'X', 't', 0, 't', 'E', 'X', 't', 0,
                                        'z', 'T', 'X', 't', 0, 's', 'P', 'L', 'T', 0, 'e', 'X', 'I', 'f', 0};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, int(sizeof kSkipped / 5));
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_set_progressive_read_fn(png, &r, onPngInfo, onPngRow, nullptr);
    png_byte piece[4096];
    while (!r.done) {
        const size_t n = std::fread(piece, 1, sizeof piece, r.file);
        if (n == 0) break;
        png_process_data(png, r.info, piece, n);
    }
    if (!r.done) png_error(png, "the file ends before its last row");
}

DecodedPicture decodePng(const std::string& path) {
    auto r = std::make_unique<PngRead>();
    r->file = std::fopen(path.c_str(), "rb");
    if (!r->file) return {.error = std::string("cannot open it: ") + std::strerror(errno)};
    r->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, r.get(), onPngError, onPngWarning);
    if (r->png) r->info = png_create_info_struct(r->png);
    if (!r->png || !r->info) return {.error = "out of memory"};
    if (setjmp(png_jmpbuf(r->png))) return {.error = std::string("its PNG data is broken: ") + r->message};
    decodePngInto(*r);
    return std::move(r->out);
}

DecodedPicture decodeOther(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return {.error = IMG_GetError()};
    DecodedPicture out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return {.error = SDL_GetError()};
    if (rgba->w > kMaxPictureSide || rgba->h > kMaxPictureSide) {
        SDL_FreeSurface(rgba);
        return {.error = "it is larger than " + std::to_string(kMaxPictureSide) + " pixels a side"};
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + size_t(y) * out.width * 4, static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

bool startsLikePng(const std::string& path) {
    uint8_t head[8] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && png_sig_cmp(head, 0, sizeof head) == 0;
}

}  // namespace

DecodedPicture decodePictureFile(const std::string& path) {
    return startsLikePng(path) ? decodePng(path) : decodeOther(path);
}

}  // namespace tg
