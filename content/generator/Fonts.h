#pragma once
// Font faces for text on pictures: the same files that are copied into hd/fonts/.

#include "Canvas.h"

#include <cairo.h>

namespace tg::content {

// The face for a role, loaded once per thread (FreeType faces are not shared between threads).
cairo_font_face_t* fontFace(Face face);

}  // namespace tg::content
