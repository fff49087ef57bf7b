/*
 * Saves a finished cairo image surface to disk and reports success as a bool. PNG is left to
 * cairo, while JPEG is fed to libjpeg one row at a time, with each pixel unpacked from cairo's 32
 * bit layout into three bytes. The surface stays with the caller.
 */
#include "ImageFiles.h"

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace tg::content {

bool writePng(cairo_surface_t* surface, const std::string& path) {
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool writeJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
    // Completes pending drawing, so the pixels read directly below are up to date.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error handler must be in place before jpeg_create_compress, which already reports
    // through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.write_JFIF_header = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter.
    while (cinfo.next_scanline < cinfo.image_height) {
        // cairo stores premultiplied native-endian ARGB; story pictures are opaque, so alpha is ignored.
        const auto* px = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(cinfo.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {
            row[x * 3 + 0] = static_cast<unsigned char>((px[x] >> 16) & 0xff);
            row[x * 3 + 1] = static_cast<unsigned char>((px[x] >> 8) & 0xff);
            row[x * 3 + 2] = static_cast<unsigned char>(px[x] & 0xff);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Closing writes out the last buffered bytes, so a late disk error still gives false.
    return std::fclose(f) == 0;
}

}  // namespace tg::content
