#pragma once
// Writing rendered pictures: PNG through cairo, JPEG through libjpeg.

#include <cairo.h>

#include <string>

namespace tg::content {

bool writePng(cairo_surface_t* surface, const std::string& path);
bool writeJpeg(cairo_surface_t* surface, const std::string& path, int quality);

}  // namespace tg::content
