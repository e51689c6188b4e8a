// Interface pictures: close and confirm marks, round buttons, day slots and markers, the
// tutorial hand and highlight, generic panels and buttons for the layouts, editor pictures.
#include "tools/assetgen/candy.h"
#include "tools/assetgen/painters.h"

#include <cmath>
#include <utility>

namespace assetgen {

namespace {

// Paints the interface pictures: marks, round buttons, sign-in plates, tutorial shapes, stars,
// bars, panels and editor pieces. A typical function makes a canvas, draws from back to front
// (shadow or glow, body, outline, details) and hands the finished surface over with take(); simple
// plates come straight from candyPlate. Where a shadow or glow is wanted, a lambda describes the
// shape for the mask, and it either leaves a path or strokes it itself. addUiPainters ties the
// functions to picture names and fixes their flags and colours.
const Rgb kBrown = hex(0x6a2a10);

Surface closeMark() {
    Canvas c(64, 64);
    candyDisc(c, 32, 31, 26, hex(0xff6a6a), hex(0x7a1010));
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 21);
    cairo_line_to(cr, 42, 41);
    // Both bars belong to one path, so the white stroke covers the dark one at the crossing too.
    // Widths 9 and 5 leave an outline of 2 on either side.
    cairo_move_to(cr, 42, 21);
    cairo_line_to(cr, 22, 41);
    strokeWith(cr, hex(0x7a1010), 9);
    strokeWith(cr, hex(0xffffff), 5);
    return c.take();
}

Surface checkMark() {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    auto shape = [](cairo_t* m) {
        cairo_new_path(m);
        cairo_move_to(m, 12, 32);
        cairo_line_to(m, 27, 47);
        cairo_line_to(m, 54, 16);
        cairo_set_line_width(m, 12);
        cairo_set_line_cap(m, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(m);  // the mask takes strokes as well as fills
    };
    softShadow(c, shape, 0, 2, 5, 0.4);
    // The tick is traced again because the lambda ends in cairo_stroke, which uses up its path;
    // calling it here would paint a line instead of leaving one for the two strokes below.
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 32);
    cairo_line_to(cr, 27, 47);
    cairo_line_to(cr, 54, 16);
    strokeWith(cr, hex(0x1f5a16), 14);
    strokeWith(cr, hex(0x7ad84a), 9);
    return c.take();
}

// Draws around (cx, cy) with every measure multiplied by s, line widths included, so the lock
// keeps its proportions at any size.
void padlockOpen(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    // The shackle is centred 9 units right of the body's middle. It spans -1 to 19 while the body
    // spans -15 to 15, so its right leg hangs free and the lock reads as open. The body is painted
    // afterwards and covers the left foot.
    cairo_arc(cr, cx + 9 * s, cy - 10 * s, 10 * s, M_PI, 2 * M_PI);
    strokeWith(cr, hex(0x8a8f9e), 5 * s);
    cairo_new_path(cr);
    roundedRect(cr, cx - 15 * s, cy - 10 * s, 30 * s, 24 * s, 6 * s);
    fillVertical(cr, hex(0xffe27a), hex(0xd9961f), cy - 10 * s, cy + 14 * s);
    strokeWith(cr, hex(0x7a4a0e), 3 * s);
    cairo_new_path(cr);
    circle(cr, cx, cy + 1 * s, 3.5 * s);
    setColour(cr, hex(0x5a3008));
    cairo_fill(cr);
}

Surface unlocked() {
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    // The glow has to come first, or it would lie over the lock.
    glow(c, [](cairo_t* m) { circle(m, 50, 52, 34); }, hex(0xfff0a0, 0.9), 16);
    padlockOpen(cr, 48, 56, 1.7);
    // Naming std::pair in the first entry gives the list its element type; the plain braces after
    // it cannot be deduced on their own.
    for (auto [x, y] : {std::pair{16.0, 20.0}, {84.0, 24.0}, {82.0, 82.0}}) {
        star(cr, x, y, 8, 3, 4);
        setColour(cr, hex(0xffffff));
        cairo_fill(cr);
    }
    return c.take();
}

// Round buttons that double as tutorial highlight holes.
Surface minusButton() {
    Canvas c(84, 84);
    candyDisc(c, 42, 41, 36, hex(0x6ab8ff), hex(0x123a6a));
    cairo_t* cr = c.cr();
    roundedRect(cr, 22, 36, 40, 11, 5);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    return c.take();
}

Surface taskButton() {
    Canvas c(90, 90);
    candyDisc(c, 45, 44, 39, hex(0xffb24a), hex(0x6a3008));
    cairo_t* cr = c.cr();
    roundedRect(cr, 28, 22, 34, 44, 5);
    fillVertical(cr, hex(0xfffbf0), hex(0xf0dcc0), 22, 66);
    strokeWith(cr, kBrown, 2.5);
    cairo_new_path(cr);
    // The three rules, at y = 33, 43 and 53, are collected as separate pieces of one path and
    // stroked together after the loop.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 34, 33 + i * 10);
        cairo_line_to(cr, 56, 33 + i * 10);
    }
    strokeWith(cr, hex(0xc08a5a), 2.5);
    return c.take();
}

Surface clockButton() {
    Canvas c(100, 100);
    candyDisc(c, 50, 49, 43, hex(0x9b7bff), hex(0x2a1460));
    cairo_t* cr = c.cr();
    circle(cr, 50, 50, 26);
    fillVertical(cr, hex(0xffffff), hex(0xe8e0ff), 24, 76);
    strokeWith(cr, hex(0x2a1460), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 50);
    cairo_line_to(cr, 50, 32);
    // Moving back to the centre starts the second hand there; without it the line would run on
    // from the tip of the first.
    cairo_move_to(cr, 50, 50);
    cairo_line_to(cr, 63, 56);
    strokeWith(cr, hex(0x2a1460), 3.5);
    return c.take();
}

// Sign-in day markers: today in green, the other days in cream.
Surface dayMarker(bool today) {
    // Only the colours depend on the flag, so both markers have the same size and can replace each
    // other without shifting the layout.
    return candyPlate(100, 120, 18, today ? hex(0x7ad84a) : hex(0xf6e6cc), today ? hex(0x1f5a16) : hex(0xa07a50));
}

// Sign-in slots: claimed with a check, unclaimed plain.
Surface daySlot(bool claimed) {
    Surface plate = candyPlate(100, 100, 18, claimed ? hex(0xffe08a) : hex(0xfff6e8), hex(0xa0602a));
    if (claimed) {
        // The plate is already a finished surface, so the claimed slot is assembled on a new
        // canvas: plate first, check on top.
        Canvas c(100, 100);
        paintSurface(c.cr(), plate, 0, 0);
        // At 0.7 the 64 wide check shrinks to 44.8, so from (50, 52) it ends near (95, 97), in the
        // plate's lower right corner.
        paintSurface(c.cr(), checkMark(), 50, 52, 0.7);
        return c.take();
    }
    return plate;
}

Surface hand() {
    Canvas c(80, 90);
    cairo_t* cr = c.cr();
    auto shape = [](cairo_t* m) {
        roundedRect(m, 30, 6, 16, 46, 8);        // pointing finger
        roundedRect(m, 18, 34, 48, 44, 16);      // palm and folded fingers
        roundedRect(m, 8, 42, 18, 26, 9);        // thumb
    };
    softShadow(c, shape, 2, 3, 6, 0.45);
    shape(cr);
    // The gradient runs from the fingertip at y = 6 to the bottom of the palm at y = 78.
    fillVertical(cr, hex(0xffffff), hex(0xffe2cc), 6, 78);
    strokeWith(cr, kBrown, 3);
    cairo_new_path(cr);
    for (double x : {38.0, 50.0}) {
        cairo_move_to(cr, x, 40);
        cairo_line_to(cr, x, 52);
    }
    strokeWith(cr, hex(0xd8a080), 2);
    cairo_new_path(cr);
    // The cuff starts at y = 76, two units above the palm's lower edge, and is drawn last to cover
    // that edge.
    roundedRect(cr, 18, 76, 48, 12, 4);
    fillVertical(cr, hex(0x6ab8ff), hex(0x2a70c0), 76, 88);
    strokeWith(cr, hex(0x123a6a), 2);
    return c.take();
}

// The tutorial highlight around the target counters.
Surface targetHighlight() {
    Canvas c(320, 100);
    roundedRect(c.cr(), 0, 0, 320, 100, 30);
    cairo_set_source_rgb(c.cr(), 1, 1, 1);
    cairo_fill(c.cr());
    return c.take();
}

// The tutorial's hole over a timed stage's clock: the clock's size, edges drawn smooth.
Surface clockHighlight() {
    Canvas c(132, 52);
    // The inset of 1 leaves room for the softened edge pixels, and radius 25, half the height of
    // 50, makes the ends full half circles.
    roundedRect(c.cr(), 1, 1, 130, 50, 25);
    cairo_set_source_rgb(c.cr(), 1, 1, 1);
    cairo_fill(c.cr());
    return c.take();
}

Surface starIcon(bool on) {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    // This lambda only builds the path, so the same one serves the shadow mask and the visible
    // star. Both states share it, which keeps the lit and unlit stars the same size.
    auto shape = [](cairo_t* m) { star(m, 32, 34, 29, 13, 5); };
    softShadow(c, shape, 0, 2, 5, 0.4);
    shape(cr);
    if (on) fillVertical(cr, hex(0xfff6a0), hex(0xffa51a), 5, 63);
    else fillVertical(cr, hex(0xd8ccc0), hex(0x9a8a7a), 5, 63);
    strokeWith(cr, on ? hex(0x8a4a08) : hex(0x5a4a3a), 3);
    cairo_new_path(cr);
    gloss(cr, 28, 24, 8, 5, 0.6);
    return c.take();
}

// The trough is 10 wider and 10 taller than the 300 by 26 fill, which leaves a rim of 5 all round
// when the fill is centred; resize the two together.
Surface barBackground() { return candyPlate(310, 36, 14, hex(0x7a4a30), hex(0x3a1a0a)); }
Surface barFill() {
    Canvas c(300, 26);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 1, 298, 24, 12);
    fillVertical(cr, hex(0xfff07a), hex(0xff9a1a), 1, 25);
    cairo_new_path(cr);
    roundedRect(cr, 6, 3, 288, 8, 4);
    setColour(cr, {1, 1, 1, 0.5});
    cairo_fill(cr);
    return c.take();
}

Surface headerBackground() {
    Canvas c(480, 90);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 480, 80);
    fillVertical(cr, hex(0xffc2d8), hex(0xff8fb8), 0, 80);
    cairo_new_path(cr);
    for (int i = 0; i < 24; ++i) {  // scalloped lower edge
        // Twenty-four circles 20 across fill the width of 480 exactly. Centred on y = 80, their
        // lower halves reach the canvas edge at 90, while the upper halves vanish into the band
        // because its gradient ends in the same pink.
        circle(cr, 10 + i * 20, 80, 10);
        setColour(cr, hex(0xff8fb8));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 0, 480, 6);
    setColour(cr, {1, 1, 1, 0.5});
    cairo_fill(cr);
    return c.take();
}

// Editor pictures: a plain button, a white tile to colour, the selection frame.
Surface plainButton() { return candyPlate(72, 40, 12, hex(0xffc36a), kBrown); }

Surface whiteTile() {
    Canvas c(52, 52);
    // The inset of 1 keeps the outline on the canvas, since half of its 1.5 width falls outside
    // the shape.
    roundedRect(c.cr(), 1, 1, 50, 50, 8);
    fillVertical(c.cr(), hex(0xffffff), hex(0xe8e8e8), 1, 51);
    strokeWith(c.cr(), hex(0xb0b0b0), 1.5);
    return c.take();
}

Surface selectionFrame() {
    Canvas c(60, 60);
    cairo_t* cr = c.cr();
    // The mask strokes the frame rather than filling it, so the glow follows the border instead of
    // a solid square. That stroke uses up its path, hence the second rectangle for the visible
    // line.
    glow(c, [](cairo_t* m) {
        roundedRect(m, 4, 4, 52, 52, 12);
        cairo_set_line_width(m, 5);
        cairo_stroke(m);  // the mask takes strokes as well as fills
    }, hex(0xffe04a), 6);
    cairo_new_path(cr);
    roundedRect(cr, 4, 4, 52, 52, 12);
    strokeWith(cr, hex(0xfff6b0), 4);
    return c.take();
}

}  // namespace

void addUiPainters(Painters& p) {
    // The names are the keys the pictures are registered under, and similar ones may differ in
    // content: I_normal_jiesuo.png is the open padlock, B_normal_jiesuo.png the clock button.
    p.add("I_normal_cha.png", closeMark);
    p.add("I_normal_gou.png", checkMark);
    p.add("I_normal_jiesuo.png", unlocked);
    p.add("B_normal_jianhao.png", minusButton);
    p.add("B_normal_renwu.png", taskButton);
    p.add("B_normal_jiesuo.png", clockButton);
    p.add("B_normal_lvse2.png", [] { return dayMarker(true); });
    p.add("B_normal_lvse2_3.png", [] { return dayMarker(false); });
    p.add("F_normal_fangxing2.png", [] { return daySlot(true); });
    p.add("F_normal_fangxing3.png", [] { return daySlot(false); });
    p.add("P_jiaoxue_shou.png", hand);
    p.add("P_jiaoxue_Mask.png", targetHighlight);
    p.add("P_jiaoxue_Clock.png", clockHighlight);
    p.add("UI_Panel_big.png", [] { return candyPlate(440, 560, 40, hex(0xfff1dc), hex(0x9a5c34)); });
    p.add("UI_Panel_small.png", [] { return candyPlate(380, 280, 34, hex(0xfff1dc), hex(0x9a5c34)); });
    p.add("UI_Panel_title.png", [] { return candyPlate(300, 72, 30, hex(0xff8fb8), hex(0x7a1e48)); });
    // The three wide buttons differ in colour only; keep their size and corner value equal so that
    // they stay interchangeable.
    p.add("UI_Btn_green.png", [] { return candyPlate(190, 76, 30, hex(0x7ad84a), hex(0x1f5a16)); });
    p.add("UI_Btn_orange.png", [] { return candyPlate(190, 76, 30, hex(0xffa53a), hex(0x7a3a08)); });
    p.add("UI_Btn_blue.png", [] { return candyPlate(190, 76, 30, hex(0x5ab0ff), hex(0x123a6a)); });
    p.add("UI_Btn_round.png", [] {
        Canvas c(84, 84);
        candyDisc(c, 42, 41, 36, hex(0xffa53a), hex(0x7a3a08));
        return c.take();
    });
    p.add("UI_Star_on.png", [] { return starIcon(true); });
    p.add("UI_Star_off.png", [] { return starIcon(false); });
    p.add("UI_Bar_bg.png", barBackground);
    p.add("UI_Bar_fill.png", barFill);
    p.add("UI_Slot.png", [] { return candyPlate(110, 110, 20, hex(0xfff9ee), hex(0xc09060)); });
    p.add("UI_Header_bg.png", headerBackground);
    p.add("temp.png", plainButton);
    p.add("webSprite.png", whiteTile);
    p.add("selectMonster.png", selectionFrame);
}

}  // namespace assetgen
