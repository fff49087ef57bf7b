/*
 * Overrides Renderer so that a test can run Director frames and node visits with no window or
 * graphics device. Calls that would create or read something return null, empty or false, and the
 * drawing hooks do nothing, so the frame counters are the only state.
 */
#pragma once
// A renderer that draws nothing and counts frames: enough to walk the scene graph.
#include "engine/core/Renderer.h"

namespace tg::test {

class RecordingRenderer : public Renderer {
public:
    // Counted apart, so a test can see that each frame begun was also ended.
    int framesBegun = 0, framesEnded = 0;

    void beginFrame(Color4B) override { ++framesBegun; }
    void endFrame() override { ++framesEnded; }
    RefPtr<Texture> loadTexture(const std::string&) override { return nullptr; }
    RefPtr<Texture> createTextureFromPixels(int, int, const uint8_t*) override { return nullptr; }
    RefPtr<Texture> renderText(const std::string&, const TextStyle&) override { return nullptr; }
    RefPtr<Texture> createRenderTarget(int, int) override { return nullptr; }
    std::vector<uint8_t> readPixels(Texture*, int, int, int, int) override { return {}; }
    bool writeImageFile(const std::string&, int, int, const uint8_t*) override { return false; }
    Size outputSizeInPixels() const override { return {640, 960}; }

protected:
    void submit(Texture*, const Vertex*, int, const int*, int) override {}
    void applyClip(const Rect*) override {}
    void applyTarget(Texture*) override {}
    void clearTarget(Color4B) override {}
};

}  // namespace tg::test
