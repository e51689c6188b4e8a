// The eight doughnut monsters. Each differs in colour and in a shape cue, so players who cannot
// tell the colours apart still can: purple sprinkles, red drips, yellow dots and happy eyes,
// blue drizzle and wide eyes, a green leaf and sleepy eyes, pink hearts and lashes, panda ears,
// chocolate with nuts and cat ears.
#include "tools/assetgen/monster_art.h"
#include "tools/assetgen/painters.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace assetgen {

// Draws the doughnut monsters in a square of 104 units and registers the pictures made from them.
// One index ties the tables together: it picks the name, the glaze colour and, cast to Cue, the
// shape cue. drawMonster paints from back to front: shadow, extras behind the ring, dough, glaze,
// toppings, hole, shine and at last the face. monsterPicture gives it a canvas of the wanted size,
// and onPlate sets such a picture on a plate. addMonsterPainters registers the results under names
// built from this array.
const char* const kMonsterNames[kMonsterCount] = {"zise",  "hongse",    "huangse", "lanse",
                                                  "lvse",  "taohongse", "heibai",  "zongse"};

namespace {

// Same order as kMonsterNames and Cue; moving an entry in one of the three means moving it in the
// others. Index 6, the near-white glaze, is also singled out by number in drawMonster.
const unsigned kGlaze[kMonsterCount] = {0x9c5ad6, 0xe9443f, 0xf8c531, 0x3f8fe6,
                                        0x58bd4a, 0xff7fb8, 0xf6f3ee, 0x83502f};

// drawMonster casts the monster's index straight to this type, so the values must stay 0 to 7 in
// the order of the tables above.
enum Cue { Sprinkles, Drips, Dots, Drizzle, Leaf, Hearts, Panda, Nuts };

const Rgb kDough = hex(0xf0bf7c), kDoughDark = hex(0xc47f3e), kInk = hex(0x3b1d12);

// The glaze: the top of the ring with a wavy lower edge.
void glazePath(cairo_t* cr, bool drips) {
    const double cx = 52, cy = 54;
    cairo_new_path(cr);
    // Runs clockwise over the top, from the left side to the right, both ends near y = 60. The
    // wavy edge therefore has to go from right to left to close the outline without crossing it.
    cairo_arc(cr, cx, cy - 3, 40, M_PI * 0.93, M_PI * 2.07);
    const int waves = 7;
    for (int i = 0; i <= 48; ++i) {
        double t = 1 - i / 48.0;  // right to left
        double x = cx - 39 + 78 * t;
        // Seven half waves: the sine is zero at t = 0 and t = 1, so both ends of the edge sit at y
        // = 68 and the outline looks even at the sides.
        double y = cy + 14 + 3.2 * std::sin(t * waves * M_PI);
        if (drips) {
            for (double d : {0.18, 0.52, 0.83}) {
                // Each drip is half an ellipse, 0.05 of the edge (3.9 units) to either side of its
                // centre and 14 deep. With 48 steps, four or five points fall on each drip. The
                // test below keeps the square root's argument positive.
                double k = (t - d) / 0.05;
                if (std::fabs(k) < 1) y += 14 * std::sqrt(1 - k * k);
            }
        }
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The dough reaches from y = 15 to y = 97. The extras in behind() rely on this: their lower parts
// lie under the ring.
void bodyPath(cairo_t* cr) { ellipse(cr, 52, 56, 45, 41); }

// The highlight sits up and to the left. Its offset and radius are fractions of r that add up to
// about 0.91 r, so it stays inside the dark disc at each size used.
void eye(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    setColour(cr, kInk);
    cairo_fill(cr);
    circle(cr, x - r * 0.35, y - r * 0.4, r * 0.38);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// The curve sinks to only three quarters of depth, since both control points lie at cy + depth: a
// depth of 6 from y = 70 bottoms out at 74.5.
void smile(cairo_t* cr, double cx, double cy, double w, double depth) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w, cy);
    cairo_curve_to(cr, cx - w * 0.5, cy + depth, cx + w * 0.5, cy + depth, cx + w, cy);
    strokeWith(cr, kInk, 3);
    cairo_new_path(cr);
}

// The factor 1.3 makes up for the curve reaching three quarters of its control points, so the
// mouth ends up about h deep.
void openMouth(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w, cy);
    cairo_curve_to(cr, cx - w, cy + h * 1.3, cx + w, cy + h * 1.3, cx + w, cy);
    cairo_close_path(cr);
    setColour(cr, kInk);
    cairo_fill_preserve(cr);
    // The tongue is centred near the bottom of the mouth and would hang out below it; the clip
    // keeps only the part inside.
    cairo_clip(cr);
    ellipse(cr, cx, cy + h, w * 0.7, h * 0.5);
    setColour(cr, hex(0xff6f7d));
    cairo_fill(cr);
    // Drops the whole clip, including one set by a caller, so this must not be called while an
    // outer clip is still needed. drawMonster has lifted its glaze clip before it draws the face.
    cairo_reset_clip(cr);
}

void cheeks(cairo_t* cr, double alpha) {
    for (double x : {27.0, 77.0}) {
        ellipse(cr, x, 66, 6, 3.5);
        setColour(cr, hex(0xff6f8f, alpha));
        cairo_fill(cr);
    }
}

void sprinkles(cairo_t* cr) {
    const unsigned colours[] = {0xffffff, 0xffe14d, 0x5fe0ff, 0xff6f9a, 0x7dff7a};
    const double spots[][3] = {{28, 34, 0.5}, {40, 24, -0.6}, {64, 24, 0.9}, {77, 36, -0.3}, {22, 50, 1.2},
                               {83, 52, 0.2}, {52, 20, 0.1},  {34, 44, 2.0}, {70, 44, -1.1}};
    int i = 0;
    for (const auto& s : spots) {
        // Saved and restored for each sprinkle, or the shifts and turns would add up from one to
        // the next.
        cairo_save(cr);
        cairo_translate(cr, s[0], s[1]);
        cairo_rotate(cr, s[2]);
        // Centred on the origin so that the rotation turns the sprinkle on its own spot; a radius
        // of half the height gives it round ends.
        roundedRect(cr, -4.5, -1.6, 9, 3.2, 1.6);
        setColour(cr, hex(colours[i++ % 5]));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void dots(cairo_t* cr, Rgb c) {
    const double spots[][2] = {{27, 38}, {41, 25}, {63, 25}, {78, 38}, {20, 52}, {85, 52}, {52, 19}};
    for (const auto& s : spots) {
        circle(cr, s[0], s[1], 3.2);
        setColour(cr, c);
        cairo_fill(cr);
    }
}

void drizzle(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 42);
    // A zigzag between y = 44 and y = 24. The first and last peaks stop at 30 because the glaze is
    // lower there: its top is at y = 11 in the middle but about 20 at x = 26.5 and 77.5.
    for (int i = 1; i <= 8; ++i) cairo_line_to(cr, 18 + i * 8.5, i % 2 ? 24 + (i == 1 || i == 7 ? 6 : 0) : 44);
    strokeWith(cr, {1, 1, 1, 0.9}, 3);
    cairo_new_path(cr);
}

void hearts(cairo_t* cr) {
    const double spots[][2] = {{28, 36}, {44, 23}, {66, 25}, {79, 40}, {21, 52}, {84, 54}};
    for (const auto& s : spots) {
        heart(cr, s[0], s[1], 8);
        setColour(cr, hex(0xfff0f6));
        cairo_fill(cr);
    }
}

void nuts(cairo_t* cr) {
    const double spots[][3] = {{27, 36, 0.3}, {42, 24, 1.1}, {63, 24, -0.4}, {78, 38, 0.8}, {21, 51, -1}, {84, 52, 2}};
    for (const auto& s : spots) {
        cairo_save(cr);
        cairo_translate(cr, s[0], s[1]);
        cairo_rotate(cr, s[2]);
        // One uneven five-cornered chip around the origin; the angle in each spot turns it so that
        // the pieces do not look alike.
        cairo_new_path(cr);
        cairo_move_to(cr, -4, -2);
        cairo_line_to(cr, 1, -3.5);
        cairo_line_to(cr, 4.5, 0.5);
        cairo_line_to(cr, 0, 3.5);
        cairo_line_to(cr, -4, 2);
        cairo_close_path(cr);
        setColour(cr, hex(0xf3d9a6));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Silhouette extras behind the ring: leaf, panda ears, cat ears.
void behind(cairo_t* cr, Cue cue, Rgb glaze) {
    if (cue == Leaf) {
        cairo_new_path(cr);
        // The stem starts at y = 18, three units below the top of the dough, so the ring painted
        // later hides the joint.
        cairo_move_to(cr, 52, 18);
        cairo_curve_to(cr, 52, 4, 66, -2, 80, 2);
        cairo_curve_to(cr, 76, 14, 66, 20, 52, 18);
        cairo_close_path(cr);
        fillVertical(cr, hex(0x9be36b), hex(0x3f9a32), 0, 20);
        strokeWith(cr, hex(0x25601c), 2.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 54, 17);
        cairo_curve_to(cr, 60, 10, 68, 6, 76, 4);
        strokeWith(cr, hex(0x2d7a22), 1.5);
        cairo_new_path(cr);
    } else if (cue == Panda) {
        // The ears reach down to y = 32, and the ring, whose edge is near y = 24 here, covers
        // their lower part. Their colour is fixed because the pale glaze would not give dark ears.
        for (double x : {24.0, 80.0}) {
            circle(cr, x, 20, 12);
            setColour(cr, hex(0x2a2a30));
            cairo_fill_preserve(cr);
            strokeWith(cr, hex(0x111114), 2.5);
            cairo_new_path(cr);
        }
    } else if (cue == Nuts) {
        // side mirrors the ear about x = 52: -1 gives the corners (36, 18), (16, 2) and (12, 28),
        // and 1 gives (68, 18), (88, 2) and (92, 28).
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 52 + side * 16, 18);
            cairo_line_to(cr, 52 + side * 36, 2);
            cairo_line_to(cr, 52 + side * 40, 28);
            cairo_close_path(cr);
            setColour(cr, darker(glaze, 0.1));
            cairo_fill_preserve(cr);
            strokeWith(cr, darker(glaze, 0.55), 2.5);
            cairo_new_path(cr);
            cairo_move_to(cr, 52 + side * 22, 17);
            cairo_line_to(cr, 52 + side * 34, 9);
            cairo_line_to(cr, 52 + side * 36, 24);
            cairo_close_path(cr);
            setColour(cr, hex(0xf5a0a8));
            cairo_fill(cr);
        }
    }
}

void face(cairo_t* cr, Cue cue) {
    // The eyes lie 15 units either side of the middle at x = 52, so the tests x < 52 below tell
    // left from right.
    const double ey = 57, lx = 37, rx = 67;
    switch (cue) {
        case Sprinkles:
            eye(cr, lx, ey, 6);
            eye(cr, rx, ey, 6);
            smile(cr, 52, 70, 8, 6);
            break;
        case Drips:  // cross brows, open shout
            for (int s : {-1, 1}) {
                cairo_new_path(cr);
                // The brow falls towards the nose: on the left from (30, 45) to (44, 50), mirrored
                // on the right.
                cairo_move_to(cr, 52 + s * 22, ey - 12);
                cairo_line_to(cr, 52 + s * 8, ey - 7);
                strokeWith(cr, kInk, 3.5);
            }
            cairo_new_path(cr);
            eye(cr, lx, ey, 5.5);
            eye(cr, rx, ey, 5.5);
            openMouth(cr, 52, 68, 8, 6);
            break;
        case Dots:  // happy closed eyes
            for (double x : {lx, rx}) {
                cairo_new_path(cr);
                // With y pointing down, angles between pi and 2 pi run over the top, so the arc
                // bulges upwards like a laughing eye.
                cairo_arc(cr, x, ey + 2, 6, M_PI * 1.1, M_PI * 1.9);
                strokeWith(cr, kInk, 3.5);
            }
            cairo_new_path(cr);
            openMouth(cr, 52, 67, 10, 7);
            cheeks(cr, 0.55);
            break;
        case Drizzle:  // wide eyes
            for (double x : {lx, rx}) {
                ellipse(cr, x, ey, 8, 9);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_fill_preserve(cr);
                strokeWith(cr, kInk, 2);
                cairo_new_path(cr);
                // The shift has the same sign for both eyes, so they look the same way; mirroring
                // it would make the monster squint.
                eye(cr, x + 1.5, ey + 1.5, 4);
            }
            ellipse(cr, 52, 72, 4, 4.5);
            setColour(cr, kInk);
            cairo_fill(cr);
            break;
        case Leaf:  // sleepy half-lidded eyes
            for (double x : {lx, rx}) {
                cairo_save(cr);
                // Only the part of the eye below y = 56 is let through. The eye covers y = 51 to
                // 63, so the upper five units are cut away.
                cairo_rectangle(cr, x - 8, ey - 1, 16, 10);
                cairo_clip(cr);
                eye(cr, x, ey, 6);
                // The clip must go before the lid is drawn: the line lies right on the clip's
                // upper edge and would lose half its thickness.
                cairo_restore(cr);
                cairo_new_path(cr);
                cairo_move_to(cr, x - 7, ey - 1);
                cairo_line_to(cr, x + 7, ey - 1);
                strokeWith(cr, kInk, 3);
                cairo_new_path(cr);
            }
            smile(cr, 52, 70, 6, 4);
            break;
        case Hearts:  // lashes and blush
            for (double x : {lx, rx}) {
                eye(cr, x, ey, 6);
                double side = x < 52 ? -1 : 1;
                for (int k = 0; k < 3; ++k) {
                    // Starts from straight up and leans outwards, by 0.5, 0.85 and 1.2 radians.
                    // The lashes run from the rim of the eye, radius 6, out to radius 10.
                    double a = -M_PI / 2 + side * (0.5 + k * 0.35);
                    cairo_new_path(cr);
                    cairo_move_to(cr, x + 6 * std::cos(a), ey + 6 * std::sin(a));
                    cairo_line_to(cr, x + 10 * std::cos(a), ey + 10 * std::sin(a));
                    strokeWith(cr, kInk, 2);
                }
                cairo_new_path(cr);
            }
            cheeks(cr, 0.7);
            smile(cr, 52, 69, 7, 6);
            break;
        case Panda:  // dark eye patches
            for (double x : {lx, rx}) {
                cairo_save(cr);
                cairo_translate(cr, x, ey);
                // Opposite angles mirror the patches, with their inner ends hanging lower.
                cairo_rotate(cr, x < 52 ? 0.5 : -0.5);
                ellipse(cr, 0, 0, 10, 8);
                setColour(cr, hex(0x2a2a30));
                cairo_fill(cr);
                cairo_restore(cr);
                circle(cr, x, ey, 4.5);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_fill(cr);
                circle(cr, x + 0.5, ey + 0.5, 2.5);
                setColour(cr, kInk);
                cairo_fill(cr);
            }
            ellipse(cr, 52, 67, 4, 3);
            setColour(cr, hex(0x2a2a30));
            cairo_fill(cr);
            smile(cr, 52, 71, 5, 3);
            break;
        case Nuts:  // cat face: dot eyes, "w" mouth, tongue
            eye(cr, lx, ey, 5);
            eye(cr, rx, ey, 5);
            cairo_new_path(cr);
            cairo_move_to(cr, 43, 67);
            cairo_curve_to(cr, 45, 72, 50, 72, 52, 67);
            cairo_curve_to(cr, 54, 72, 59, 72, 61, 67);
            // A pale line instead of the usual ink, which would hardly show on the brown glaze.
            strokeWith(cr, hex(0xfff0e0), 3);
            cairo_new_path(cr);
            ellipse(cr, 52, 73, 3.5, 4);
            setColour(cr, hex(0xff7f8a));
            cairo_fill(cr);
            break;
    }
}

// The index must be from 0 to kMonsterCount - 1; nothing here checks it before it is used in the
// table and the cast. The canvas is taken to be square, since the scale comes from its width
// alone.
void drawMonster(const Canvas& canvas, int index) {
    cairo_t* cr = canvas.cr();
    const Cue cue = static_cast<Cue>(index);
    const Rgb glaze = hex(kGlaze[index]);
    // Darkening the near-white glaze would give a muddy outline, so the panda gets a fixed grey.
    const Rgb edge = index == 6 ? hex(0x55555c) : darker(glaze, 0.45);
    const double k = canvas.width() / 104.0;
    // The shadow is made before cr is scaled, so the path scales itself and the other distances
    // are multiplied by k by hand. At 52 pixels k is 0.5, and the shift of 3 becomes 1.5.
    softShadow(canvas, [k](cairo_t* m) { cairo_scale(m, k, k); ellipse(m, 52, 62, 43, 37); }, 0, 3 * k, 7 * k, 0.45);
    cairo_save(cr);
    cairo_scale(cr, k, k);
    behind(cr, cue, glaze);
    // The ring of dough.
    cairo_new_path(cr);
    bodyPath(cr);
    fillVertical(cr, kDough, kDoughDark, 40, 97);
    strokeWith(cr, hex(0x6e3a17), 3);
    cairo_new_path(cr);
    // The glaze and its shine.
    glazePath(cr, cue == Drips);
    Rgb top = lighter(glaze, 0.25);
    fillVertical(cr, top, glaze, 14, 80);
    strokeWith(cr, edge, 2.5);
    cairo_new_path(cr);
    cairo_save(cr);
    // The outline is built again because the path was cleared after the stroke. It needs the same
    // drips flag, or the clip would not match the painted glaze.
    glazePath(cr, cue == Drips);
    cairo_clip(cr);
    switch (cue) {
        case Sprinkles: sprinkles(cr); break;
        case Dots: dots(cr, hex(0xfffbe8)); break;
        case Drizzle: drizzle(cr); break;
        case Hearts: hearts(cr); break;
        case Nuts: nuts(cr); break;
        // Drips, Leaf and Panda have no topping; their cue is the glaze edge or the extras drawn
        // by behind().
        default: break;
    }
    cairo_restore(cr);
    // The hole: a little dough tunnel above the face.
    ellipse(cr, 52, 37, 10, 6.5);
    // Dark at the top and dough-coloured at the bottom, which makes the ellipse look hollow. Being
    // painted after the toppings, it also covers the stretch of drizzle that crosses it.
    fillVertical(cr, hex(0x8a4a1f), kDough, 31, 43);
    strokeWith(cr, edge, 2);
    cairo_new_path(cr);
    gloss(cr, 34, 30, 12, 6, 0.55);
    face(cr, cue);
    cairo_restore(cr);
}

}  // namespace

Rgb monsterColour(int index) { return hex(kGlaze[index]); }

// The size is in pixels. The drawing is scaled as vectors for each call, so small icons are not
// shrunk copies of the large picture.
Surface monsterPicture(int index, int size) {
    Canvas c(size, size);
    drawMonster(c, index);
    return c.take();
}

namespace {

// A target picture: the monster on a plate, whole or with bites taken out.
Surface onPlate(int index, bool bitten) {
    Canvas c(104, 104);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) { ellipse(m, 52, 80, 48, 17); }, 0, 3, 6, 0.35);
    ellipse(cr, 52, 80, 48, 17);
    fillVertical(cr, hex(0xffffff), hex(0xdfe7f2), 63, 97);
    strokeWith(cr, hex(0x8aa0c0), 2.5);
    cairo_new_path(cr);
    ellipse(cr, 52, 79, 34, 10);
    strokeWith(cr, hex(0xc3d2e6), 2);
    cairo_new_path(cr);
    // At 86 pixels the dough ends near y = 80, the middle of the plate. Placed 9 from the left,
    // the picture is centred on the 104-wide canvas.
    Surface m = monsterPicture(index, 86);
    if (bitten) {
        cairo_t* b = cairo_create(m.get());
        // This operator erases by the source's alpha, and a new context paints in opaque black, so
        // each circle cuts a full hole. The bites are made in the monster's own surface before it
        // is placed, so the plate shows through them undamaged.
        cairo_set_operator(b, CAIRO_OPERATOR_DEST_OUT);
        // Centres are in the 86-pixel picture, not on the plate. At least one entry must name its
        // type, since bare braces give the loop nothing to deduce it from.
        for (auto [x, y, r] : {std::tuple{78.0, 16.0, 20.0}, {90.0, 40.0, 16.0}, {62.0, 2.0, 14.0}, {86.0, 62.0, 9.0}}) {
            circle(b, x, y, r);
            cairo_fill(b);
        }
        cairo_destroy(b);
        cairo_surface_mark_dirty(m.get());
    }
    paintSurface(cr, m, 9, 0);
    if (bitten)
        for (auto [x, y] : {std::pair{86.0, 72.0}, {78.0, 76.0}, {92.0, 78.0}}) {
            // Crumbs, in canvas coordinates, on the right of the plate below the bites.
            circle(cr, x, y, 2.5);
            setColour(cr, hex(0xd89a58));
            cairo_fill(cr);
        }
    return c.take();
}

}  // namespace

void addMonsterPainters(Painters& p) {
    for (int i = 0; i < kMonsterCount; ++i) {
        const std::string stem = std::string("C_Monster_") + kMonsterNames[i];
        // The index is captured by value, so each painter keeps its own monster after the loop has
        // moved on. For i = 0 this registers C_Monster_zise_Crush.png.
        p.add(stem + "_Crush.png", [i] { return monsterPicture(i, 104); });
        p.add(stem + ".png", [i] { return monsterPicture(i, 52); });  // palette and HUD icons
        p.add("UI_" + stem + ".png", [i] { return monsterPicture(i, 104); });
        p.add("UI_" + stem + "_1.png", [i] { return onPlate(i, false); });
        p.add("UI_" + stem + "_2.png", [i] { return onPlate(i, true); });
    }
}

}  // namespace assetgen
