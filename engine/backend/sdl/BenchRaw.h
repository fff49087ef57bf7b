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

// One frame as SDL saw it: every batch's texture, final vertices, indices and clip,
// recorded while the engine draws and replayed straight through SDL_RenderGeometry with
// no node tree, transforms or batching in between. The baseline of a whole drawn frame.
class RawFrameRecording {
public:
    // Records what `renderer` (an SDL renderer made by this backend) submits until stop().
    void start(Renderer& renderer);
    void stop();
    // Clears the target to black and submits every recorded batch again.
    void replay();
    int batches() const { return int(batches_.size()); }

    // Called by the renderer for each batch while recording.
    void add(Texture* texture, const Vertex* vertices, int count, const int* indices, int indexCount,
             const int* clip /* x, y, w, h or null */);

private:
    struct Batch {
        RefPtr<Texture> texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        bool clipped = false;
        int clip[4] = {0, 0, 0, 0};
    };
    Renderer* renderer_ = nullptr;
    std::vector<Batch> batches_;
};

}  // namespace tg::sdl
