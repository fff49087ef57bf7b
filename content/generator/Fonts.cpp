#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdio>
#include <cstdlib>

namespace tg::content {
namespace {

const char* sourceFile(Face face) {
    switch (face) {
        case Face::Display: return "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
        case Face::Condensed: return "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf";
        case Face::CondensedBold: return "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf";
        // One Japanese face in the pictures as in the labels: the proportional IPA gothic.
        case Face::Japanese: return "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
        case Face::JapaneseBold: return "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
    }
    return "";
}

// Lives for the thread; the faces are never released because cairo may cache them until exit.
struct ThreadFonts {
    FT_Library library = nullptr;
    // Indexed by the numeric value of Face, so roles must stay within 0 to 4; null marks one not
    // loaded yet.
    std::array<cairo_font_face_t*, 5> faces{};

    ThreadFonts() {
        if (FT_Init_FreeType(&library) != 0) {
            std::fprintf(stderr, "content: FreeType failed to start\n");
            std::exit(1);
        }
    }
};

}  // namespace

cairo_font_face_t* fontFace(Face face) {
    thread_local ThreadFonts fonts;
    const auto i = static_cast<size_t>(face);
    if (fonts.faces[i] == nullptr) {
        FT_Face ft = nullptr;
        if (FT_New_Face(fonts.library, sourceFile(face), 0, &ft) != 0) {
            std::fprintf(stderr, "content: cannot load font %s\n", sourceFile(face));
            std::exit(1);
        }
        fonts.faces[i] = cairo_ft_font_face_create_for_ft_face(ft, 0);
    }
    return fonts.faces[i];
}

}  // namespace tg::content
