#pragma once
// A thin drawing vocabulary over a cairo context: flat shapes filled from the palette and outlined in ink.

#include "Palette.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace tg::content {

enum class Face { Display, Condensed, CondensedBold, Japanese, JapaneseBold };
enum class Align { Left, Centre, Right };

struct Pt {
    double x, y;
};

class Canvas {
public:
    Canvas(cairo_t* cr, int width, int height);

    cairo_t* cr() const { return cr_; }
    int width() const { return w_; }
    int height() const { return h_; }

    // Path builders (they start a new path).
    void rect(double x, double y, double w, double h);
    void roundRect(double x, double y, double w, double h, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    void circle(double cx, double cy, double r) { ellipse(cx, cy, r, r); }
    void polygon(const std::vector<Pt>& pts);
    void star(double cx, double cy, double outer, double inner, int points, double rotation = 0);

    // Paint the current path.
    void fill(Rgb c, double alpha = 1.0);
    void fillStroke(Rgb c, double lineWidth = 3.0, Rgb outline = pal::ink, double alpha = 1.0);
    void stroke(Rgb c, double lineWidth, double alpha = 1.0);
    void fillVertical(Rgb top, Rgb bottom, double y0, double y1, double alpha = 1.0);
    void fillRadial(Rgb inner, double innerAlpha, Rgb outer, double outerAlpha, double cx, double cy, double r);
    void line(double x0, double y0, double x1, double y1, Rgb c, double lineWidth, double alpha = 1.0);

    // Text, laid out on one line per "\n"-separated part, shrunk to fit maxWidth when given.
    void text(const std::string& s, Face face, double size, double x, double y, Align align, Rgb fillColour,
              double outlineWidth = 0, Rgb outline = pal::ink, double maxWidth = 0);
    double textWidth(const std::string& s, Face face, double size);

    void save() { cairo_save(cr_); }
    void restore() { cairo_restore(cr_); }
    void translate(double x, double y) { cairo_translate(cr_, x, y); }
    void scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
    void rotate(double radians) { cairo_rotate(cr_, radians); }

private:
    cairo_t* cr_;
    int w_, h_;
};

// Japanese text needs a Japanese face; pick the matching one for a display role.
Face faceFor(bool japanese, bool bold);

}  // namespace tg::content
