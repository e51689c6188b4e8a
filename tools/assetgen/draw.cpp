/*
 * Wraps cairo for the painters: a canvas owns a surface and its context, path helpers add shapes
 * to a context, and fill and stroke helpers paint the current path and keep it, so that one path
 * can take several layers. Callers therefore clear the path before starting an unrelated shape.
 * Shadows and halos go through a separate blurred mask of the canvas's size. The font is looked up
 * and opened once, on first use, and shared from then on; a failure there ends the program.
 */
#include "tools/assetgen/draw.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace assetgen {

Surface newSurface(int width, int height) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}
int widthOf(const Surface& s) { return cairo_image_surface_get_width(s.get()); }
int heightOf(const Surface& s) { return cairo_image_surface_get_height(s.get()); }

Canvas::Canvas(int width, int height)
    : surface_(newSurface(width, height)), cr_(cairo_create(surface_.get())), width_(width), height_(height) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
}
// The context goes first, then the surface member is released; after take the context is already
// null.
Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
}
// Ends the context before handing the surface over, and flushes so that pending drawing has
// reached the pixels. Nulling the pointer keeps the destructor from destroying the context twice.
Surface Canvas::take() {
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_flush(surface_.get());
    return std::move(surface_);
}

// Splits 0xRRGGBB into fractions: 0xffa531 gives 255/255 = 1, 165/255 ≈ 0.65 and 49/255 ≈ 0.19.
Rgb hex(unsigned rgb, double alpha) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha};
}
// Blends linearly, alpha included: t = 0 gives a and t = 1 gives b. The value of t is not clamped.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The white takes over the alpha of c, so mixing changes the colour and not the opacity.
Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
Rgb withAlpha(Rgb c, double alpha) { return {c.r, c.g, c.b, alpha}; }
void setColour(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so the corners cannot overlap: a radius of 50 on
    // an 80 × 40 box becomes 20.
    r = std::min({r, w / 2, h / 2});
    // A new sub-path keeps the first arc from being joined to an earlier point. The arcs below run
    // clockwise, and cairo links them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Scales a unit circle. The path survives the restore while the scaling does not, so a later
// stroke has an even width.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Angles start at the top, as y grows downwards, and step by half a point: five points
        // give ten corners 36 degrees apart, alternating between the outer and inner radius.
        double a = -M_PI / 2 + turn + i * M_PI / points;
        double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Starts at the lower tip, and two mirrored curves meet at the notch. With s = 100 the tip is
    // 42 below the centre and the notch 30 above it.
    cairo_move_to(cr, cx, cy + 0.42 * s);
    cairo_curve_to(cr, cx - 0.9 * s, cy - 0.15 * s, cx - 0.45 * s, cy - 0.75 * s, cx, cy - 0.3 * s);
    cairo_curve_to(cr, cx + 0.45 * s, cy - 0.75 * s, cx + 0.9 * s, cy - 0.15 * s, cx, cy + 0.42 * s);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
    // Outside y0 to y1 the gradient continues with its end colours, so a path may reach beyond the
    // range.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb centre, Rgb edge) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, centre.r, centre.g, centre.b, centre.a);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, edge.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void strokeWith(cairo_t* cr, Rgb c, double width) {
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

namespace {

// Three box-blur passes over an 8-bit mask approximate a Gaussian.
void blurMask(cairo_surface_t* mask, int radius) {
    // A radius of 0 would leave the mask unchanged, and a negative one makes no window.
    if (radius < 1) return;
    cairo_surface_flush(mask);
    int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
    int stride = cairo_image_surface_get_stride(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    std::vector<int> line(std::max(w, h));
    // Blurs one row or column in place with a sliding sum, so the cost per pixel does not grow
    // with the radius. It reads from a copy because the results overwrite the source. Radius 1
    // turns 0 0 255 0 0 into 0 85 85 85 0.
    auto pass = [&](int count, int step, unsigned char* start) {
        for (int i = 0; i < count; ++i) line[i] = start[i * step];
        int sum = 0, span = 2 * radius + 1;
        // Positions outside the line count as 0, but the divisor stays the full span, so shapes
        // fade towards the mask's edge.
        for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < count) ? line[i] : 0;
        for (int i = 0; i < count; ++i) {
            start[i * step] = static_cast<unsigned char>(sum / span);
            int out = i - radius, in = i + radius + 1;
            if (out >= 0) sum -= line[out];
            if (in < count) sum += line[in];
        }
    };
    for (int round = 0; round < 3; ++round) {
        // A row steps by one byte and a column by the stride, which may be larger than the width.
        for (int y = 0; y < h; ++y) pass(w, 1, data + y * stride);
        for (int x = 0; x < w; ++x) pass(h, stride, data + x);
    }
    // Tells cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(mask);
}

// Draws the shape's coverage into an alpha-only mask, blurs it, then paints the colour through it.
// The shape draws on the mask's own context, so the path pending on the canvas is not touched.
void paintBlurred(const Canvas& canvas, const Shape& shape, Rgb colour, double dx, double dy, double blur) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, canvas.width(), canvas.height());
    cairo_t* m = cairo_create(mask);
    cairo_translate(m, dx, dy);
    shape(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    // The blur radius is half the given blur: 6 gives 3, a window of 7 pixels per pass.
    blurMask(mask, static_cast<int>(std::lround(blur / 2)));
    cairo_save(canvas.cr());
    // The mask is already in canvas pixels, so the canvas's own transformation must not apply to
    // it again.
    cairo_identity_matrix(canvas.cr());
    setColour(canvas.cr(), colour);
    cairo_mask_surface(canvas.cr(), mask, 0, 0);
    cairo_restore(canvas.cr());
    cairo_surface_destroy(mask);
}

}  // namespace

void softShadow(const Canvas& canvas, const Shape& shape, double dx, double dy, double blur, double alpha) {
    paintBlurred(canvas, shape, {0.18, 0.08, 0.04, alpha}, dx, dy, blur);
}

void glow(const Canvas& canvas, const Shape& shape, Rgb colour, double blur) {
    paintBlurred(canvas, shape, colour, 0, 0, blur);
}

// Fades from white to nothing down the ellipse. It clears the path before and after, so a path the
// caller still needs must be built again.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy, rx, ry);
    fillVertical(cr, {1, 1, 1, alpha}, {1, 1, 1, 0}, cy - ry, cy + ry);
    cairo_new_path(cr);
}

void paintSurface(cairo_t* cr, const Surface& s, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

const std::string& gameFontFile() {
    static const std::string file = [] {
        FcInit();
        FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei"));
        FcConfigSubstitute(nullptr, want, FcMatchPattern);
        FcDefaultSubstitute(want);
        FcResult result;
        FcPattern* got = FcFontMatch(nullptr, want, &result);
        std::string path;
        FcChar8* family = nullptr;
        FcChar8* name = nullptr;
        // Fontconfig offers a substitute when the wanted font is absent, so the family name is
        // checked before the match is accepted. The strings belong to the pattern and must be
        // copied before it is destroyed.
        if (got && FcPatternGetString(got, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(family)).find("WenQuanYi") != std::string::npos &&
            FcPatternGetString(got, FC_FILE, 0, &name) == FcResultMatch)
            path = reinterpret_cast<char*>(name);
        if (got) FcPatternDestroy(got);
        FcPatternDestroy(want);
        FcFini();  // only the file name is kept; FreeType opens it directly
        if (path.empty()) {
            std::fprintf(stderr, "assetgen: the font WenQuanYi Micro Hei is not installed (fonts-wqy-microhei)\n");
            std::exit(1);
        }
        return path;
    }();
    return file;
}

namespace {

// The FreeType library and face are not released, because the cairo face goes on using them until
// the program ends.
cairo_font_face_t* gameFace() {
    static cairo_font_face_t* face = [] {
        FT_Library lib;
        FT_Face ft;
        if (FT_Init_FreeType(&lib) || FT_New_Face(lib, gameFontFile().c_str(), 0, &ft)) {
            std::fprintf(stderr, "assetgen: %s: cannot open the font\n", gameFontFile().c_str());
            std::exit(1);
        }
        return cairo_ft_font_face_create_for_ft_face(ft, 0);
    }();
    return face;
}

}  // namespace

void useGameFont(cairo_t* cr, double size) {
    cairo_set_font_face(cr, gameFace());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    // With hinting and metric rounding off, measured sizes stay fractional and scale evenly with
    // the font size.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

void outlinedText(cairo_t* cr, const std::string& utf8, double cx, double cy, const TextStyle& st) {
    cairo_save(cr);
    useGameFont(cr, st.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    cairo_new_path(cr);
    // Centres the visible ink, not the advance width: with cx = 100, a width of 40 and a bearing
    // of 2, the text starts at 78 and its ink spans 80 to 120.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, utf8.c_str());
    strokeWith(cr, st.outline, st.outlineWidth);
    fillVertical(cr, st.top, st.bottom, cy - e.height / 2, cy + e.height / 2);
    // Restoring the context does not bring back the old path, so the text's path is cleared here.
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
