/*
 * Wraps a cairo context so that a shape is built first and painted afterwards. Each shape builder
 * replaces the context's current path, and the fill and stroke methods paint that path without
 * consuming it, so several paints can be laid over one shape. A line or a text does both steps
 * itself and leaves an empty path behind. Text is split into lines, shrunk if a width limit is
 * given, and drawn as glyph outlines around a vertical centre.
 */
#include "Canvas.h"

#include "Fonts.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tg::content {

// The context is borrowed: it must outlive the canvas, which never destroys it. The size is only
// stored and clips nothing. Round joins keep outlines from growing long spikes at sharp corners
// such as star tips.
Canvas::Canvas(cairo_t* cr, int width, int height) : cr_(cr), w_(width), h_(height) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

void Canvas::rect(double x, double y, double w, double h) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, x, y, w, h);
}

void Canvas::roundRect(double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap, so a 100 by 20 box
    // asked for radius 30 gets 10. The straight sides come from cairo joining the end of each arc
    // to the start of the next.
    r = std::min({r, w / 2, h / 2});
    cairo_new_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) {
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    // A zero scale would put the cairo context into an error state, so a flat ellipse keeps a
    // radius of 0.01.
    cairo_scale(cr_, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its shape after the restore, while a later stroke uses the unscaled pen and
    // so has an even width all round.
    cairo_restore(cr_);
    cairo_close_path(cr_);
}

void Canvas::polygon(const std::vector<Pt>& pts) {
    cairo_new_path(cr_);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) cairo_move_to(cr_, pts[i].x, pts[i].y);
        else cairo_line_to(cr_, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr_);
}

void Canvas::star(double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // The quarter turn back puts the first outer tip at the top, as y grows downwards. With 5
        // points the corners are 36 degrees apart, alternating between outer and inner radius.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polygon(pts);
}

void Canvas::fill(Rgb c, double alpha) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
    cairo_fill_preserve(cr_);
}

void Canvas::fillStroke(Rgb c, double lineWidth, Rgb outline, double alpha) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
    cairo_fill_preserve(cr_);
    cairo_set_source_rgba(cr_, outline.r, outline.g, outline.b, alpha);
    cairo_set_line_width(cr_, lineWidth);
    // The stroke is centred on the edge, so half of lineWidth lies outside the shape.
    cairo_stroke_preserve(cr_);
}

void Canvas::stroke(Rgb c, double lineWidth, double alpha) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke_preserve(cr_);
}

void Canvas::fillVertical(Rgb top, Rgb bottom, double y0, double y1, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr_, p);
    cairo_fill_preserve(cr_);
    // The context holds its own reference to the pattern, so this releases only ours.
    cairo_pattern_destroy(p);
}

void Canvas::fillRadial(Rgb inner, double innerAlpha, Rgb outer, double outerAlpha, double cx, double cy, double r) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, innerAlpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outerAlpha);
    cairo_set_source(cr_, p);
    cairo_fill_preserve(cr_);
    cairo_pattern_destroy(p);
}

void Canvas::line(double x0, double y0, double x1, double y1, Rgb c, double lineWidth, double alpha) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    stroke(c, lineWidth, alpha);
    // The stroke keeps its path, and without this the segment would still be the current path for
    // the next paint.
    cairo_new_path(cr_);
}

namespace {
// The separator is the two characters backslash and n, not a newline byte, hence the step of 2. An
// empty string gives one empty part, so the result is never empty.
std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t pos = s.find("\\n", start);
        if (pos == std::string::npos) {
            out.push_back(s.substr(start));
            break;
        }
        out.push_back(s.substr(start, pos - start));
        start = pos + 2;
    }
    return out;
}

void useFace(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, fontFace(face));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    // Unrounded metrics let the width grow in proportion to the size, which the one-step shrinking
    // in text() relies on.
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}
}  // namespace

// Returns the widest line by advance, without any outline. It leaves this face and size set on the
// context.
double Canvas::textWidth(const std::string& s, Face face, double size) {
    useFace(cr_, face, size);
    double widest = 0;
    for (const std::string& line : splitLines(s)) {
        cairo_text_extents_t e;
        cairo_text_extents(cr_, line.c_str(), &e);
        widest = std::max(widest, e.x_advance);
    }
    return widest;
}

void Canvas::text(const std::string& s, Face face, double size, double x, double y, Align align, Rgb fillColour,
                  double outlineWidth, Rgb outline, double maxWidth) {
    if (maxWidth > 0) {
        const double w = textWidth(s, face, size);
        // Text 300 wide with a limit of 200 goes from size 24 to 16.
        if (w > maxWidth) size *= maxWidth / w;
    }
    useFace(cr_, face, size);
    const std::vector<std::string> lines = splitLines(s);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    // Two lines at size 20 are 23 apart, so the first sits 11.5 above the centre. The ascent and
    // descent term then moves from the middle of a line down to its baseline.
    const double lineHeight = size * 1.15;
    // y is the vertical centre of the block.
    double baseline = y - lineHeight * (lines.size() - 1) / 2.0 + (fe.ascent - fe.descent) / 2.0;
    for (const std::string& line : lines) {
        cairo_text_extents_t e;
        cairo_text_extents(cr_, line.c_str(), &e);
        double lx = x;
        if (align == Align::Centre) lx = x - e.x_advance / 2;
        if (align == Align::Right) lx = x - e.x_advance;
        cairo_new_path(cr_);
        cairo_move_to(cr_, lx, baseline);
        cairo_text_path(cr_, line.c_str());
        if (outlineWidth > 0) {
            cairo_set_source_rgb(cr_, outline.r, outline.g, outline.b);
            // The fill drawn next covers the inner half of the stroke, so the pen is doubled to
            // leave outlineWidth visible outside the glyphs.
            cairo_set_line_width(cr_, outlineWidth * 2);
            cairo_stroke_preserve(cr_);
        }
        cairo_set_source_rgb(cr_, fillColour.r, fillColour.g, fillColour.b);
        cairo_fill(cr_);
        baseline += lineHeight;
    }
    cairo_new_path(cr_);
}

Face faceFor(bool japanese, bool bold) {
    if (japanese) return bold ? Face::JapaneseBold : Face::Japanese;
    // Latin text that is not bold gets CondensedBold; a caller who wants Condensed has to name it
    // directly.
    return bold ? Face::Display : Face::CondensedBold;
}

}  // namespace tg::content
