// A small cairo toolkit shared by the painters: surfaces, colours, shapes, shadows, text.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>

namespace assetgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface newSurface(int width, int height);
int widthOf(const Surface& s);
int heightOf(const Surface& s);

// A cairo context drawing into its own new transparent surface.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Surface take();  // finishes drawing; the canvas is unusable afterwards

private:
    Surface surface_;
    cairo_t* cr_;
    int width_, height_;
};

struct Rgb {
    double r, g, b, a = 1.0;
};
Rgb hex(unsigned rgb, double alpha = 1.0);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  // towards white
Rgb darker(Rgb c, double t);   // towards black
Rgb withAlpha(Rgb c, double alpha);
void setColour(cairo_t* cr, Rgb c);

using Shape = std::function<void(cairo_t*)>;

// Paths.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
void heart(cairo_t* cr, double cx, double cy, double size);

// Fills the current path with a top-to-bottom gradient between y0 and y1 and keeps the path.
void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1);
// Fills the current path with a radial gradient from the centre colour to the edge colour.
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb centre, Rgb edge);
// Strokes the current path (kept) with the given width.
void strokeWith(cairo_t* cr, Rgb c, double width);

// A blurred dark copy of a shape, painted under what comes next: the soft shadow of the style.
// The shape leaves a path to fill, or strokes it itself.
void softShadow(const Canvas& canvas, const Shape& shape, double dx, double dy, double blur,
                double alpha);
// A blurred coloured halo around a shape, painted under what comes next.
void glow(const Canvas& canvas, const Shape& shape, Rgb colour, double blur);
// The white glossy highlight of candy surfaces: an ellipse in the upper part of a box.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// Paints a surface at (x, y), scaled.
void paintSurface(cairo_t* cr, const Surface& s, double x, double y, double scale = 1.0);

// Text in the game's font (the mapped CJK font file), centred on (cx, cy), with a dark outline.
struct TextStyle {
    double size;
    Rgb top, bottom;       // fill gradient
    Rgb outline;
    double outlineWidth;
};
void outlinedText(cairo_t* cr, const std::string& utf8, double cx, double cy, const TextStyle& style);
// Sets the game font on the context (for measuring or plain text).
void useGameFont(cairo_t* cr, double size);

// The system font file that stands for the game's text font, resolved through fontconfig.
const std::string& gameFontFile();

}  // namespace assetgen
