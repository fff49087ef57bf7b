/*
 * Passes touches, keys and frame sizes on to the singleton Director, fetched afresh in each call,
 * so no Director pointer is held here.
 */
#include "engine/backend/sdl/DirectorBridge.h"

#include "engine/core/Director.h"

namespace tg::sdl::bridge {

void touch(TouchPhase phase, int id, Vec2 p) {
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    switch (phase) {
    case TouchPhase::Began: d->dispatchTouchBegan(id, p); break;
    case TouchPhase::Moved: d->dispatchTouchMoved(id, p); break;
    case TouchPhase::Ended: d->dispatchTouchEnded(id, p); break;
    case TouchPhase::Cancelled: d->dispatchTouchCancelled(id, p); break;
    }
}

void cancelTouch() { Director::getInstance()->getEventDispatcher()->cancelActiveTouch(); }

void key(KeyCode k, bool pressed) { Director::getInstance()->getEventDispatcher()->dispatchKey(k, pressed); }

Affine frameResized(Size pixels) {
    Director* d = Director::getInstance();
    // The size goes in before the transform is asked for, because the returned view has to fit the
    // new frame.
    d->setFrameSize(pixels.width, pixels.height);
    return d->designToWindowTransform();
}

}  // namespace tg::sdl::bridge
