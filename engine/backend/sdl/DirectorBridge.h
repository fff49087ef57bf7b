#pragma once
// The few Director calls the event pump makes, kept in one place so the pump itself
// stays free of scene-graph headers.
#include "engine/base/Affine.h"
#include "engine/base/Types.h"
#include "engine/core/KeyCode.h"

namespace tg::sdl::bridge {

enum class TouchPhase { Began, Moved, Ended, Cancelled };
void touch(TouchPhase phase, int id, Vec2 designPoint);
// The touch under way ends as cancelled (the game is being left).
void cancelTouch();
void key(KeyCode key, bool pressed);
// Hands the Director the new frame size (pixels) and returns the design → pixel view its
// resolution policy gives for it.
Affine frameResized(Size pixels);

}  // namespace tg::sdl::bridge
