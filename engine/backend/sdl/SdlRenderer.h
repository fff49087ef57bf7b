#pragma once
// Renderer over SDL_Renderer: each batch is one SDL_RenderGeometry call. Internal to the
// backend (includes SDL); everything else sees tg::Renderer.
#include <SDL.h>

#include <memory>
#include <unordered_set>

#include "engine/core/PictureFile.h"
#include "engine/core/Renderer.h"

namespace tg::sdl {

class FontCache;
class RawFrameRecording;
class SdlRenderer;

// A texture owned by one SdlRenderer; emptied (handle null) if the renderer goes first.
// A picture made from its file's header has no handle until handle() is first asked for
// it (by a draw): the file is decoded then, once; a failure is logged and leaves it empty.
class SdlTexture final : public Texture {
public:
    SdlTexture(SdlRenderer* owner, SDL_Texture* handle, int w, int h, bool renderTarget);
    // Pixels from `file` when first needed.
    SdlTexture(SdlRenderer* owner, std::string file, int w, int h);
    ~SdlTexture() override;
    SDL_Texture* handle() {
        if (!pendingFile_.empty()) decodePending();
        return handle_;
    }

private:
    friend class SdlRenderer;
    void decodePending();

    SdlRenderer* owner_;
    SDL_Texture* handle_;
    std::string pendingFile_;
};

class SdlRenderer final : public Renderer {
public:
    // Takes ownership of `renderer` (and of `surface`, the default target of a
    // window-less software renderer, when given).
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;

    // A software renderer over a width × height surface, no window needed.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);

    SDL_Renderer* handle() const { return renderer_; }

    void beginFrame(Color4B clear) override;
    void endFrame() override;
    RefPtr<Texture> loadTexture(const std::string& fullPath) override;
    bool decodePixels(Texture& texture) override;
    RefPtr<Texture> createTextureFromPixels(int width, int height, const uint8_t* rgba) override;
    RefPtr<Texture> renderText(const std::string& utf8, const TextStyle& style) override;
    Size measureText(const std::string& utf8, const TextStyle& style) override;
    std::vector<std::string> layoutText(const std::string& utf8, const TextStyle& style) override;
    RefPtr<Texture> createRenderTarget(int width, int height) override;
    std::vector<uint8_t> readPixels(Texture* target, int x, int y, int w, int h) override;
    Size outputSizeInPixels() const override;
    bool writeImageFile(const std::string& path, int width, int height, const uint8_t* rgba) override;

    // While set, every batch submitted is also handed to `recording` (benchmarks only).
    void setRecording(RawFrameRecording* recording) { recording_ = recording; }

    // Surface → texture (converted to RGBA); null with a logged error. Does not free it.
    RefPtr<Texture> textureFromSurface(SDL_Surface* surface, const char* what);
    // How many pictures were decoded from their files (tests of decoding on first draw).
    int picturesDecoded() const { return picturesDecoded_; }

protected:
    void submit(Texture* texture, const Vertex* vertices, int count, const int* indices, int indexCount) override;
    void applyClip(const Rect* pixelRect) override;
    void applyTarget(Texture* target) override;
    void clearTarget(Color4B colour) override;

private:
    friend class SdlTexture;
    void forget(SdlTexture* t) { live_.erase(t); }
    // Surface → RGBA SDL texture; null with a logged error.
    SDL_Texture* handleFromSurface(SDL_Surface* surface, const char* what);
    // The pixels of `path`, which must be w × h; null with a logged error.
    SDL_Texture* decodePicture(const std::string& path, int w, int h);
    // The file's pixels as a surface over `picture`'s memory (null: logged).
    SDL_Surface* loadPicture(const std::string& path, DecodedPicture& picture);
    void restoreClip();
    // True when every vertex (target pixels) lies beyond one edge of the target or its clip.
    bool outsideTarget(const Vertex* vertices, int count) const;
    // The software rasteriser loses precision on very large triangles; those are cut into
    // smaller ones first (full-screen backgrounds, mostly).
    void splitTriangle(const Vertex& a, const Vertex& b, const Vertex& c);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    std::unique_ptr<FontCache> fonts_;
    std::unordered_set<SdlTexture*> live_;
    SDL_Rect clip_{};
    bool clipOn_ = false;
    SDL_Texture* target_ = nullptr;
    Texture* targetTexture_ = nullptr;  // what target_ belongs to
    Size windowSize_;                    // pixels, as of the last beginFrame
    bool software_ = false;
    std::vector<Vertex> splitVertices_;  // scratch, kept between frames
    std::vector<Vertex> snappedVertices_;  // scratch, kept between frames
    std::vector<int> splitIndices_;
    RawFrameRecording* recording_ = nullptr;
    int picturesDecoded_ = 0;
};

// Makes `r` what Renderer::current() returns (null: back to the lazy offscreen one).
void setCurrentRenderer(Renderer* r);

}  // namespace tg::sdl
