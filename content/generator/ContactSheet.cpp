// One labelled overview picture per folder, to look at the whole set at once.
#include "Canvas.h"
#include "Generate.h"
#include "ImageFiles.h"
#include "MockScreens.h"

#include "../manifest/Manifest.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

namespace tg::content {
namespace fs = std::filesystem;

namespace {

// Decodes a JPEG into a new cairo surface that the caller must destroy. Returns null when the file
// cannot be opened.
cairo_surface_t* loadJpeg(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    // This has to come after the header is read, which sets the defaults, and before decompression
    // starts, which fixes them. Each row then arrives as 3 bytes per pixel, for greyscale pictures
    // too.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, because jpeg_read_scanlines moves output_scanline on.
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        // Rows are found by cairo's stride, which is counted in bytes and set by cairo, not by the
        // picture width.
        auto* px = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        // Cairo wants one native 32-bit value per pixel, so red 255, green 128, blue 0 becomes
        // 0xffff8000.
        for (int x = 0; x < w; ++x) px[x] = 0xff000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    }
    // The pixels were written behind cairo's back, so it must be told before it draws from the
    // surface.
    cairo_surface_mark_dirty(s);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return s;
}

}  // namespace

// Groups the PNG and JPEG entries of the manifest by folder and writes one sheet for each group,
// then the mock screens. Returns how many pictures could not be loaded; such a picture gets a red
// mark in its cell and the sheet is still written.
int renderContactSheets(const std::string& hdDir, const std::string& sheetDir) {
    std::map<std::string, std::vector<const Entry*>> folders;
    for (const Entry& e : manifest())
        if (e.kind == FileKind::Png || e.kind == FileKind::Jpeg) {
            std::string folder = fs::path(e.path).parent_path().string();
            // Files at the top level have an empty parent path, which would leave their sheet
            // without a title or a file name.
            if (folder.empty()) folder = "root";
            folders[folder].push_back(&e);
        }
    std::error_code ec;
    fs::create_directories(sheetDir, ec);
    int failures = 0;
    for (const auto& [folder, entries] : folders) {
        const int cell = 200, label = 30, cols = 6;
        // Rounds up: 13 pictures in 6 columns need 3 rows, which makes the sheet 3 * 230 + 40 =
        // 730 high.
        const int rows = static_cast<int>((entries.size() + cols - 1) / cols);
        const int W = cols * cell, H = rows * (cell + label) + 40;
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
        cairo_t* cr = cairo_create(sheet);
        Canvas cv(cr, W, H);
        cv.rect(0, 0, W, H);
        cv.fill(hex(0x3a4148));
        cv.text(folder, Face::CondensedBold, 24, 10, 20, Align::Left, pal::white);
        for (size_t i = 0; i < entries.size(); ++i) {
            // The first 40 pixels hold the folder title. Picture 7 lands in column 1 of row 1, at
            // x 200 and y 270.
            const int cx = static_cast<int>(i % cols) * cell, cy = 40 + static_cast<int>(i / cols) * (cell + label);
            // checkerboard shows transparency
            for (int y = 0; y < cell; y += 20)
                for (int x = 0; x < cell; x += 20) {
                    cv.rect(cx + x, cy + y, 20, 20);
                    cv.fill(((x + y) / 20) % 2 ? hex(0x8a9096) : hex(0x6b7178));
                }
            const std::string path = (fs::path(hdDir) / entries[i]->path).string();
            cairo_surface_t* pic = entries[i]->kind == FileKind::Png ? cairo_image_surface_create_from_png(path.c_str())
                                                                     : loadJpeg(path);
            // The two loaders fail differently: cairo returns a surface with an error status,
            // loadJpeg returns null. The null test must come first.
            if (!pic || cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
                cv.text("MISSING", Face::CondensedBold, 20, cx + cell / 2.0, cy + cell / 2.0, Align::Centre, pal::red);
                ++failures;
            } else {
                const int pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
                // small pictures are enlarged (up to 4x) so details can be judged
                const double k = std::min(4.0, std::min(double(cell - 8) / pw, double(cell - 8) / ph));
                cv.save();
                // The move comes before the scale, so the centring offsets are in sheet pixels.
                // The 8 pixels taken off the cell in the scale leave a margin of at least 4 on
                // each side.
                cv.translate(cx + (cell - pw * k) / 2, cy + (cell - ph * k) / 2);
                cv.scale(k, k);
                cairo_set_source_surface(cr, pic, 0, 0);
                // Painting has no bounds of its own, but outside the picture the source is
                // transparent, so neighbouring cells stay as they are.
                cairo_paint(cr);
                cv.restore();
            }
            if (pic) cairo_surface_destroy(pic);
            const std::string name = fs::path(entries[i]->path).filename().string();
            char size[32];
            // The size shown is the one the manifest states, not the one measured from the loaded
            // picture.
            std::snprintf(size, sizeof size, " %dx%d", entries[i]->width, entries[i]->height);
            cv.text(name + size, Face::Condensed, 13, cx + cell / 2.0, cy + cell + 12, Align::Centre, pal::white, 0,
                    pal::ink, cell - 6);
        }
        cairo_destroy(cr);
        std::string file = folder;
        // A slash left in the name would point into a subfolder of sheetDir, so "a/b c" is written
        // as a_b_c.png.
        std::replace(file.begin(), file.end(), '/', '_');
        std::replace(file.begin(), file.end(), ' ', '_');
        writePng(sheet, (fs::path(sheetDir) / (file + ".png")).string());
        cairo_surface_destroy(sheet);
    }
    renderMockScreens(hdDir, sheetDir);
    return failures;
}

// Works in two passes: the first opens every picture to find the cell width, the second opens them
// again to draw, so only one is held in memory at a time. Returns how many pictures could not be
// read.
int renderScreenSheet(const std::string& sheetFile, const std::vector<std::string>& dirs) {
    // One row per folder (a language), its PNGs in name order, each scaled to a fixed cell
    // height so screens of any shape line up; the file name under each.
    std::vector<std::pair<std::string, std::vector<fs::path>>> rows;
    for (const std::string& dir : dirs) {
        std::vector<fs::path> files;
        std::error_code ec;
        // With the error code a folder that cannot be opened gives an empty loop instead of an
        // exception; it is reported below and still gets its titled row.
        for (const auto& f : fs::directory_iterator(dir, ec))
            if (f.path().extension() == ".png") files.push_back(f.path());
        if (ec) std::fprintf(stderr, "content: cannot read %s: %s\n", dir.c_str(), ec.message().c_str());
        // Directory order is unspecified, so sorting is what makes the same screen line up across
        // folders holding the same file names.
        std::sort(files.begin(), files.end());
        rows.emplace_back(fs::path(dir).filename().string(), std::move(files));
    }
    const int cellH = 400, label = 26, head = 34, cols = 10, gap = 8;
    int cellW = 0, failures = 0;
    for (const auto& row : rows)
        for (const fs::path& f : row.second) {
            cairo_surface_t* pic = cairo_image_surface_create_from_png(f.string().c_str());
            if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS)
                cellW = std::max(cellW, cellH * cairo_image_surface_get_width(pic) / cairo_image_surface_get_height(pic));
            cairo_surface_destroy(pic);
        }
    // With no readable picture the cells still need a width for their marks and labels, so a 9 to
    // 16 shape is assumed.
    if (cellW == 0) cellW = cellH * 9 / 16;
    int lines = 0;
    // 12 files take 2 lines, and an empty folder still takes 1, because the drawing loop moves
    // down one line after each folder whatever it holds.
    for (const auto& row : rows) lines += std::max<int>(1, static_cast<int>((row.second.size() + cols - 1) / cols));
    const int W = cols * (cellW + gap) + gap;
    // This sum must match the steps of y below: one head per folder and cellH + label + gap per
    // line, or the last rows would be cut off.
    const int H = static_cast<int>(rows.size()) * head + lines * (cellH + label + gap) + gap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(sheet);
    Canvas cv(cr, W, H);
    cv.rect(0, 0, W, H);
    cv.fill(hex(0x3a4148));
    int y = gap;
    for (const auto& [name, files] : rows) {
        cv.text(name, Face::CondensedBold, 24, gap, y + 20, Align::Left, pal::white);
        y += head;
        for (size_t i = 0; i < files.size(); ++i) {
            // Wraps before the 11th picture and not after the 10th, so a folder of exactly 10 does
            // not leave a blank line.
            if (i > 0 && i % cols == 0) y += cellH + label + gap;
            const int x = gap + static_cast<int>(i % cols) * (cellW + gap);
            cairo_surface_t* pic = cairo_image_surface_create_from_png(files[i].string().c_str());
            if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
                cv.text("UNREADABLE", Face::CondensedBold, 20, x + cellW / 2.0, y + cellH / 2.0, Align::Centre, pal::red);
                ++failures;
            } else {
                const double k = double(cellH) / cairo_image_surface_get_height(pic);
                cv.save();
                // Height alone sets the scale, so a picture narrower than the widest one is
                // centred across its cell.
                cv.translate(x + (cellW - cairo_image_surface_get_width(pic) * k) / 2, y);
                cv.scale(k, k);
                cairo_set_source_surface(cr, pic, 0, 0);
                cairo_paint(cr);
                cv.restore();
            }
            cairo_surface_destroy(pic);
            cv.text(files[i].stem().string(), Face::Condensed, 15, x + cellW / 2.0, y + cellH + 15, Align::Centre,
                    pal::white, 0, pal::ink, cellW - 4);
        }
        y += cellH + label + gap;
    }
    cairo_destroy(cr);
    writePng(sheet, sheetFile);
    cairo_surface_destroy(sheet);
    return failures;
}

}  // namespace tg::content
