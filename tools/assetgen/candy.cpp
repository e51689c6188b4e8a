/*
 * Builds glossy shapes in layers, from the bottom up: blurred shadow, gradient body, outline,
 * translucent white highlight. The order matters, since a later layer paints over the earlier
 * ones.
 */
#include "tools/assetgen/candy.h"

namespace assetgen {

Surface candyPlate(int w, int h, double radius, Rgb colour, Rgb outline) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double m = 5;  // room for the shadow
    // Shadow and body share this path; its bottom edge ends at h - 7, as the shadow falls 3 pixels
    // downwards.
    auto shape = [=](cairo_t* s) { roundedRect(s, m, m, w - 2 * m, h - 2 * m - 2, radius); };
    softShadow(c, shape, 0, 3, 6, 0.4);
    shape(cr);
    fillVertical(cr, lighter(colour, 0.3), colour, m, h - m);
    strokeWith(cr, outline, 3);
    // The fill and stroke helpers keep the path, so without this the highlight would fill the body
    // again.
    cairo_new_path(cr);
    roundedRect(cr, m + 5, m + 4, w - 2 * m - 10, (h - 2 * m) * 0.42, radius * 0.8);
    fillVertical(cr, {1, 1, 1, 0.45}, {1, 1, 1, 0.05}, m + 4, m + 4 + (h - 2 * m) * 0.42);
    return c.take();
}

void candyDisc(const Canvas& c, double cx, double cy, double r, Rgb colour, Rgb outline) {
    cairo_t* cr = c.cr();
    softShadow(c, [=](cairo_t* s) { circle(s, cx, cy, r); }, 0, 3, 6, 0.4);
    circle(cr, cx, cy, r);
    fillVertical(cr, lighter(colour, 0.35), colour, cy - r, cy + r);
    strokeWith(cr, outline, 3);
    cairo_new_path(cr);
    gloss(cr, cx - r * 0.2, cy - r * 0.5, r * 0.6, r * 0.3, 0.55);
}

}  // namespace assetgen
