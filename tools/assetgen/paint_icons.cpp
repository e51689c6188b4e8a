// The round buttons of the map screen and its slide-out menu: a candy disc with a white icon,
// and the red "off" sign laid over the music and sound buttons.
#include "tools/assetgen/candy.h"
#include "tools/assetgen/painters.h"

#include <cmath>

namespace assetgen {

namespace {

// Paints the map screen's round buttons, the claim dot and the crossed-out ring, and registers
// them under their picture names. For a button, iconDisc makes a 100 by 100 canvas, lays down the
// disc, then calls an icon function to draw over it in that canvas's coordinates, passing the
// disc's outline colour as ink. The icon functions share one cairo context with the disc, so paint
// order decides what is covered, and a leftover path would join the next shape.
const Rgb kWhite = hex(0xffffff);

using Icon = void (*)(cairo_t*, Rgb ink);

// Icons are drawn in white with the disc's outline colour as their own outline.
void inked(cairo_t* cr, Rgb ink, double width = 3) {
    // The fill must keep the path, because the outline is stroked along the same edge and covers
    // half its width of the white. Clearing the path afterwards keeps the next shape from dragging
    // this one along.
    setColour(cr, kWhite);
    cairo_fill_preserve(cr);
    strokeWith(cr, ink, width);
    cairo_new_path(cr);
}

void shopIcon(cairo_t* cr, Rgb ink) {  // a shop stall with a striped awning
    roundedRect(cr, 28, 48, 44, 30, 4);
    inked(cr, ink);
    for (int i = 0; i < 4; ++i) {
        // Four stripes 13 wide run from x = 24 to 76, so the awning overhangs the 28 to 72 stall
        // by 4 on both sides.
        cairo_move_to(cr, 24 + i * 13, 32);
        cairo_line_to(cr, 24 + (i + 1) * 13, 32);
        cairo_line_to(cr, 24 + (i + 1) * 13, 46);
        // With y pointing down, 0 to pi sweeps from the right corner through the bottom to the
        // left one, giving the stripe a scalloped lower edge.
        cairo_arc(cr, 24 + i * 13 + 6.5, 46, 6.5, 0, M_PI);
        cairo_close_path(cr);
        setColour(cr, i % 2 ? kWhite : hex(0xff5a8a));
        cairo_fill_preserve(cr);
        strokeWith(cr, ink, 2.5);
        cairo_new_path(cr);
    }
    roundedRect(cr, 43, 58, 14, 20, 3);
    setColour(cr, hex(0xffb84a));
    cairo_fill(cr);
}

void calendarIcon(cairo_t* cr, Rgb ink) {
    roundedRect(cr, 26, 28, 48, 46, 7);
    inked(cr, ink);
    // The red header repeats the page's left, top and width, so its rounded top corners fall
    // exactly on the page's.
    roundedRect(cr, 26, 28, 48, 14, 7);
    setColour(cr, hex(0xff5a5a));
    cairo_fill_preserve(cr);
    strokeWith(cr, ink, 2.5);
    cairo_new_path(cr);
    for (double x : {36.0, 64.0}) {
        roundedRect(cr, x - 3, 22, 6, 12, 3);
        inked(cr, ink, 2);
    }
    outlinedText(cr, "7", 50, 59, {24, hex(0xff7a3a), hex(0xd04a10), kWhite, 0.5});
}

void starIcon(cairo_t* cr, Rgb ink) {
    // Centre 52 and outer radius 27 put the star between y = 25 and 79, the same two values the
    // gradient runs between; move them together.
    star(cr, 50, 52, 27, 12, 5);
    fillVertical(cr, hex(0xfff6a0), hex(0xffb21a), 25, 79);
    strokeWith(cr, ink, 3);
    cairo_new_path(cr);
}

// The red dot a button wears while it has something to claim.
Surface claimBadge() {
    // The badge has its own small canvas and no disc. Radius 11 plus half of the 3 wide outline
    // reaches 12.5, inside the 14 available.
    Canvas c(28, 28);
    cairo_t* cr = c.cr();
    circle(cr, 14, 14, 11);
    setColour(cr, hex(0xff3b5c));
    cairo_fill_preserve(cr);
    strokeWith(cr, kWhite, 3);
    return c.take();
}

void moreIcon(cairo_t* cr, Rgb ink) {  // four tiles: other games
    const unsigned colours[] = {0xff7fb8, 0xffd23a, 0x7ad84a, 0x6ab8ff};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: i = 3 gives x = 51, y = 51. A
        // step of 23 for tiles of 20 leaves a gap of 3.
        roundedRect(cr, 28 + (i % 2) * 23, 28 + (i / 2) * 23, 20, 20, 5);
        setColour(cr, hex(colours[i]));
        cairo_fill_preserve(cr);
        strokeWith(cr, ink, 2.5);
        cairo_new_path(cr);
    }
}

void menuIcon(cairo_t* cr, Rgb ink) {
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, 28, 32 + i * 14, 44, 9, 4.5);
        inked(cr, ink, 2.5);
    }
}

void musicIcon(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, 42, 66);
    cairo_line_to(cr, 42, 30);
    cairo_line_to(cr, 68, 24);
    cairo_line_to(cr, 68, 60);
    // The stems and beam are an open line, so the outline comes from stroking twice: 9 dark, then
    // 5 white, leaves 2 of ink on either side. The note heads come later and cover the feet of the
    // stems.
    strokeWith(cr, ink, 9);
    strokeWith(cr, kWhite, 5);
    cairo_new_path(cr);
    ellipse(cr, 36, 67, 9, 7);
    inked(cr, ink, 2.5);
    ellipse(cr, 62, 61, 9, 7);
    inked(cr, ink, 2.5);
}

void soundIcon(cairo_t* cr, Rgb ink) {
    cairo_move_to(cr, 26, 42);
    cairo_line_to(cr, 38, 42);
    cairo_line_to(cr, 54, 28);
    cairo_line_to(cr, 54, 72);
    cairo_line_to(cr, 38, 58);
    cairo_line_to(cr, 26, 58);
    cairo_close_path(cr);
    inked(cr, ink);
    for (double r : {10.0, 19.0}) {
        // Angle 0 points right, so -0.9 to 0.9 is an arc of about 103 degrees opening away from
        // the speaker. Clearing the path at the end of the pass stops cairo from joining the
        // second arc to the first with a line.
        cairo_arc(cr, 56, 50, r, -0.9, 0.9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        strokeWith(cr, ink, 7);
        strokeWith(cr, kWhite, 3.5);
        cairo_new_path(cr);
    }
}

void backpackIcon(cairo_t* cr, Rgb ink) {
    cairo_arc(cr, 50, 34, 10, M_PI, 2 * M_PI);
    strokeWith(cr, ink, 8);
    strokeWith(cr, kWhite, 4);
    cairo_new_path(cr);
    // The body starts at y = 32, above the handle's ends at y = 34, and has to be drawn after the
    // handle to hide them.
    roundedRect(cr, 28, 32, 44, 44, 12);
    inked(cr, ink);
    roundedRect(cr, 36, 52, 28, 16, 5);
    setColour(cr, hex(0xffb84a));
    cairo_fill_preserve(cr);
    strokeWith(cr, ink, 2);
    cairo_new_path(cr);
}

void gearIcon(cairo_t* cr, Rgb ink) {
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        // Sixteen steps of 22.5 degrees alternate between tooth tips at radius 25 and gaps at
        // radius 18.
        double a = i * M_PI / teeth, r = i % 2 ? 18 : 25;
        // Each step reaches 11.25 degrees to both sides of its middle, so one step ends at the
        // angle where the next begins and the tooth flanks come out radial. Step 0 ends at 11.25
        // degrees on radius 25, and step 1 starts there on radius 18.
        double a0 = a - M_PI / teeth / 2, a1 = a + M_PI / teeth / 2;
        // The first call acts as a move only while the path is empty; a leftover point would be
        // connected to the gear.
        cairo_line_to(cr, 50 + r * std::cos(a0), 50 + r * std::sin(a0));
        cairo_line_to(cr, 50 + r * std::cos(a1), 50 + r * std::sin(a1));
    }
    cairo_close_path(cr);
    inked(cr, ink);
    circle(cr, 50, 50, 8);
    setColour(cr, hex(0x8a6ad8));
    cairo_fill_preserve(cr);
    strokeWith(cr, ink, 2.5);
    cairo_new_path(cr);
}

Surface iconDisc(Rgb colour, Rgb outline, Icon icon) {
    Canvas c(100, 100);
    candyDisc(c, 50, 49, 43, colour, outline);
    icon(c.cr(), outline);
    return c.take();
}

Surface offSign() {
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    circle(cr, 50, 49, 38);
    // The slash runs through the ring's centre (50, 49), and its ends lie 38.2 away, practically
    // on the ring of radius 38. Ring and slash form one path, so the red stroke covers the dark
    // one where they meet. The centre matches iconDisc's, which lines the sign up with a button of
    // the same size.
    cairo_move_to(cr, 23, 76);
    cairo_line_to(cr, 77, 22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeWith(cr, hex(0x7a1010), 12);
    strokeWith(cr, hex(0xff4a4a), 7);
    return c.take();
}

}  // namespace

void addIconPainters(Painters& p) {
    // The lambdas bind colours and icon into a callable without arguments; claimBadge and offSign
    // already have that form and are passed directly.
    p.add("UI_Icon_shop.png", [] { return iconDisc(hex(0xff8fb8), hex(0x7a1e48), shopIcon); });
    p.add("UI_Icon_signin.png", [] { return iconDisc(hex(0x7ad84a), hex(0x1f5a16), calendarIcon); });
    p.add("UI_Icon_badge.png", claimBadge);
    p.add("UI_Icon_star.png", [] { return iconDisc(hex(0x9b7bff), hex(0x2a1460), starIcon); });
    p.add("UI_Icon_more.png", [] { return iconDisc(hex(0x5ab0ff), hex(0x123a6a), moreIcon); });
    p.add("UI_Icon_menu.png", [] { return iconDisc(hex(0xffa53a), hex(0x7a3a08), menuIcon); });
    p.add("UI_Icon_music.png", [] { return iconDisc(hex(0x5ab0ff), hex(0x123a6a), musicIcon); });
    p.add("UI_Icon_sound.png", [] { return iconDisc(hex(0x7ad84a), hex(0x1f5a16), soundIcon); });
    p.add("UI_Icon_backpack.png", [] { return iconDisc(hex(0xffa53a), hex(0x7a3a08), backpackIcon); });
    p.add("UI_Icon_set.png", [] { return iconDisc(hex(0x9b7bff), hex(0x2a1460), gearIcon); });
    p.add("UI_Icon_off.png", offSign);
}

}  // namespace assetgen
