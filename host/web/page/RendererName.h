#pragma once
// Whether the browser's WebGL is drawn by a software rasteriser rather than a GPU, from the
// name the browser gives its renderer (WEBGL_debug_renderer_info).
#include <string_view>

namespace tg::web {

bool softwareWebgl(std::string_view rendererName);

}  // namespace tg::web
