#include "engine/backend/sdl/BenchRaw.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlRenderer.h"

namespace tg::sdl {

RawQuadDrawer::RawQuadDrawer(Renderer& renderer, Texture* texture, std::vector<Vec2> positions, Size size)
    : renderer_(renderer), texture_(texture), positions_(std::move(positions)), size_(size) {
    vertices_.resize(positions_.size() * 4 * sizeof(SDL_Vertex) / sizeof(float));
    indices_.reserve(positions_.size() * 6);
    for (size_t i = 0; i < positions_.size(); ++i) {
        int b = int(i * 4);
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

}  // namespace tg::sdl
