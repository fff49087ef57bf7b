/*
 * Collects triangles given in design units into batches of target pixels, and keeps the stacks of
 * clips and render targets those batches depend on. Vertices go through view_ as they arrive, and
 * a batch reaches the backend's submit() when the texture, clip or target changes. flush()
 * therefore has to come before such a change, or triangles already batched would be drawn under
 * the newer state. Entering a target sets the view and clip stack aside, and leaving it brings
 * them back. The process-wide texture ids and memory totals are kept here too.
 */
#include "engine/core/Renderer.h"

#include <atomic>

#include "engine/base/Log.h"

namespace tg {

namespace {
std::atomic<uint32_t> nextTextureId{1};
std::atomic<uint32_t> nextRendererSerial{1};
std::atomic<int> liveTextures{0};
std::atomic<int64_t> liveTextureBytes{0};

// Edges that only touch count as empty: spans 0..10 and 10..20 give x0 = x1 = 10, so the result
// has no size.
Rect intersect(const Rect& a, const Rect& b, bool& empty) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    empty = x1 <= x0 || y1 <= y0;
    return empty ? Rect{x0, y0, 0, 0} : Rect{x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Texture::Texture(int w, int h, bool renderTarget, bool hasPixels)
    : width_(w), height_(h), id_(nextTextureId++), renderTarget_(renderTarget), hasPixels_(hasPixels) {
    ++liveTextures;
    // Widened before multiplying, since 32768 x 32768 x 4 is 4294967296 and would overflow a
    // 32-bit int.
    if (hasPixels_) liveTextureBytes += int64_t(w) * h * 4;
}

Texture::~Texture() {
    --liveTextures;
    if (hasPixels_) liveTextureBytes -= int64_t(width_) * height_ * 4;
}

void Texture::pixelsArrived() {
    // A repeated call must not add the bytes again, because the destructor subtracts them once.
    if (hasPixels_) return;
    hasPixels_ = true;
    liveTextureBytes += int64_t(width_) * height_ * 4;
}

int Texture::liveCount() { return liveTextures.load(); }
int64_t Texture::liveBytes() { return liveTextureBytes.load(); }

Renderer::Renderer() : serial_(nextRendererSerial++) {
    // Room for 1024 quads at 4 vertices and 6 indices each; clear() in flush() keeps the capacity
    // for later batches.
    batchVertices_.reserve(4096);
    batchIndices_.reserve(6144);
}

Renderer::~Renderer() = default;

// With scale 2, height 600 and origin (0, 0), design y = 0 maps to pixel 600 at the bottom and y =
// 300 to pixel 0 at the top.
Affine Renderer::makeViewTransform(Vec2 visibleOrigin, float scale, float pixelHeight) {
    // x' = (x - ox) * s;  y' = H - (y - oy) * s
    return {scale, 0, 0, -scale, -visibleOrigin.x * scale, pixelHeight + visibleOrigin.y * scale};
}

void Renderer::drawTriangles(Texture* texture, const Vertex* vertices, int count, const int* indices, int indexCount) {
    if (count <= 0 || indexCount <= 0 || clippedAway()) return;
    // Everything is drawn with alpha blending, so geometry that is fully transparent at
    // every corner leaves no trace; skipping it saves the fill (faded-out effects waiting
    // for their turn) and keeps the batch going.
    bool visible = false;
    for (int i = 0; i < count && !visible; ++i) visible = vertices[i].color.a != 0;
    if (!visible) return;
    if (texture != batchTexture_.get()) {
        flush();
        // Set after flush(), which resets it. A null batch texture stands for solid colour as well
        // as for an empty batch, so a solid draw after a flush simply appends.
        batchTexture_ = RefPtr<Texture>(texture);
    }
    // Indices count from the caller's first vertex, so they are shifted: with 4 vertices batched,
    // a second quad's 0, 1, 3 become 4, 5, 7.
    int base = int(batchVertices_.size());
    const Affine& m = view_;
    for (int i = 0; i < count; ++i) {
        Vertex out = vertices[i];
        out.position = m.apply(vertices[i].position);
        batchVertices_.push_back(out);
    }
    for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
}

void Renderer::drawQuad(Texture* texture, const Vertex (&quad)[4]) {
    drawTriangles(texture, quad, 4, kQuadIndices, 6);
}

void Renderer::drawSolidRect(const Affine& world, const Rect& rect, Color4B color) {
    Vertex q[4];
    q[0].position = world.apply({rect.minX(), rect.minY()});
    q[1].position = world.apply({rect.maxX(), rect.minY()});
    q[2].position = world.apply({rect.maxX(), rect.maxY()});
    q[3].position = world.apply({rect.minX(), rect.maxY()});
    for (auto& v : q) v.color = color;
    drawQuad(nullptr, q);
}

void Renderer::flush() {
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        batchTexture_.reset();
        return;
    }
    submit(batchTexture_.get(), batchVertices_.data(), int(batchVertices_.size()), batchIndices_.data(),
           int(batchIndices_.size()));
    ++drawCalls_;
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_.reset();
}

void Renderer::pushScissor(const Rect& designRect) {
    flush();
    Clip c;
    // Stored in target pixels, so nested clips can be intersected directly.
    c.pixels = view_.applyToRect(designRect);
    c.empty = c.pixels.size.width <= 0 || c.pixels.size.height <= 0;
    if (!clips_.empty()) {
        bool empty = false;
        c.pixels = intersect(c.pixels, clips_.back().pixels, empty);
        // Emptiness is inherited: whatever is pushed inside an empty clip stays empty until that
        // outer clip is popped.
        c.empty = c.empty || empty || clips_.back().empty;
    }
    clips_.push_back(c);
    applyTopClip();
}

void Renderer::popScissor() {
    if (clips_.empty()) {
        log::error("Renderer: popScissor without a matching pushScissor");
        return;
    }
    flush();
    clips_.pop_back();
    applyTopClip();
}

// An empty clip still returns true; false means the stack has no entry, and designRect is then
// left untouched.
bool Renderer::currentScissor(Rect& designRect) const {
    if (clips_.empty()) return false;
    designRect = view_.inverse().applyToRect(clips_.back().pixels);
    return true;
}

void Renderer::applyTopClip() {
    if (clips_.empty() || clips_.back().empty) {
        // An empty clip draws nothing at all (drawTriangles drops it), so no backend clip.
        applyClip(nullptr);
        return;
    }
    applyClip(&clips_.back().pixels);
}

void Renderer::beginTarget(Texture* target, const Color4B* clear) {
    if (!target || !target->isRenderTarget()) {
        log::error("Renderer: beginTarget needs a texture from createRenderTarget");
        return;
    }
    flush();
    targets_.push_back({RefPtr<Texture>(target), view_, std::move(clips_)});
    // A moved-from vector has unspecified content, so it is cleared to start the target with no
    // clips.
    clips_.clear();
    // Design y goes up the rows: row 0 holds design y = 0, so the stored picture is upside
    // down as GL-style targets are (callers flip sprites made from it).
    view_ = Affine::identity();
    applyTarget(target);
    applyClip(nullptr);
    if (clear) clearTarget(*clear);
}

void Renderer::endTarget() {
    if (targets_.empty()) {
        log::error("Renderer: endTarget without a matching beginTarget");
        return;
    }
    flush();
    TargetState saved = std::move(targets_.back());
    targets_.pop_back();
    view_ = saved.view;
    clips_ = std::move(saved.clips);
    // After the pop, the back entry is the enclosing target, or the window when none is left. The
    // clip is applied last, from the stack restored above.
    applyTarget(targets_.empty() ? nullptr : targets_.back().target.get());
    applyTopClip();
}

Size Renderer::measureText(const std::string& utf8, const TextStyle& style) {
    RefPtr<Texture> t = renderText(utf8, style);
    return t ? t->size() : Size{0, 0};
}

// Empty lines are kept: "a\n\nb" gives "a", "" and "b", and an empty string gives one empty line.
std::vector<std::string> Renderer::layoutText(const std::string& utf8, const TextStyle&) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = utf8.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(utf8.substr(start, nl - start));
    lines.push_back(utf8.substr(start));
    return lines;
}

}  // namespace tg
