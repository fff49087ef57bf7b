/*
 * Draws straight through SDL_RenderGeometry in two ways: a fixed set of equal textured quads sent
 * in one call, and a recorded list of batches played back in order. Recording runs from start(),
 * which registers the object with the renderer, through add() to stop(); replay() then uses the
 * batches kept. The Renderer and Texture objects must really be the SDL ones, as the static_casts
 * do not check.
 */
#include "engine/backend/sdl/BenchRaw.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/SdlRenderer.h"

namespace tg::sdl {

RawQuadDrawer::RawQuadDrawer(Renderer& renderer, Texture* texture, std::vector<Vec2> positions, Size size)
    : renderer_(renderer), texture_(texture), positions_(std::move(positions)), size_(size) {
    // Sized in floats: an SDL_Vertex takes 20 bytes, so a quad needs 4 * 20 / 4 = 20 of them.
    vertices_.resize(positions_.size() * 4 * sizeof(SDL_Vertex) / sizeof(float));
    indices_.reserve(positions_.size() * 6);
    for (size_t i = 0; i < positions_.size(); ++i) {
        int b = int(i * 4);
        // Two triangles sharing the diagonal b+1 to b+3; the second quad gives 4, 5, 7 and 5, 6,
        // 7.
        indices_.insert(indices_.end(), {b, b + 1, b + 3, b + 1, b + 2, b + 3});  // the engine's quad order
    }
}

void RawQuadDrawer::draw() {
    auto* v = reinterpret_cast<SDL_Vertex*>(vertices_.data());
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < positions_.size(); ++i) {
        float x0 = positions_[i].x, y0 = positions_[i].y, x1 = x0 + size_.width, y1 = y0 + size_.height;
        SDL_Vertex* q = v + i * 4;
        q[0] = {{x0, y1}, white, {0, 1}};
        q[1] = {{x1, y1}, white, {1, 1}};
        q[2] = {{x1, y0}, white, {1, 0}};
        q[3] = {{x0, y0}, white, {0, 0}};
    }
    auto& sdl = static_cast<SdlRenderer&>(renderer_);
    SDL_RenderGeometry(sdl.handle(), static_cast<SdlTexture*>(texture_.get())->handle(), v,
                       int(positions_.size() * 4), indices_.data(), int(indices_.size()));
}

void RawFrameRecording::start(Renderer& renderer) {
    renderer_ = &renderer;
    // Drops the earlier recording before the renderer can add new batches.
    batches_.clear();
    static_cast<SdlRenderer&>(renderer).setRecording(this);
}

void RawFrameRecording::stop() {
    // Keeps renderer_ and the batches, which replay() still needs.
    if (renderer_) static_cast<SdlRenderer*>(renderer_)->setRecording(nullptr);
}

void RawFrameRecording::add(Texture* texture, const Vertex* vertices, int count, const int* indices, int indexCount,
                            const int* clip) {
    Batch b;
    b.texture = RefPtr<Texture>(texture);
    b.vertices.assign(vertices, vertices + count);
    b.indices.assign(indices, indices + indexCount);
    b.clipped = clip != nullptr;
    // A clip is four ints, read by replay() as x, y, width and height; without one, b.clip is not
    // used.
    if (clip) std::copy(clip, clip + 4, b.clip);
    batches_.push_back(std::move(b));
}

void RawFrameRecording::replay() {
    if (!renderer_) return;
    SDL_Renderer* sdl = static_cast<SdlRenderer*>(renderer_)->handle();
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    // SDL uses this mode for geometry without a texture; textured geometry follows the texture's
    // own mode.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    bool clipped = false;
    for (const Batch& b : batches_) {
        if (b.clipped) {
            const SDL_Rect r{b.clip[0], b.clip[1], b.clip[2], b.clip[3]};
            SDL_RenderSetClipRect(sdl, &r);
            clipped = true;
        } else if (clipped) {
            SDL_RenderSetClipRect(sdl, nullptr);
            clipped = false;
        }
        SDL_Texture* handle = b.texture ? static_cast<SdlTexture*>(b.texture.get())->handle() : nullptr;
        // The cast requires Vertex to have the same memory layout as SDL_Vertex.
        SDL_RenderGeometry(sdl, handle, reinterpret_cast<const SDL_Vertex*>(b.vertices.data()), int(b.vertices.size()),
                           b.indices.data(), int(b.indices.size()));
    }
    // A clip left by the last batch would otherwise cut off later drawing.
    if (clipped) SDL_RenderSetClipRect(sdl, nullptr);
}

}  // namespace tg::sdl
