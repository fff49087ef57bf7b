/*
 * Draws node trees into an offscreen texture and reads the result back as pixels or an image file.
 * create() makes the target and a flipped child sprite that shows it. begin() or beginWithClear()
 * directs drawing into the target, render() visits nodes, and end() closes the pair; depth_ counts
 * the open pairs, and render() and end() refuse to work when it is zero. saveToFile() encodes the
 * upright copy from readPixels() and reports through a posted callback.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

namespace tg {

namespace {
// Clamping first keeps the cast in range: 1.5 gives 255, −0.2 gives 0, and 0.5 becomes 127.5,
// which rounds to 128.
uint8_t channel(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Checks the name part by part between slashes: "a/b.png" passes, while "a//b.png" and "../a.png"
// fail.
bool safeRelativeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The <= gives a trailing slash one more round: for "a/" start becomes 2, the size, so the
    // last part is empty and the name is refused.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == ".." || part.empty()) return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// Only `s` is lowered, so `suffix` must be given in lower case.
bool endsWithNoCase(const std::string& s, const char* suffix) {
    std::string x = s;
    std::transform(x.begin(), x.end(), x.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string suf(suffix);
    return x.size() >= suf.size() && x.compare(x.size() - suf.size(), suf.size(), suf) == 0;
}
}  // namespace

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        log::error("RenderTexture: size %d x %d", width, height);
        return nullptr;
    }
    RefPtr<Texture> target = Renderer::current().createRenderTarget(width, height);
    if (!target) return nullptr;
    auto rt = RefPtr<RenderTexture>::adopt(new RenderTexture());
    if (!rt->init()) return nullptr;
    // Other methods use target_ without a null check; create() returns no object before it is set.
    rt->target_ = std::move(target);
    rt->sprite_ = Sprite::createWithTexture(rt->target_.get());
    rt->sprite_->setFlippedY(true);  // the target is stored upside down
    rt->setContentSize({float(width), float(height)});
    rt->setAnchorPoint({0.5f, 0.5f});
    rt->sprite_->setPosition(float(width) / 2, float(height) / 2);
    rt->addChild(rt->sprite_);
    return rt;
}

RefPtr<RenderTexture> RenderTexture::captureRunningScene() {
    Director* d = Director::getInstance();
    Scene* scene = d->getRunningScene();
    if (!scene) {
        log::error("RenderTexture: no running scene to capture");
        return nullptr;
    }
    Size visible = d->getVisibleSize();
    Vec2 origin = d->getVisibleOrigin();
    // The target needs whole pixels, so a fractional visible size is rounded to the nearest.
    auto rt = create(int(std::lround(visible.width)), int(std::lround(visible.height)));
    if (!rt) return nullptr;
    rt->beginWithClear(0, 0, 0, 1);
    // Shifting by minus the origin puts the visible corner on pixel (0, 0): with origin (0, 40), a
    // point at y 40 lands on y 0.
    rt->render(scene, Affine::translation(-origin.x, -origin.y));
    rt->end();
    return rt;
}

void RenderTexture::begin() {
    ++depth_;
    Renderer::current().beginTarget(target_.get());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    ++depth_;
    Color4B c{channel(r), channel(g), channel(b), channel(a)};
    Renderer::current().beginTarget(target_.get(), &c);
}

void RenderTexture::end() {
    // Without this check an extra end() would make depth_ negative and close a target this object
    // did not begin.
    if (depth_ == 0) {
        log::error("RenderTexture: end() without begin()");
        return;
    }
    --depth_;
    Renderer::current().endTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::render(Node* node, const Affine& parentTransform) {
    if (!node) return;
    if (depth_ == 0) {
        log::error("RenderTexture: render() outside begin()/end()");
        return;
    }
    node->visit(Renderer::current(), parentTransform);
}

std::vector<uint8_t> RenderTexture::readPixels() const {
    int w = target_->width(), h = target_->height();
    std::vector<uint8_t> rows = Renderer::current().readPixels(target_.get(), 0, 0, w, h);
    // An empty read is passed on as it is; the row copy below would index into nothing.
    if (rows.empty()) return rows;
    // Memory rows run bottom-up; callers get the picture top row first.
    std::vector<uint8_t> upright(rows.size());
    size_t stride = size_t(w) * 4;
    // Row y comes from row h − 1 − y: with h = 3, rows 0, 1, 2 are taken from 2, 1, 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(&rows[size_t(h - 1 - y) * stride], stride, &upright[size_t(y) * stride]);
    return upright;
}

// Transparent black also stands for a position outside the target or a failed read, so callers
// cannot tell these from a transparent pixel.
Color4B RenderTexture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= target_->width() || y >= target_->height()) return {0, 0, 0, 0};
    auto p = Renderer::current().readPixels(target_.get(), x, y, 1, 1);  // memory row y = design y
    if (p.size() < 4) return {0, 0, 0, 0};
    return {p[0], p[1], p[2], p[3]};
}

bool RenderTexture::saveToFile(const std::string& fileName, SaveCallback callback) {
    Format f = endsWithNoCase(fileName, ".jpg") || endsWithNoCase(fileName, ".jpeg") ? Format::JPEG : Format::PNG;
    return saveToFile(fileName, f, std::move(callback));
}

bool RenderTexture::saveToFile(const std::string& fileName, Format format, SaveCallback callback) {
    // Stays empty on every failure, and so decides both the return value and what the callback is
    // told.
    std::string fullPath;
    if (!safeRelativeName(fileName)) {
        log::error("RenderTexture: refusing to save to \"%s\" (a plain name inside the writable folder is needed)",
                   fileName.c_str());
    } else {
        std::string path = FileUtils::getInstance().getWritablePath() + fileName;
        // The encoder follows the extension; give it one that matches the format.
        bool jpegName = endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg");
        if (format == Format::JPEG && !jpegName) log::warn("RenderTexture: %s saved as JPEG", fileName.c_str());
        std::string encoderPath = path;
        // A name that disagrees with the format is encoded beside its goal and then renamed:
        // "shot.png" as JPEG is written to "shot.png.tmp.jpg" first.
        if ((format == Format::JPEG) != jpegName) encoderPath += format == Format::JPEG ? ".tmp.jpg" : ".tmp.png";
        auto pixels = readPixels();
        if (!pixels.empty() &&
            Renderer::current().writeImageFile(encoderPath, target_->width(), target_->height(), pixels.data())) {
            if (encoderPath == path || std::rename(encoderPath.c_str(), path.c_str()) == 0) fullPath = path;
            else log::error("RenderTexture: cannot move %s into place", encoderPath.c_str());
        }
    }
    if (callback) {
        // The counted reference keeps this object alive until the queued callback has run, even if
        // the caller drops it. The callback is posted after a failure too.
        RefPtr<RenderTexture> self(this);
        Director::getInstance()->getMainThreadQueue()->post(
            [self, cb = std::move(callback), fullPath] { cb(self.get(), fullPath); });
    }
    return !fullPath.empty();
}

}  // namespace tg
