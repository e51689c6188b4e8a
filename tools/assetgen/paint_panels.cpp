// Panel pieces for the map's layouts: plates in the sizes the panels use (no nine-slice
// stretching, so corners stay round), buttons, counters, tags, the speech bubble, the mask.
#include "tools/assetgen/candy.h"
#include "tools/assetgen/painters.h"

#include <cmath>

namespace assetgen {

namespace {

const Rgb kCream = hex(0xfff1dc);
const Rgb kCrust = hex(0x9a5c34);
const Rgb kBrown = hex(0x6a2a10);

// A sunken cream field inside a panel: darker than the panel, with an inner shadow on top.
Surface insetPlate(int w, int h, double radius) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The 3-pixel margin holds the outline: a stroke is centred on its path, so 2.5 wide reaches
    // 1.25 beyond it and stays on the canvas.
    roundedRect(cr, 3, 3, w - 6, h - 6, radius);
    fillVertical(cr, hex(0xf3d9b4), hex(0xfbe8cc), 3, h - 3);
    strokeWith(cr, hex(0xd0a070), 2.5);
    // The plate's path is still current after the fill and the stroke. Without this reset the
    // shadow colour would tint the whole plate, not just the band from y 5 to 15.
    cairo_new_path(cr);
    roundedRect(cr, 5, 5, w - 10, 10, radius * 0.6);
    setColour(cr, {0.55, 0.3, 0.1, 0.12});
    cairo_fill(cr);
    return c.take();
}

// A flat translucent plate for counters on top of the map.
Surface counterField(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // A radius of half the inner height makes the ends full semicircles; for UI_Field that is (42
    // - 4) / 2 = 19.
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    fillVertical(cr, hex(0x5a2a14, 0.72), hex(0x3a1608, 0.78), 2, h - 2);
    strokeWith(cr, hex(0xffffff, 0.55), 2);
    return c.take();
}

// The mark is drawn after the disc so that it lies on top. It gets one number for both axes, which
// works because the canvas is square. A plain function pointer is taken, so a mark cannot carry
// captured state.
Surface roundButton(Rgb colour, Rgb outline, void (*mark)(cairo_t*, double)) {
    Canvas c(64, 64);
    candyDisc(c, 32, 31, 27, colour, outline);
    mark(c.cr(), 32);
    return c.take();
}

void plusMark(cairo_t* cr, double mid) {
    cairo_new_path(cr);
    cairo_move_to(cr, mid - 13, mid);
    cairo_line_to(cr, mid + 13, mid);
    cairo_move_to(cr, mid, mid - 13);
    cairo_line_to(cr, mid, mid + 13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both strokes run over the same path: 10 dark, then 6 white, which leaves a dark rim of 2
    // pixels on each side. Swapping them would bury the white.
    strokeWith(cr, hex(0x1f5a16), 10);
    strokeWith(cr, hex(0xffffff), 6);
}

void questionMark(cairo_t* cr, double mid) {
    outlinedText(cr, "?", mid, mid + 1, {38, hex(0xffffff), hex(0xe8f2ff), hex(0x123a6a), 4});
}

// The arms run from 4 to 24 and the round caps of the 8-pixel stroke add 4 at each end, so the
// plus fills the 28-pixel canvas exactly. A wider stroke or longer arm would be cut off.
Surface smallPlus() {
    Canvas c(28, 28);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 4, 14);
    cairo_line_to(cr, 24, 14);
    cairo_move_to(cr, 14, 4);
    cairo_line_to(cr, 14, 24);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeWith(cr, hex(0x9a4a10), 8);
    strokeWith(cr, hex(0xffc23a), 4.5);
    return c.take();
}

// The backpack's bubble, its tail on the left (the game mirrors it for the right column).
Surface bubble() {
    Canvas c(200, 140);
    cairo_t* cr = c.cr();
    // One outline serves both the shadow and the body, so the two cannot drift apart. The tail's
    // base is at x 20, 2 pixels inside the box's left edge at 18, and its tip is at x 1.
    auto shape = [](cairo_t* m) {
        cairo_new_path(m);
        roundedRect(m, 18, 6, 176, 126, 18);
        cairo_move_to(m, 20, 50);
        cairo_line_to(m, 1, 70);
        cairo_line_to(m, 20, 90);
        cairo_close_path(m);
    };
    // The shadow has to come first, since everything drawn later covers what is already on the
    // canvas.
    softShadow(c, shape, 0, 3, 6, 0.35);
    shape(cr);
    fillVertical(cr, hex(0xffffff), hex(0xfff0dc), 6, 132);
    strokeWith(cr, kCrust, 3);
    cairo_new_path(cr);
    roundedRect(cr, 22, 9, 168, 10, 5);  // cover the seam between the tail and the box
    setColour(cr, {1, 1, 1, 0.5});
    cairo_fill(cr);
    return c.take();
}

Surface closedLock() {
    Canvas c(80, 80);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) { roundedRect(m, 18, 34, 44, 36, 8); }, 0, 3, 5, 0.4);
    cairo_new_path(cr);
    // With y pointing down, the half turn from pi to 2 pi passes over the top: from (26, 34)
    // through (40, 20) to (54, 34). The legs then run on to y 40, below the body's top edge at 34,
    // so the body drawn afterwards hides their ends.
    cairo_arc(cr, 40, 34, 14, M_PI, 2 * M_PI);
    cairo_line_to(cr, 54, 40);
    cairo_move_to(cr, 26, 40);
    cairo_line_to(cr, 26, 34);
    strokeWith(cr, hex(0x5a5f6e), 9);
    strokeWith(cr, hex(0xb8bdc8), 5);
    cairo_new_path(cr);
    roundedRect(cr, 18, 34, 44, 36, 8);
    fillVertical(cr, hex(0xffe27a), hex(0xd9961f), 34, 70);
    strokeWith(cr, hex(0x7a4a0e), 3);
    cairo_new_path(cr);
    circle(cr, 40, 48, 5);
    cairo_move_to(cr, 37, 50);
    cairo_line_to(cr, 43, 50);
    cairo_line_to(cr, 42, 61);
    cairo_line_to(cr, 38, 61);
    cairo_close_path(cr);
    setColour(cr, hex(0x5a3008));
    cairo_fill(cr);
    return c.take();
}

// The slide-out menu's strip: a soft pink candy stick behind the menu buttons.
Surface menuStrip() {
    // The finished plate is faded as one picture. Giving its colours an alpha of 0.92 instead
    // would let the layers inside the plate show through each other.
    Surface plate = candyPlate(84, 330, 36, hex(0xffc2d8), hex(0x7a1e48));
    Canvas c(84, 330);
    cairo_set_source_surface(c.cr(), plate.get(), 0, 0);
    cairo_paint_with_alpha(c.cr(), 0.92);
    return c.take();
}

Surface groundShadow() {
    Canvas c(80, 30);
    glow(c, [](cairo_t* m) { ellipse(m, 40, 15, 28, 8); }, {0, 0, 0, 0.45}, 5);
    return c.take();
}

// The colour's fourth component is its alpha, so the same function gives the translucent mask and
// the fully transparent UI_Empty. A uniform picture looks the same at any scale, hence the tiny
// sizes.
Surface filled(int w, int h, Rgb colour) {
    Canvas c(w, h);
    cairo_rectangle(c.cr(), 0, 0, w, h);
    setColour(c.cr(), colour);
    cairo_fill(c.cr());
    return c.take();
}

}  // namespace

// Only registers the painters; a picture is drawn when its painter is called. Painters::add
// replaces an existing key silently, so a name used here must not be reused by another family.
void addPanelPainters(Painters& p) {
    p.add("UI_Panel_mid.png", [] { return candyPlate(400, 400, 38, kCream, kCrust); });
    p.add("UI_Panel_tall.png", [] { return candyPlate(440, 680, 40, kCream, kCrust); });
    p.add("UI_Plate_wide.png", [] { return insetPlate(380, 120, 20); });
    p.add("UI_Plate_tall.png", [] { return insetPlate(396, 450, 24); });
    p.add("UI_Plate_block.png", [] { return candyPlate(410, 210, 28, hex(0xffe3ee), hex(0xc0507e)); });
    p.add("UI_Row.png", [] { return candyPlate(360, 100, 24, hex(0xfffaf0), hex(0xc09060)); });
    p.add("UI_Card.png", [] { return candyPlate(170, 190, 26, hex(0xfffaf0), hex(0xe0609a)); });
    p.add("UI_Btn_start.png", [] { return candyPlate(260, 100, 40, hex(0x7ad84a), hex(0x1f5a16)); });
    p.add("UI_Btn_wide.png", [] { return candyPlate(300, 88, 34, hex(0xffa53a), hex(0x7a3a08)); });
    p.add("UI_Btn_slot.png", [] { return candyPlate(208, 100, 34, hex(0xffc23a), hex(0x7a4a08)); });
    p.add("UI_Btn_small.png", [] { return candyPlate(120, 56, 24, hex(0x7ad84a), hex(0x1f5a16)); });
    p.add("UI_Btn_plus.png", [] { return roundButton(hex(0x7ad84a), hex(0x1f5a16), plusMark); });
    p.add("UI_Btn_info.png", [] { return roundButton(hex(0x5ab0ff), hex(0x123a6a), questionMark); });
    p.add("UI_Plus_small.png", smallPlus);
    p.add("UI_Field.png", [] { return counterField(130, 42); });
    p.add("UI_Tag.png", [] { return candyPlate(110, 40, 17, hex(0xff8fb8), hex(0x7a1e48)); });
    p.add("UI_Bubble.png", bubble);
    p.add("UI_Lock.png", closedLock);
    p.add("UI_Menu_bg.png", menuStrip);
    p.add("UI_Shadow.png", groundShadow);
    p.add("UI_Mask.png", [] { return filled(16, 16, {0.08, 0.03, 0.06, 0.62}); });
    p.add("UI_Empty.png", [] { return filled(4, 4, {0, 0, 0, 0}); });
}

}  // namespace assetgen
