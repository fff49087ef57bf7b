#pragma once
// A textured rectangle: a whole picture or one frame of it. Anchor (0.5, 0.5); content
// size = the frame's size; tint and opacity go into the vertex colours.
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace tg {

class Sprite : public Node {
public:
    // An empty sprite (no texture, draws nothing) to fill in later.
    static RefPtr<Sprite> create();
    // The picture `fileName` through the search paths; null with a logged error when missing.
    static RefPtr<Sprite> create(const std::string& fileName);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithSpriteFrame(const RefPtr<SpriteFrame>& f) { return createWithSpriteFrame(f.get()); }
    // Frame name from SpriteFrameCache, else a file name.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);
    // `rect` in texture pixels (top-left origin); a zero rect means the whole texture.
    static RefPtr<Sprite> createWithTexture(Texture* texture, const Rect& rect = {});
    static RefPtr<Sprite> createWithTexture(const RefPtr<Texture>& t, const Rect& rect = {}) {
        return createWithTexture(t.get(), rect);
    }

    // Shows another frame at run time; the content size follows it.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const RefPtr<SpriteFrame>& frame) { setSpriteFrame(frame.get()); }
    // Frame name from SpriteFrameCache, else a file name; logs and keeps the current
    // picture when neither exists.
    bool setSpriteFrame(const std::string& name);
    // The frame shown now (a new object each call; compare with isFrameDisplayed).
    RefPtr<SpriteFrame> getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // A new picture, whole (rect reset to the texture's size).
    void setTexture(Texture* texture);
    void setTexture(const RefPtr<Texture>& texture) { setTexture(texture.get()); }
    bool setTexture(const std::string& fileName);
    Texture* getTexture() const { return frame().texture.get(); }
    // Part of the texture to show (pixels, top-left origin); sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return frame().rect; }

    // Mirror the picture inside its box (the position and box do not move).
    void setFlippedX(bool f) { flippedX_ = f; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const Affine& world) override;

    ~Sprite() override;

protected:
    Sprite();
    bool initWithTexture(RefPtr<Texture> texture, const Rect& rect);

    // The picture shown, which a frame animation may set late (lazy::kPicture): read through
    // frame() and written through changeFrame(), which catch it up first, as look() does.
    struct Frame {
        RefPtr<Texture> texture;
        Rect rect;
    };
    const Frame& frame() const {
        catchUp(lazy::kPicture);
        return frame_;
    }
    Frame& changeFrame() {
        catchUp(lazy::kPicture);
        return frame_;
    }

    bool flippedX_ = false;
    bool flippedY_ = false;

private:
    Frame frame_;
};

}  // namespace tg
