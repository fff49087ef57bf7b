#pragma once
// The baseline of the draw benchmark: quads drawn straight through SDL_RenderGeometry with
// no engine in between, as a hand-written SDL program would. No SDL types here.
#include <vector>

#include "engine/core/Renderer.h"

namespace tg::sdl {

class RawQuadDrawer {
public:
    // Quads of `size` pixels at these top-left pixel positions, showing all of `texture`.
    // `renderer` must be an SDL renderer made by this backend.
    RawQuadDrawer(Renderer& renderer, Texture* texture, std::vector<Vec2> positions, Size size);
    // Builds this frame's vertices and submits them in one call.
    void draw();

private:
    Renderer& renderer_;
    RefPtr<Texture> texture_;
    std::vector<Vec2> positions_;
    Size size_;
    std::vector<float> vertices_;  // SDL_Vertex storage, reused
    std::vector<int> indices_;
};

}  // namespace tg::sdl
