// Effects: stripe beams, the colour streak, the removal ring, praise words and notices,
// particle textures and the frames the effect layouts animate.
#include "tools/assetgen/painters.h"

#include <cmath>

namespace assetgen {

namespace {

// A beam flare: a bright core with a tail towards `tail` (dx, dy unit direction).
Surface beam(double dx, double dy) {
    Canvas c(104, 104);
    cairo_t* cr = c.cr();
    // The gradient is brightest at the end opposite (dx, dy) and fades out towards it: for (1, 0)
    // it is white at x = 2 and transparent at x = 102.
    cairo_pattern_t* g = cairo_pattern_create_linear(52 - dx * 50, 52 - dy * 50, 52 + dx * 50, 52 + dy * 50);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.93, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.3, 0);
    cairo_save(cr);
    cairo_translate(cr, 52, 52);
    // A unit circle becomes an ellipse reaching 50 along the beam and 20 across it. This suits
    // directions along one axis only; with both dx and dy set it would be a full circle.
    cairo_scale(cr, dx != 0 ? 50 : 20, dy != 0 ? 50 : 20);
    circle(cr, 0, 0, 1);
    // The path keeps its stretched shape after the restore. The gradient has to be set after it,
    // because its coordinates are in canvas pixels and would otherwise be scaled too.
    cairo_restore(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // Drops only the reference held here; the context keeps its own while the gradient is its
    // source.
    cairo_pattern_destroy(g);
    circle(cr, 52 - dx * 22, 52 - dy * 22, 16);
    fillRadial(cr, 52 - dx * 22, 52 - dy * 22, 16, hex(0xffffff), hex(0xffffff, 0));
    return c.take();
}

// Alpha rises from 0 at the top to 1 at y = 16 and falls back to 0, the same in every column, so
// the texture can be stretched lengthwise without showing it.
Surface streakTexture() {
    Canvas c(64, 32);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 32);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, 64, 32);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c.take();
}

Surface ring(int size, Rgb colour) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double r = size / 2.0;
    // The gradient starts at 0.55 of the radius, and inside that the first stop's zero alpha
    // carries on, which keeps the middle empty. The band peaks at 0.55 + 0.6 * 0.45 = 0.82 of the
    // radius, about 43 pixels for size 104.
    cairo_pattern_t* g = cairo_pattern_create_radial(r, r, r * 0.55, r, r, r);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.6, colour.r, colour.g, colour.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    circle(cr, r, r, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c.take();
}

// The end colour has zero alpha at the circle's edge, so no rim shows at any size.
Surface softGlow(int size) {
    Canvas c(size, size);
    double r = size / 2.0;
    circle(c.cr(), r, r, r);
    fillRadial(c.cr(), r, r, r, hex(0xffffff), hex(0xfff0b0, 0));
    return c.take();
}

Surface sparkle(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double r = size / 2.0;
    // The glow goes under the star. Every measure is a share of the radius: size 48 gives points
    // reaching 22.8 pixels and a waist of 5.3.
    glow(c, [r](cairo_t* m) { circle(m, r, r, r * 0.35); }, hex(0xfff3b0, 0.8), r * 0.5);
    star(cr, r, r, r * 0.95, r * 0.22, 4);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    return c.take();
}

Surface starParticle() {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    star(cr, 16, 17, 15, 6.5, 5);
    fillVertical(cr, hex(0xffffff), hex(0xfff0c0), 1, 32);
    return c.take();
}

Surface chipParticle() {
    Canvas c(24, 24);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 8);
    cairo_line_to(cr, 14, 2);
    cairo_line_to(cr, 22, 10);
    cairo_line_to(cr, 17, 21);
    cairo_line_to(cr, 6, 19);
    cairo_close_path(cr);
    fillVertical(cr, hex(0xffffff), hex(0xc8c0b8), 2, 21);
    return c.take();
}

// A word of praise or a notice: big outlined words on a ribbon of light.
Surface words(const char* text, int w, int h, Rgb top, Rgb bottom) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    glow(c, [w, h](cairo_t* m) { ellipse(m, w / 2.0, h / 2.0, w * 0.42, h * 0.3); }, hex(0xfff0b0, 0.7), 20);
    // The shadow is the same text moved by (2, 4), with one translucent brown for all three
    // colours so that it reads as a single flat shape. The lettering must follow, to lie on top.
    // The size passed depends on h alone, so a longer text needs a larger w from the caller.
    outlinedText(cr, text, w / 2.0 + 2, h / 2.0 + 4, {h * 0.58, {0.3, 0.1, 0.05, 0.5}, {0.3, 0.1, 0.05, 0.5}, {0.3, 0.1, 0.05, 0.5}, 12});
    outlinedText(cr, text, w / 2.0, h / 2.0, {h * 0.58, top, bottom, hex(0x5a1a08), 10});
    return c.take();
}

Surface hintFrame() {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 4; ++i) {  // four corner brackets
        // One top-left bracket is drawn about the centre and turned by a quarter each time. Save
        // and restore keep the turns from adding up.
        cairo_save(cr);
        cairo_translate(cr, 32, 32);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_new_path(cr);
        cairo_move_to(cr, -28, -12);
        cairo_line_to(cr, -28, -28);
        cairo_line_to(cr, -12, -28);
        // The wide dark stroke leaves a rim of 1.5 pixels around the yellow one. It reaches 28 +
        // 3.5 = 31.5 from the centre, just inside the canvas.
        strokeWith(cr, hex(0x8a4a08), 7);
        strokeWith(cr, hex(0xffe04a), 4);
        cairo_restore(cr);
    }
    return c.take();
}

}  // namespace

// The beam names tell where the bright end lies, while the arguments point the way it fades: the
// left one is bright at the left and passes (1, 0). ring serves three pictures, so a change to its
// profile shows in all of them.
void addEffectPainters(Painters& p) {
    p.add("colorHLeft.png", [] { return beam(1, 0); });
    p.add("colorHRight.png", [] { return beam(-1, 0); });
    p.add("colorVUp.png", [] { return beam(0, 1); });
    p.add("colorVDown.png", [] { return beam(0, -1); });
    p.add("P_game_streakContent1.png", streakTexture);
    p.add("circle.png", [] { return ring(104, hex(0xfff3c0)); });
    p.add("P_game_zhenbucuo.png",
          [] { return words("真不错", 300, 110, hex(0xfff6c4), hex(0xff8a3a)); });
    p.add("P_game_taibangle.png",
          [] { return words("太棒了", 320, 120, hex(0xfff0f6), hex(0xff4a8a)); });
    p.add("P_game_chongxinbuju.png",
          [] { return words("重新布局", 340, 100, hex(0xe8f6ff), hex(0x3a9aff)); });
    p.add("particle_star.png", starParticle);
    p.add("particle_chip.png", chipParticle);
    p.add("Texiao_glow.png", [] { return softGlow(128); });
    p.add("Texiao_sparkle.png", [] { return sparkle(48); });
    p.add("Texiao_ring.png", [] { return ring(128, hex(0xffffff)); });
    p.add("Texiao_hint.png", hintFrame);
    p.add("Texiao_wuxiao.png", [] { return ring(104, hex(0xc8a0ff)); });
}

}  // namespace assetgen
