// The board: cell backgrounds and stencils, the board background, the counter at the bottom,
// and the glowing backgrounds and arrows of special pieces.
#include "tools/assetgen/painters.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Nothing is drawn between creating the canvas and taking its surface, so the picture stays just
// as Canvas makes it.
Surface blank(int w, int h) { return Canvas(w, h).take(); }

// The fill reaches every edge of the canvas and leaves only the corners unpainted, so the shape
// lies wholly in the alpha channel and the white itself carries no detail.
Surface opaqueRoundedSquare(int size, double radius) {
    Canvas c(size, size);
    roundedRect(c.cr(), 0, 0, size, size, radius);
    cairo_set_source_rgb(c.cr(), 1, 1, 1);
    cairo_fill(c.cr());
    return c.take();
}

// The outer square starts one pixel in, because its 1.5-pixel stroke is centred on the edge and
// needs 0.75 pixels of room outside it. The fill is translucent, so whatever lies behind the cell
// tints it.
Surface cellBackground() {
    Canvas c(53, 53);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 1, 51, 51, 9);
    fillVertical(cr, hex(0xfff3df, 0.62), hex(0xf6d9b8, 0.62), 1, 52);
    strokeWith(cr, hex(0xffffff, 0.55), 1.5);
    // strokeWith leaves its path in place, so without this the thin inner line would be stroked
    // around the outer square as well.
    cairo_new_path(cr);
    roundedRect(cr, 4, 4, 45, 45, 7);
    strokeWith(cr, hex(0xd9a878, 0.25), 1);
    return c.take();
}

// The rounded square is handed to softShadow and never filled here, so the picture holds the
// shadow alone. The shape leaves 8 pixels free at the sides and 10 above and below for the blur to
// fade in.
Surface bottomShadow() {
    Canvas c(53, 53);
    softShadow(c, [](cairo_t* m) { roundedRect(m, 8, 10, 37, 33, 10); }, 0, 0, 10, 0.55);
    return c.take();
}

// The wall behind the board: a bakery at dusk, warm stripes, bunting and a shelf edge.
Surface boardBackground() {
    const int w = 480, h = 760;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, hex(0x6b3f6e), hex(0xe9946a), 0, h * 0.55);
    cairo_new_path(cr);
    // The second gradient starts at y = 418 (0.55 of 760) with the colour the first one ends on,
    // so the wall shows no seam there. Change both colours together.
    cairo_rectangle(cr, 0, h * 0.55, w, h * 0.45);
    fillVertical(cr, hex(0xe9946a), hex(0x9a5a3c), h * 0.55, h);
    cairo_new_path(cr);
    // Stripes of 20 pixels every 40 give twelve faint bands over the full height. They come before
    // the bunting, lamps and shelf, which must stay free of them.
    for (int x = 0; x < w; x += 40) {
        cairo_rectangle(cr, x, 0, 20, h);
        cairo_set_source_rgba(cr, 1, 0.93, 0.85, 0.07);
        cairo_fill(cr);
    }
    // Bunting across the top.
    const unsigned flags[] = {0xff7fb8, 0xf8c531, 0x58bd4a, 0x3f8fe6, 0xe9443f, 0x9c5ad6};
    cairo_new_path(cr);
    // The string starts and ends 10 pixels outside the picture, so its ends are cut off by the
    // edges.
    cairo_move_to(cr, -10, 18);
    cairo_curve_to(cr, 140, 58, 340, 58, 490, 18);
    strokeWith(cr, hex(0xfff0d8, 0.8), 2);
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        // t takes the middles of twelve equal spans of the 500-pixel string: flag 0 sits at x =
        // 10.8 and flag 11 at 469.2. The spacing of 41.7 leaves a gap of about 14 between flags 28
        // wide.
        double t = (i + 0.5) / 12, x = -10 + 500 * t;
        double y = 18 + 4 * 40 * t * (1 - t) * 0.95 * 1.05;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 14, y);
        cairo_line_to(cr, x + 14, y);
        cairo_line_to(cr, x, y + 28);
        cairo_close_path(cr);
        setColour(cr, hex(flags[i % 6], 0.9));
        cairo_fill(cr);
    }
    // Warm lamp glows.
    for (double x : {90.0, 390.0}) {
        // The gradient reaches zero alpha at the circle's own radius of 80, so the glow ends
        // without a visible rim.
        cairo_new_path(cr);
        circle(cr, x, 110, 80);
        fillRadial(cr, x, 110, 80, hex(0xffe3a0, 0.35), hex(0xffe3a0, 0));
        cairo_new_path(cr);
    }
    // The shelf edge at the bottom.
    cairo_rectangle(cr, 0, h - 150, w, 14);
    fillVertical(cr, hex(0xb97a4a), hex(0x7a4526), h - 150, h - 136);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h - 136, w, 136);
    fillVertical(cr, hex(0x8a5232), hex(0x5e341d), h - 136, h);
    cairo_new_path(cr);
    for (int x = 0; x < w; x += 60) {
        cairo_rectangle(cr, x, h - 136, 2, 136);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
        cairo_fill(cr);
    }
    return c.take();
}

// The counter under the board; only its lower band shows, through the item-bar hole.
Surface counter() {
    const int w = 576, h = 340;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, hex(0xc98a55), hex(0x8f5530), 0, h);
    cairo_new_path(cr);
    // The plank lines run the full width and are drawn before the tray, which then covers those at
    // y = 258, 292 and 326 except in the 16-pixel margins at its sides.
    for (int y = 20; y < h; y += 34) {
        cairo_rectangle(cr, 0, y, w, 2);
        cairo_set_source_rgba(cr, 0.3, 0.12, 0.05, 0.2);
        cairo_fill(cr);
    }
    roundedRect(cr, 16, h - 108, w - 32, 96, 26);
    fillVertical(cr, hex(0xfff1dc), hex(0xf3cfa2), h - 108, h - 12);
    strokeWith(cr, hex(0x9a5c34), 4);
    cairo_new_path(cr);
    // The highlight is inset 8 pixels from the tray and fades to nothing 30 pixels down, so only
    // its upper rim reads as an edge.
    roundedRect(cr, 24, h - 100, w - 48, 30, 15);
    fillVertical(cr, hex(0xffffff, 0.6), hex(0xffffff, 0), h - 100, h - 70);
    return c.take();
}

Surface itemBarHole() {
    Canvas c(480, 88);
    roundedRect(c.cr(), 0, 0, 480, 88, 22);
    cairo_set_source_rgb(c.cr(), 1, 1, 1);
    cairo_fill(c.cr());
    return c.take();
}

// Selects both the core colour and the pattern on top in specialBackground, where the last branch
// of each choice takes Colour without testing for it.
enum class Glow { Stripe, Cross, Colour };

// Backgrounds of special pieces: a glowing candy tile a little larger than the cell, so its halo
// shows around the monster; the second of each pair is the bright blink of the first.
Surface specialBackground(Glow kind, bool bright) {
    const int s = 72;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    Rgb core = kind == Glow::Stripe ? hex(0xffc83a) : kind == Glow::Cross ? hex(0xff7a3a) : hex(0xb06bff);
    // The core is lightened before anything is derived from it, so halo, fill and border all
    // brighten together.
    if (bright) core = lighter(core, 0.45);
    auto tile = [](cairo_t* m) { roundedRect(m, 8, 8, 56, 56, 14); };
    // The tile spans 8 to 64 of 72 pixels, which leaves 8 on each side for the halo. The wide glow
    // goes down first and the tight, lighter one over it.
    glow(c, tile, withAlpha(core, 1.0), 12);
    glow(c, tile, withAlpha(lighter(core, 0.5), bright ? 1.0 : 0.7), 5);
    tile(cr);
    fillRadial(cr, 36, 36, 40, withAlpha(lighter(core, 0.7), bright ? 0.95 : 0.8), withAlpha(core, bright ? 0.9 : 0.75));
    strokeWith(cr, withAlpha(lighter(core, 0.8), 0.9), 2.5);
    cairo_new_path(cr);
    // Half the shorter side as radius gives round ends: 3 for a 52 by 6 band. cairo_fill clears
    // the path, so each call paints only its own band.
    auto band = [&](double x, double y, double w, double h) {
        roundedRect(cr, x, y, w, h, std::min(w, h) / 2);
        setColour(cr, {1, 1, 1, bright ? 0.8 : 0.55});
        cairo_fill(cr);
    };
    if (kind == Glow::Stripe) {
        band(10, 25, 52, 6);
        band(10, 41, 52, 6);
    } else if (kind == Glow::Cross) {
        // The bars are filled separately, so their 7 by 7 crossing is painted twice and looks
        // brighter: two coats of 0.55 cover about 0.8.
        band(10, 33, 52, 7);
        band(33, 10, 7, 52);
    } else {
        const unsigned rainbow[] = {0xff5a5a, 0xffb347, 0xfff35a, 0x6bff7a, 0x5ac8ff, 0xb06bff};
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            // The radius shrinks by 2.6 per ring, the same as the line width, so the six rings
            // touch without gaps from 27 down to 14.
            cairo_arc(cr, 36, 36, 27 - i * 2.6, 0, 2 * M_PI);
            strokeWith(cr, hex(rainbow[i], bright ? 0.95 : 0.8), 2.6);
        }
        cairo_new_path(cr);
    }
    return c.take();
}

// The rotating glow of a colour piece: soft rays, clipped to the cell by its stencil.
Surface colourRays() {
    const int s = 80;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 12; ++i) {
        // Rays stand 30 degrees apart and are 0.28 radians wide, about 16 degrees, so the gaps are
        // slightly narrower than the rays.
        double a = i * M_PI / 6;
        cairo_new_path(cr);
        cairo_move_to(cr, 40, 40);
        cairo_arc(cr, 40, 40, 40, a - 0.14, a + 0.14);
        cairo_close_path(cr);
        fillRadial(cr, 40, 40, 40, hex(0xffffff, 0.85), hex(0xffe08a, 0));
    }
    cairo_new_path(cr);
    circle(cr, 40, 40, 16);
    fillRadial(cr, 40, 40, 16, hex(0xffffff, 0.7), hex(0xfff2b0, 0));
    return c.take();
}

// What a special piece draws over its face, 64 points square around the piece's centre. A stripe
// runs across the whole piece in its direction (the vertical one turns this by 90 degrees):
// two glossy bands with arrow tips past the piece's edges, clear of the eyes between them. The
// cross is a plus of bands with its middle left clear, tips on all four sides. The colour
// piece wears a rainbow ring with sparkles, so that it is unlike any plain colour while its
// own colour (the one it clears) still shows inside. The faces' shape cues stay visible.
constexpr int kOverlay = 64;

void bandWithTips(cairo_t* cr, double y, double x0, double x1, double half, Rgb edge) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x0 + half * 1.8, y - half * 1.6);
    cairo_line_to(cr, x0 + half * 1.8, y - half);
    cairo_line_to(cr, x1 - half * 1.8, y - half);
    cairo_line_to(cr, x1 - half * 1.8, y - half * 1.6);
    cairo_line_to(cr, x1, y);
    cairo_line_to(cr, x1 - half * 1.8, y + half * 1.6);
    cairo_line_to(cr, x1 - half * 1.8, y + half);
    cairo_line_to(cr, x0 + half * 1.8, y + half);
    cairo_line_to(cr, x0 + half * 1.8, y + half * 1.6);
    cairo_close_path(cr);
    setColour(cr, {1, 1, 1, 0.78});
    cairo_fill_preserve(cr);
    strokeWith(cr, edge, 1.6);
    cairo_new_path(cr);
}

Surface stripeOverlay() {
    Canvas c(kOverlay, kOverlay);
    cairo_t* cr = c.cr();
    const Rgb edge = hex(0xd98a00);
    for (double y : {19.0, 45.0}) {
        glow(c, [y](cairo_t* m) { cairo_rectangle(m, 4, y - 3, 56, 6); }, hex(0xffd24a, 0.9), 4);
        bandWithTips(cr, y, 1, 63, 3.2, edge);
    }
    return c.take();
}

Surface crossOverlay() {
    Canvas c(kOverlay, kOverlay);
    cairo_t* cr = c.cr();
    const Rgb edge = hex(0xd0470a);
    // The plus, cut open around the middle.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kOverlay, kOverlay);
    cairo_new_sub_path(cr);
    circle(cr, 32, 32, 11);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    glow(c, [](cairo_t* m) { cairo_rectangle(m, 4, 28, 56, 8); cairo_rectangle(m, 28, 4, 8, 56); }, hex(0xff8a3a, 0.9), 4);
    bandWithTips(cr, 32, 1, 63, 3.8, edge);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, M_PI / 2);
    cairo_translate(cr, -32, -32);
    bandWithTips(cr, 32, 1, 63, 3.8, edge);
    cairo_restore(cr);
    return c.take();
}

Surface rainbowOverlay() {
    Canvas c(kOverlay, kOverlay);
    cairo_t* cr = c.cr();
    const unsigned rainbow[] = {0xff4d4d, 0xffa03a, 0xffec3d, 0x4fe06a, 0x3fb6ff, 0x9a5cff};
    cairo_new_path(cr);
    circle(cr, 32, 32, 27);
    strokeWith(cr, hex(0x3a1060, 0.55), 10);
    for (int i = 0; i < 6; ++i) {
        const double a0 = -M_PI / 2 + i * M_PI / 3, a1 = a0 + M_PI / 3;
        cairo_new_path(cr);
        cairo_arc(cr, 32, 32, 27, a0, a1);
        strokeWith(cr, hex(rainbow[i]), 6);
    }
    cairo_new_path(cr);
    circle(cr, 32, 32, 30);
    strokeWith(cr, hex(0xffffff, 0.9), 1.5);
    cairo_new_path(cr);
    circle(cr, 32, 32, 24);
    strokeWith(cr, hex(0xffffff, 0.9), 1.5);
    for (double a : {-0.6, 1.2, 2.6, 4.1}) {
        cairo_new_path(cr);
        star(cr, 32 + 27 * std::cos(a), 32 + 27 * std::sin(a), 6.5, 2.2, 4);
        setColour(cr, hex(0xffffff));
        cairo_fill(cr);
    }
    return c.take();
}

// The help panel's picture of a special piece: its tile, a purple monster and its overlay, as
// the board draws them.
Surface helpIcon(Painters& p, Glow kind) {
    const int s = 72;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    Surface tile = specialBackground(kind, false);
    paintSurface(cr, tile, 0, 0);
    if (const Painter* monster = p.find("", "C_Monster_zise_Crush.png")) {
        Surface face = (*monster)();
        paintSurface(cr, face, 10, 10, 52.0 / widthOf(face));
    }
    Surface overlay = kind == Glow::Stripe ? stripeOverlay() : kind == Glow::Cross ? crossOverlay() : rainbowOverlay();
    paintSurface(cr, overlay, 4, 4);
    return c.take();
}

// The stripe arrow, pointing right; the piece turns and mirrors it for the other sides.
Surface stripeArrow() {
    Canvas c(22, 26);
    cairo_t* cr = c.cr();
    // The outline is needed twice, for the glow and for the arrow, and clears the path first so
    // that it can be replayed. Its fourth point at x = 7 notches the back.
    auto shape = [](cairo_t* m) {
        cairo_new_path(m);
        cairo_move_to(m, 4, 4);
        cairo_line_to(m, 18, 13);
        cairo_line_to(m, 4, 22);
        cairo_line_to(m, 7, 13);
        cairo_close_path(m);
    };
    glow(c, shape, hex(0xffcf40, 0.9), 6);
    shape(cr);
    fillVertical(cr, hex(0xffffff), hex(0xffe27a), 4, 22);
    strokeWith(cr, hex(0xc9711c), 1.5);
    return c.take();
}

}  // namespace

void addBoardPainters(Painters& p) {
    p.add("crush_n.png", [] { return blank(52, 52); });
    p.add("P_game_youxiqge.png", cellBackground);
    p.add("P_game_youxiqge_Alpha.png", [] { return opaqueRoundedSquare(53, 8); });
    p.add("crush_Block_s.png", [] { return opaqueRoundedSquare(52, 10); });
    p.add("P_game_yinying.png", bottomShadow);
    p.add("F_normal_beijing5.png", boardBackground);
    p.add("F_normal_beijing2_2.png", counter);
    p.add("F_normal_beijing3.png", itemBarHole);
    p.add("P_game_BGdanpai01.png", [] { return specialBackground(Glow::Stripe, false); });
    p.add("P_game_BGdanpai02.png", [] { return specialBackground(Glow::Stripe, true); });
    p.add("P_game_BGshizi01.png", [] { return specialBackground(Glow::Cross, false); });
    p.add("P_game_BGshizi02.png", [] { return specialBackground(Glow::Cross, true); });
    p.add("P_game_BGtongse01.png", [] { return specialBackground(Glow::Colour, false); });
    p.add("P_game_BGtongse02.png", [] { return specialBackground(Glow::Colour, true); });
    p.add("P_game_BGtongse03.png", colourRays);
    p.add("P_game_tiaowen.png", stripeOverlay);
    p.add("P_game_tiaowen_shizi.png", crossOverlay);
    p.add("P_game_tiaowen_caihong.png", rainbowOverlay);
    // The special pieces as the board shows them, in the interface atlas for the help panel.
    p.add("UI_Help_danpai.png", [&p] { return helpIcon(p, Glow::Stripe); });
    p.add("UI_Help_shizi.png", [&p] { return helpIcon(p, Glow::Cross); });
    p.add("UI_Help_tongse.png", [&p] { return helpIcon(p, Glow::Colour); });
    p.add("P_game_jiantou20.png", stripeArrow);
}

}  // namespace assetgen
