#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/backend/sdl/BenchRaw.h"
#include "engine/backend/sdl/PictureHeader.h"
#include "engine/backend/sdl/Platform.h"
#include "engine/backend/sdl/TextRasterizer.h"
#include "engine/base/Log.h"
#include "engine/core/PictureFile.h"

namespace tg::sdl {

// submit() casts Vertex arrays to SDL_Vertex without copying. These checks stop the build if a
// field moves and SDL would read the wrong bytes.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// g_current is borrowed, while g_fallback is owned and made on demand. The fallback stays alive
// when another renderer becomes current.
Renderer* g_current = nullptr;
std::unique_ptr<SdlRenderer> g_fallback;

// A software GL driver (llvmpipe) takes several megabytes of scene memory at the top of
// the heap for each frame and frees it when the frame is drawn; glibc handed that back to
// the system every frame and faulted it in again on the next (two thirds of the main
// thread's time in the busiest battle frame went to those faults and copies). Keeping up
// to 64 MiB free at the top ends that; the pages stay with the process instead.
void keepHeapBetweenFrames() {
#if defined(__GLIBC__)
    static bool done = false;
    if (done) return;
    done = true;
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

// Asks for the decoders once per process. A missing one is only a warning here; a picture that
// needs it reports its own error when loaded.
bool initImageLibrary() {
    static bool done = false;
    if (!done) {
        int want = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(want) & want) != want) log::warn("SDL_image: %s", IMG_GetError());
        done = true;
    }
    return true;
}
}  // namespace

void setCurrentRenderer(Renderer* r) { g_current = r; }

}  // namespace tg::sdl

namespace tg {

// The fallback is built on the first call that finds no current renderer. The result is a
// reference, so there is no way to report failure and the program aborts.
Renderer& Renderer::current() {
    if (sdl::g_current) return *sdl::g_current;
    if (!sdl::g_fallback) {
        sdl::g_fallback = sdl::SdlRenderer::createOffscreen(640, 960);
        if (!sdl::g_fallback) {
            log::error("Renderer: no renderer could be made; the program cannot draw");
            std::abort();
        }
    }
    return *sdl::g_fallback;
}

// Unlike current(), asking this never creates the fallback.
bool Renderer::exists() { return sdl::g_current != nullptr || sdl::g_fallback != nullptr; }

}  // namespace tg

namespace tg::sdl {

SdlTexture::SdlTexture(SdlRenderer* owner, SDL_Texture* handle, int w, int h, bool renderTarget)
    : Texture(w, h, renderTarget), owner_(owner), handle_(handle) {
    // Registered so that the renderer's destructor can clear this texture's handle and owner.
    owner_->live_.insert(this);
}

// Knows its size but has no SDL texture yet; decodePending() makes one from the stored path.
SdlTexture::SdlTexture(SdlRenderer* owner, std::string file, int w, int h)
    : Texture(w, h, false, false), owner_(owner), handle_(nullptr), pendingFile_(std::move(file)) {
    owner_->live_.insert(this);
}

void SdlTexture::decodePending() {
    const std::string file = std::move(pendingFile_);
    pendingFile_.clear();  // asked once: a failure is not tried (and logged) again
    // The renderer is gone, so there is nothing to make a texture with and the handle stays null.
    if (!owner_) return;
    handle_ = owner_->decodePicture(file, width(), height());
    if (handle_) pixelsArrived();
}

// If the renderer died first, both pointers are already null and nothing is freed twice.
SdlTexture::~SdlTexture() {
    if (owner_) owner_->forget(this);
    if (handle_) SDL_DestroyTexture(handle_);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), fonts_(std::make_unique<FontCache>()) {
    initImageLibrary();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!software_ && info.name && std::strcmp(info.name, "opengl") == 0) keepHeapBetweenFrames();
    Size out = outputSizeInPixels();
    windowSize_ = out;
    setViewTransform(makeViewTransform({0, 0}, 1.0f, out.height));
}

// Textures may outlive the renderer, but SDL_DestroyRenderer frees their SDL handles. Each handle
// is therefore destroyed and nulled here first, or a surviving SdlTexture would free it a second
// time.
SdlRenderer::~SdlRenderer() {
    if (g_current == this) g_current = nullptr;
    for (SdlTexture* t : live_) {
        if (t->handle_) SDL_DestroyTexture(t->handle_);
        t->handle_ = nullptr;
        t->owner_ = nullptr;
    }
    live_.clear();
    fonts_.reset();
    SDL_DestroyRenderer(renderer_);
    // Freed last, because the software renderer draws into this surface.
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log::error("Renderer: offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        log::error("Renderer: software renderer: %s", SDL_GetError());
        // No SdlRenderer owns the surface yet, so it is released by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(r, surface);
}

void SdlRenderer::beginFrame(Color4B clear) {
    resetFrameCounters();
    // Picks up a resized window for the off-target test. While a texture is the target, the
    // earlier window size is kept.
    if (!targetTexture_) windowSize_ = outputSizeInPixels();
    clearTarget(clear);
}

void SdlRenderer::endFrame() { flush(); }

namespace {
// Largest triangle extent (pixels) the software rasteriser draws exactly.
constexpr float kMaxSoftwareTriangle = 512;

// The longer side of the bounding box, not the longest edge: corners (0,0), (300,0) and (0,600)
// give 600.
float extent(const Vertex& a, const Vertex& b, const Vertex& c) {
    float x0 = std::min({a.position.x, b.position.x, c.position.x});
    float x1 = std::max({a.position.x, b.position.x, c.position.x});
    float y0 = std::min({a.position.y, b.position.y, c.position.y});
    float y1 = std::max({a.position.y, b.position.y, c.position.y});
    return std::max(x1 - x0, y1 - y0);
}

// Gives the same result for (a, b) and (b, a), so two triangles that both split a shared edge meet
// in the same vertex. Colour channels round up at a half: 10 and 13 give 12.
Vertex midpoint(const Vertex& a, const Vertex& b) {
    auto mix = [](uint8_t p, uint8_t q) { return uint8_t((unsigned(p) + unsigned(q) + 1) / 2); };
    return {(a.position + b.position) * 0.5f,
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
            (a.u + b.u) * 0.5f,
            (a.v + b.v) * 0.5f};
}

// Indices i..i+5 as drawQuad lays them out (0-1-3, 1-2-3) over an axis-aligned rectangle
// of one colour showing an unflipped, unrotated texture rectangle: SDL's software renderer
// copies such a quad as a rectangle, so its size never reaches the triangle rasteriser.
bool isPlainRectangle(const Vertex* v, const int* idx) {
    if (idx[3] != idx[1] || idx[5] != idx[2]) return false;
    // The corners in order around the quad: indices 0,1,3,1,2,3 make a = 0, b = 1, c = 2 and d =
    // 3.
    const Vertex &a = v[idx[0]], &b = v[idx[1]], &c = v[idx[4]], &d = v[idx[2]];
    auto same = [](Color4B p, Color4B q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
    if (!same(a.color, b.color) || !same(a.color, c.color) || !same(a.color, d.color)) return false;
    // Sides a-b and c-d run along x, b-c and d-a along y (or the other way round), and the
    // texture coordinates follow the same axes in the same direction.
    auto rect = [](const Vertex& p, const Vertex& q, const Vertex& r, const Vertex& s) {
        // The products must be positive, which rejects mirrored textures and empty sides: x going
        // 10 to 50 while u goes 1 to 0 gives -40. The comparisons are exact, so even a slightly
        // rotated quad counts as triangles.
        return p.position.y == q.position.y && r.position.y == s.position.y && q.position.x == r.position.x &&
               s.position.x == p.position.x && p.v == q.v && r.v == s.v && q.u == r.u && s.u == p.u &&
               (q.position.x - p.position.x) * (q.u - p.u) > 0 && (s.position.y - p.position.y) * (s.v - p.v) > 0;
    };
    // The second try covers quads whose first side runs along y.
    return rect(a, b, c, d) || rect(b, c, d, a);
}

// Calls `each(i, isRectangle)` for every quad taken whole and every lone triangle, in order.
template <typename Each>
void forEachPiece(const Vertex* v, const int* idx, int indexCount, Each each) {
    // A lone triangle advances by three, so a quad may start at any triangle: nine indices holding
    // a triangle and then a rectangle give pieces at 0 and 3. Leftover indices that make no full
    // triangle are ignored.
    for (int i = 0; i + 2 < indexCount;) {
        const bool whole = i + 5 < indexCount && isPlainRectangle(v, idx + i);
        each(i, whole);
        i += whole ? 6 : 3;
    }
}
}  // namespace

// Cuts a triangle into four half-sized ones until each fits the limit, appending them to the split
// buffers. An extent of 1500 goes to 750 and then 375, so two levels give 16 triangles.
void SdlRenderer::splitTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    if (extent(a, b, c) <= kMaxSoftwareTriangle) {
        // Taken before the pushes, so the new indices point at these three vertices behind those
        // already stored.
        int base = int(splitVertices_.size());
        splitVertices_.push_back(a);
        splitVertices_.push_back(b);
        splitVertices_.push_back(c);
        splitIndices_.insert(splitIndices_.end(), {base, base + 1, base + 2});
        return;
    }
    Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    splitTriangle(a, ab, ca);
    splitTriangle(ab, b, bc);
    splitTriangle(ca, bc, c);
    splitTriangle(ab, bc, ca);
}

// Compares the bounding box of the vertices with the target, narrowed by the clip. It needs at
// least one vertex, which submit() checks first. A box that overlaps may still draw nothing, but
// one reported outside cannot draw.
bool SdlRenderer::outsideTarget(const Vertex* vertices, int count) const {
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    float w = windowSize_.width, h = windowSize_.height;
    if (targetTexture_) w = float(targetTexture_->width()), h = float(targetTexture_->height());
    float left = 0, top = 0;
    if (clipOn_) {
        left = float(clip_.x), top = float(clip_.y);
        // From here w and h are the right and bottom edges, not sizes. A clip at x = 600 of width
        // 100 on a 640-wide target ends at 640, not 700.
        w = std::min(w, left + float(clip_.w)), h = std::min(h, top + float(clip_.h));
    }
    // Merely touching an edge counts as outside, since no pixel is covered.
    return x1 <= left || y1 <= top || x0 >= w || y0 >= h;
}

// `vertices` and `indices` may be redirected to member buffers on the way down. Those are reused
// by the next batch, so nothing may hold on to them after the call.
void SdlRenderer::submit(Texture* texture, const Vertex* vertices, int count, const int* indices, int indexCount) {
    // A batch wholly off the target (the battlefield beyond the camera) draws no pixel: it
    // is not sent, and a picture that only ever lies there is never decoded.
    if (count <= 0 || outsideTarget(vertices, count)) return;
    // Stays null for a batch without a texture, which SDL fills with the vertex colours alone.
    SDL_Texture* handle = nullptr;
    if (texture) {
        handle = static_cast<SdlTexture*>(texture)->handle();
        if (!handle) return;  // outlived its renderer
    }
    if (software_) {
        // SDL copies a plain rectangle with its corners cut to whole pixels one by one, so
        // two pictures meeting on a fractional edge (any scaled window) leave a one-pixel
        // seam between them; rounding the corners first makes neighbours share the edge.
        // The same pass finds the triangles too large for the software rasteriser.
        snappedVertices_.assign(vertices, vertices + count);
        bool tooLarge = false;
        // Reads the original vertices while rounding the copy, so corners already rounded cannot
        // change how a later piece is classified.
        forEachPiece(vertices, indices, indexCount, [&](int i, bool whole) {
            if (!whole) {
                tooLarge = tooLarge || extent(vertices[indices[i]], vertices[indices[i + 1]],
                                              vertices[indices[i + 2]]) > kMaxSoftwareTriangle;
                return;
            }
            for (int k : {0, 1, 2, 4}) {  // the quad's four corners (3 and 5 repeat 1 and 2)
                // A picture ending at 99.6 and its neighbour starting at 99.6 both move to 100.
                Vec2& p = snappedVertices_[size_t(indices[i + k])].position;
                p = {std::round(p.x), std::round(p.y)};
            }
        });
        vertices = snappedVertices_.data();
        if (tooLarge) {
            // Only the large triangles are cut; the rest keep their vertices, so quads stay
            // quads and are still copied as rectangles.
            splitVertices_.assign(vertices, vertices + count);
            // The copied vertices come first in the split buffer, so the original indices still
            // hold for pieces kept as they are; split triangles are appended behind them.
            splitIndices_.clear();
            forEachPiece(vertices, indices, indexCount, [&](int i, bool whole) {
                // These references point into snappedVertices_, not splitVertices_, so they stay
                // valid when splitTriangle() makes the latter grow.
                const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
                if (whole || extent(a, b, c) <= kMaxSoftwareTriangle)
                    splitIndices_.insert(splitIndices_.end(), indices + i, indices + i + (whole ? 6 : 3));
                else
                    splitTriangle(a, b, c);
            });
            // Fetched only after the loop, because appending may have moved the buffers.
            vertices = splitVertices_.data();
            count = int(splitVertices_.size());
            indices = splitIndices_.data();
            indexCount = int(splitIndices_.size());
        }
    }
    if (recording_) {
        // Recorded after rounding and splitting, so a replay sends the very geometry SDL receives
        // here.
        const int clip[4] = {clip_.x, clip_.y, clip_.w, clip_.h};
        recording_->add(texture, vertices, count, indices, indexCount, clipOn_ ? clip : nullptr);
    }
    SDL_RenderGeometry(renderer_, handle, reinterpret_cast<const SDL_Vertex*>(vertices), count, indices, indexCount);
}

void SdlRenderer::applyClip(const Rect* pixelRect) {
    if (!pixelRect) {
        clipOn_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounds the edges rather than the width, so clips that share an edge still meet. A span from
    // 10.4 to 20.6 becomes 10 to 21, 11 pixels wide.
    int x0 = int(std::lround(pixelRect->minX())), y0 = int(std::lround(pixelRect->minY()));
    int x1 = int(std::lround(pixelRect->maxX())), y1 = int(std::lround(pixelRect->maxY()));
    // SDL treats a 0-sized clip as "no clip"; keep at least one pixel (callers drop
    // draws inside truly empty clips before they get here).
    clip_ = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    clipOn_ = true;
    SDL_RenderSetClipRect(renderer_, &clip_);
}

// Puts the engine's clip back after code here has changed SDL's clip or target directly.
void SdlRenderer::restoreClip() { SDL_RenderSetClipRect(renderer_, clipOn_ ? &clip_ : nullptr); }

void SdlRenderer::applyTarget(Texture* target) {
    targetTexture_ = target;
    // The handle is kept so that createRenderTarget() and readPixels() can bind this target again
    // after using another. Null stands for the window or offscreen surface.
    target_ = target ? static_cast<SdlTexture*>(target)->handle() : nullptr;
    SDL_SetRenderTarget(renderer_, target_);
}

void SdlRenderer::clearTarget(Color4B c) {
    // Clearing ignores the clip on purpose: it is a whole-target operation.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    restoreClip();
}

Size SdlRenderer::outputSizeInPixels() const {
    int w = 0, h = 0;
    if (surface_) return {float(surface_->w), float(surface_->h)};
    // SDL gives the size of the bound target texture if there is one, so it is unbound for the
    // question and bound again afterwards.
    SDL_Texture* saved = SDL_GetRenderTarget(renderer_);
    if (saved) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (saved) {
        SDL_SetRenderTarget(renderer_, saved);
        // SDL resets the clip when a texture is bound as target. The cast is needed because this
        // method is const while restoreClip() is not.
        const_cast<SdlRenderer*>(this)->restoreClip();
    }
    return {float(w), float(h)};
}

// Makes a blended, linearly scaled SDL texture from a surface in any format. The caller still owns
// `surface`; only the converted copy is freed here.
SDL_Texture* SdlRenderer::handleFromSurface(SDL_Surface* surface, const char* what) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        log::error("Renderer: cannot convert %s: %s", what, SDL_GetError());
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, rgba);
    SDL_FreeSurface(rgba);
    if (!t) {
        log::error("Renderer: cannot make a texture of %s: %s", what, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

RefPtr<Texture> SdlRenderer::textureFromSurface(SDL_Surface* surface, const char* what) {
    SDL_Texture* t = handleFromSurface(surface, what);
    if (!t) return nullptr;
    return RefPtr<Texture>::adopt(new SdlTexture(this, t, surface->w, surface->h, false));
}

SDL_Surface* SdlRenderer::loadPicture(const std::string& path, DecodedPicture& picture) {
    picture = decodePictureFile(path);
    if (!picture.ok()) {
        log::error("Renderer: cannot load picture %s: %s", path.c_str(), picture.error.c_str());
        return nullptr;
    }
    ++picturesDecoded_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                                        picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) log::error("Renderer: cannot load picture %s: %s", path.c_str(), SDL_GetError());
    return s;
}

SDL_Texture* SdlRenderer::decodePicture(const std::string& path, int w, int h) {
    DecodedPicture picture;
    SDL_Surface* s = loadPicture(path, picture);
    if (!s) return nullptr;
    log::debug("Renderer: decoded %s (%d x %d) on first draw", path.c_str(), s->w, s->h);
    SDL_Texture* t = nullptr;
    if (s->w != w || s->h != h)
        log::error("Renderer: cannot load picture %s: its header says %d x %d, its pixels are %d x %d", path.c_str(), w,
                   h, s->w, s->h);
    else
        t = handleFromSurface(s, path.c_str());
    SDL_FreeSurface(s);
    return t;
}

RefPtr<Texture> SdlRenderer::loadTexture(const std::string& fullPath) {
    if (fullPath.empty()) {
        log::error("Renderer: loadTexture with an empty path");
        return nullptr;
    }
    // Layout needs only the size: the pixels wait until the picture is first drawn (a
    // battle screen builds hundreds of pictures, most of them in dialogs not yet open).
    if (const PictureHeader header = readPictureHeader(fullPath); header.result == PictureHeader::Result::Size)
        return RefPtr<Texture>::adopt(new SdlTexture(this, fullPath, header.width, header.height));
    DecodedPicture picture;
    SDL_Surface* s = loadPicture(fullPath, picture);
    if (!s) return nullptr;
    auto t = textureFromSurface(s, fullPath.c_str());
    SDL_FreeSurface(s);
    return t;
}

bool SdlRenderer::decodePixels(Texture& texture) {
    auto& t = static_cast<SdlTexture&>(texture);
    // False when the picture could not be decoded or its renderer is gone.
    return t.handle() != nullptr;
}

RefPtr<Texture> SdlRenderer::createTextureFromPixels(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        log::error("Renderer: createTextureFromPixels(%d, %d) without pixels", width, height);
        return nullptr;
    }
    // Wraps the caller's packed rows without copying. The texture gets its own copy below, so the
    // caller may free `rgba` once this returns.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log::error("Renderer: pixel surface: %s", SDL_GetError());
        return nullptr;
    }
    auto t = textureFromSurface(s, "pixels");
    SDL_FreeSurface(s);
    return t;
}

RefPtr<Texture> SdlRenderer::renderText(const std::string& utf8, const TextStyle& style) {
    SDL_Surface* s = rasterizeText(*fonts_, utf8, style);
    // Passes the failure on without logging it here.
    if (!s) return nullptr;
    auto t = textureFromSurface(s, "text");
    SDL_FreeSurface(s);
    return t;
}

Size SdlRenderer::measureText(const std::string& utf8, const TextStyle& style) {
    int w = 0, h = 0;
    if (!measureTextSize(*fonts_, utf8, style, w, h)) return {0, 0};
    return {float(w), float(h)};
}

std::vector<std::string> SdlRenderer::layoutText(const std::string& utf8, const TextStyle& style) {
    return layoutTextLines(*fonts_, utf8, style);
}

RefPtr<Texture> SdlRenderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        log::error("Renderer: render target of %d x %d", width, height);
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        log::error("Renderer: render target %d x %d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto tex = RefPtr<Texture>::adopt(new SdlTexture(this, t, width, height, true));
    // Queued drawing belongs to the target bound now, so it is sent before the switch.
    flush();
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // A new target texture has undefined contents, so it starts out fully transparent.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Returns to the target and clip that were in use, so creating a texture in the middle of a
    // frame does not disturb it.
    SDL_SetRenderTarget(renderer_, target_);
    restoreClip();
    return tex;
}

// Returns w * h * 4 bytes of RGBA, rows from the top, or an empty vector on failure; a 2 x 3 area
// gives 24 bytes. A null `target` reads the window or offscreen surface.
std::vector<uint8_t> SdlRenderer::readPixels(Texture* target, int x, int y, int w, int h) {
    std::vector<uint8_t> out;
    if (w <= 0 || h <= 0) return out;
    SDL_Texture* handle = nullptr;
    if (target) {
        handle = static_cast<SdlTexture*>(target)->handle();
        if (!handle || !target->isRenderTarget()) {
            log::error("Renderer: readPixels needs a live render target");
            return out;
        }
    }
    // Sends queued drawing while its own target is still bound, so the pixels read are up to date.
    flush();
    out.resize(size_t(w) * size_t(h) * 4);
    SDL_SetRenderTarget(renderer_, handle);
    SDL_Rect r{x, y, w, h};
    int rc = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
    SDL_SetRenderTarget(renderer_, target_);
    restoreClip();
    if (rc != 0) {
        log::error("Renderer: readPixels: %s", SDL_GetError());
        // Drops the unfilled buffer, since callers such as saveScreenshot() recognise a failure by
        // emptiness.
        out.clear();
    }
    return out;
}

bool SdlRenderer::writeImageFile(const std::string& path, int width, int height, const uint8_t* rgba) {
    return saveImage(path, width, height, rgba);
}

}  // namespace tg::sdl
