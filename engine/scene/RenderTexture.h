#pragma once
// An offscreen picture that nodes are drawn into, shown through its sprite (centred on
// this node, flipped upright) and saved as PNG or JPEG (upright). Inside it one design unit
// is one pixel and design (0, 0) is its bottom-left corner. The texture itself is stored
// upside down, as in GL-style engines: a sprite made from getTexture() needs a y scale of
// −1 (or setFlippedY) to show it upright.
//
//     auto rt = RenderTexture::create(640, 960);
//     rt->beginWithClear(0, 0, 0, 1);
//     rt->render(scene);                     // as many nodes as needed
//     rt->end();
//     rt->saveToFile("shot.png", RenderTexture::Format::PNG, done);
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

namespace tg {

class RenderTexture : public Node {
public:
    enum class Format { PNG, JPEG };
    // Gets the full path written, or "" when the file could not be written.
    using SaveCallback = std::function<void(RenderTexture*, const std::string& fullPath)>;

    // Null with a logged error when the size is not positive or the target cannot be made.
    static RefPtr<RenderTexture> create(int width, int height);
    // What the window shows now: the running scene drawn into a texture of the visible
    // size (the visible origin at its bottom-left). Null when nothing runs.
    static RefPtr<RenderTexture> captureRunningScene();

    // Drawing goes into the texture between begin and end (they nest with other targets).
    void begin();
    // Colour channels 0..1, as the classic API has it.
    void beginWithClear(float r, float g, float b, float a);
    void end();
    void clear(float r, float g, float b, float a);
    // Draws `node` (and its subtree) with `parentTransform` as its parent's world
    // transform; between begin() and end().
    void render(Node* node, const Affine& parentTransform = Affine::identity());

    // Writes into FileUtils' writable folder (a plain relative name; no ".." and no
    // absolute paths). The file is written now; the callback runs in the next frame
    // step, like other completion callbacks. Returns whether the file was written.
    bool saveToFile(const std::string& fileName, Format format = Format::PNG, SaveCallback callback = {});
    // Same, with the format taken from the extension (".jpg"/".jpeg" → JPEG, else PNG).
    bool saveToFile(const std::string& fileName, SaveCallback callback);

    // Straight RGBA of the upright picture, top row first (as saved to a file).
    std::vector<uint8_t> readPixels() const;
    // One pixel in design orientation: (0, 0) is the bottom-left pixel.
    Color4B getPixel(int x, int y) const;

    Sprite* getSprite() const { return sprite_.get(); }
    Texture* getTexture() const { return target_.get(); }
    int pixelWidth() const { return target_->width(); }
    int pixelHeight() const { return target_->height(); }

protected:
    RenderTexture() = default;

private:
    RefPtr<Texture> target_;
    RefPtr<Sprite> sprite_;
    int depth_ = 0;  // begin/end nesting of this texture
};

}  // namespace tg
