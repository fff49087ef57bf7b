#pragma once
// The drawing contract between nodes and the backend; no SDL here.
//
// Nodes hand triangles in design units (world space, y up). The renderer maps them to the
// pixels of the current target through its view transform, batches consecutive triangles
// that share a texture and a clip, and submits each batch as one geometry call.
//
// Targets: the window (view transform from the resolution policy) or a render target
// texture: one design unit = one pixel, and design y = 0 lands in the texture's first row,
// so a target's content is stored upside down (as in GL-style engines). A sprite showing
// a target flips it (setFlippedY or scale y −1); readPixels returns memory rows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Affine.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace tg {

// A picture on the GPU (or in the software renderer's memory). Made only by a Renderer;
// a texture that outlives its renderer becomes empty and draws nothing. A picture loaded
// from a file may know only its size at first (read from the file's header) and get its
// pixels when it is first drawn.
class Texture : public Ref {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    // Process-unique, never reused; handy as a cache or batch key.
    uint32_t id() const { return id_; }
    // True for textures made by createRenderTarget().
    bool isRenderTarget() const { return renderTarget_; }
    // False while a picture's pixels wait to be decoded (or failed to be).
    bool hasPixels() const { return hasPixels_; }
    ~Texture() override;
    // Textures alive in the process, and the pixels they hold at 4 bytes each (memory
    // benchmarks; a picture not decoded yet holds none).
    static int liveCount();
    static int64_t liveBytes();

protected:
    Texture(int w, int h, bool renderTarget, bool hasPixels = true);
    // The backend decoded the pixels of a texture made without them.
    void pixelsArrived();

private:
    int width_, height_;
    uint32_t id_;
    bool renderTarget_;
    bool hasPixels_;
};

// Same memory layout as the backend's vertex, so batches are submitted without copying.
struct Vertex {
    Vec2 position;
    Color4B color;
    float u = 0, v = 0;  // texture coordinates 0..1, v = 0 at the picture's top row
};

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// What a text texture is made from. The result is white on transparent; labels tint it
// with vertex colours, so a colour change never re-rasterises.
struct TextStyle {
    std::string fontPath;  // full path of a TTF/OTF file
    float fontSize = 16;   // in design units (= texture pixels at scale 1)
    Size dimensions;       // 0 width: one line per "\n", no wrapping; else wrap inside it
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    // Above 0: the glyphs stroked this wide instead (an outline's silhouette, laid out as
    // the plain text), the picture that much bigger on every side.
    float outline = 0;
    // Pixels of the picture per design unit: the lines and their places are worked out at
    // the design size, the glyphs drawn this much bigger (sharp on a screen that shows a
    // design unit as more than a pixel). Measuring and laying out ignore it.
    float scale = 1;
};

class Renderer {
public:
    virtual ~Renderer();

    // The renderer nodes draw with and load pictures through: the platform's while one
    // exists; otherwise the backend makes an offscreen software renderer on first use, so
    // nodes can be built without a window.
    static Renderer& current();
    // True once some renderer exists (never creates one).
    static bool exists();
    // Process-unique number of this renderer; caches of its textures compare it.
    uint32_t serial() const { return serial_; }

    // --- frame -----------------------------------------------------------------------
    // Starts drawing into the window (or the default offscreen surface) and clears it.
    virtual void beginFrame(Color4B clear) = 0;
    // Flushes what is batched; the host presents afterwards.
    virtual void endFrame() = 0;

    // Design units → window pixels (y down). The platform sets it from the Director's
    // resolution policy whenever the window size or the policy changes.
    void setViewTransform(const Affine& designToPixels) {
        windowView_ = designToPixels;
        if (targets_.empty()) view_ = windowView_;
    }
    const Affine& viewTransform() const { return windowView_; }
    // The usual view: design point `visibleOrigin` at the window's bottom-left corner,
    // `scale` pixels per design unit, y flipped for a window `pixelHeight` pixels high.
    static Affine makeViewTransform(Vec2 visibleOrigin, float scale, float pixelHeight);

    // --- drawing ---------------------------------------------------------------------
    // Triangles in design units; texture null draws solid vertex colours. Indices refer
    // to `vertices` (0..count-1). Batched with neighbours of the same texture.
    void drawTriangles(Texture* texture, const Vertex* vertices, int count, const int* indices, int indexCount);
    // Two triangles 0-1-3, 1-2-3 (corners in order around the quad).
    void drawQuad(Texture* texture, const Vertex (&quad)[4]);
    // The index order of a quad's two triangles. SDL's software renderer recognises an
    // axis-aligned quad in this order and copies it as a rectangle instead of filling two
    // triangles pixel by pixel (about twenty times faster for whole sprites).
    static constexpr int kQuadIndices[6] = {0, 1, 3, 1, 2, 3};
    // Solid rectangle, axis-aligned in the space `world` maps from.
    void drawSolidRect(const Affine& world, const Rect& rect, Color4B color);

    // Clip to a design rectangle (axis-aligned in the current target); nested clips
    // intersect. Every push needs its pop.
    void pushScissor(const Rect& designRect);
    void popScissor();
    // The current clip in design units of the current target; false when none is set.
    bool currentScissor(Rect& designRect) const;

    // --- textures --------------------------------------------------------------------
    // PNG or JPEG from a full path; null with a logged error when it cannot be read. A
    // backend may read only the size from the file's header and decode the pixels when the
    // picture is first drawn; a file that fails then is logged once and draws nothing.
    virtual RefPtr<Texture> loadTexture(const std::string& fullPath) = 0;
    // Decodes now the pixels of a picture still waiting for its first draw. False when it
    // has none (they do not decode: logged once); true for every other texture.
    virtual bool decodePixels(Texture& texture) { return texture.hasPixels(); }
    // Straight (non-premultiplied) RGBA, 4 bytes per pixel, rows top to bottom.
    virtual RefPtr<Texture> createTextureFromPixels(int width, int height, const uint8_t* rgba) = 0;
    // Text rasterised in white; null with a logged error for a missing font.
    virtual RefPtr<Texture> renderText(const std::string& utf8, const TextStyle& style) = 0;
    // The size renderText would give, without making the picture. This default makes it.
    virtual Size measureText(const std::string& utf8, const TextStyle& style);
    // The lines renderText lays the text out in (after "\n" splits and wrapping). This
    // default splits at "\n" only.
    virtual std::vector<std::string> layoutText(const std::string& utf8, const TextStyle& style);
    // A texture that can be drawn into (transparent at first).
    virtual RefPtr<Texture> createRenderTarget(int width, int height) = 0;

    // --- render targets ----------------------------------------------------------------
    // Draws go into `target` until the matching endTarget(); nests. The clip stack and the
    // view are saved and restored around it. `clear` null keeps the present content.
    void beginTarget(Texture* target, const Color4B* clear = nullptr);
    void endTarget();
    bool drawingIntoTarget() const { return !targets_.empty(); }

    // Reads `rect` (pixels; y counts memory rows from the first) of `target`, or of the
    // window when null (first row = top of the window), as straight RGBA in row order.
    // Flushes pending draws first. Empty on failure.
    virtual std::vector<uint8_t> readPixels(Texture* target, int x, int y, int w, int h) = 0;
    // Writes straight RGBA pixels (rows top to bottom) as PNG, or JPEG for a ".jpg"/".jpeg"
    // path. False with a logged error.
    virtual bool writeImageFile(const std::string& path, int width, int height, const uint8_t* rgba) = 0;
    // Pixel size of the window (or default surface).
    virtual Size outputSizeInPixels() const = 0;

    // Draw calls submitted since beginFrame (benchmarks and batching tests).
    int drawCallsThisFrame() const { return drawCalls_; }

protected:
    Renderer();
    // One batch: vertices already in target pixels.
    virtual void submit(Texture* texture, const Vertex* vertices, int count, const int* indices, int indexCount) = 0;
    // Backend hooks for clip and target changes; the batch is already flushed.
    virtual void applyClip(const Rect* pixelRect) = 0;  // null: no clip
    virtual void applyTarget(Texture* target) = 0;      // null: the window
    virtual void clearTarget(Color4B colour) = 0;

    // Sends the pending batch to submit().
    void flush();
    void resetFrameCounters() { drawCalls_ = 0; }

private:
    struct Clip { Rect pixels; bool empty; };
    struct TargetState { RefPtr<Texture> target; Affine view; std::vector<Clip> clips; };

    void applyTopClip();
    bool clippedAway() const { return !clips_.empty() && clips_.back().empty; }

    uint32_t serial_;
    Affine windowView_;
    Affine view_;
    std::vector<Clip> clips_;
    std::vector<TargetState> targets_;

    RefPtr<Texture> batchTexture_;
    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    int drawCalls_ = 0;
};

}  // namespace tg
