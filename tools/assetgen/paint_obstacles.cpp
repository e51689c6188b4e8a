// Obstacles, readable at a glance: a meteor rock that cracks with each hit, a lidded black
// hole, an oven-like machine that loses its glow, chocolate-bar iron bars and a licorice lock.
#include "tools/assetgen/painters.h"

#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace assetgen {

namespace {

// Draws the obstacles and the editor's chain, and registers each state of an obstacle as its own
// picture. Each function paints a fresh canvas from the shadow or lowest layer upwards and returns
// it; damage or charge comes in as an argument, so the states of one obstacle share their base
// drawing. rockPath, crack and padlock are helpers that draw on a context given to them.
// addObstaclePainters ties file names to functions and arguments.
const Rgb kInk = hex(0x3b1d12);

// The outline is in units of a 104 square. meteor uses it for both the shadow and the rock, so the
// two keep the same shape.
void rockPath(cairo_t* cr) {
    const double pts[][2] = {{20, 34}, {36, 16}, {60, 12}, {80, 22}, {92, 44}, {88, 72},
                             {70, 90}, {42, 92}, {20, 80}, {12, 56}};
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (const auto& p : pts) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
}

// Strokes an open line through the points, in the coordinates the context has at that moment. In a
// scaled meteor the cracks therefore shrink with the rock, line width included.
void crack(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
    cairo_new_path(cr);
    bool first = true;
    for (auto [x, y] : pts) {
        if (first) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
        first = false;
    }
    strokeWith(cr, hex(0x2a1a14), 3);
    cairo_new_path(cr);
}

// hits: 0 intact, 1 after one hit, 2 after two.
Surface meteor(int hits, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double k = size / 104.0;
    // Drawn before cr is scaled: the path applies k to its own context, and the remaining
    // distances are multiplied here. Scaling cr first would not replace either.
    softShadow(c, [k](cairo_t* m) { cairo_scale(m, k, k); rockPath(m); }, 0, 4 * k, 8 * k, 0.5);
    cairo_scale(cr, k, k);
    rockPath(cr);
    fillRadial(cr, 42, 36, 70, hex(0xb7a08e), hex(0x5e4a40));
    strokeWith(cr, hex(0x33241d), 3);
    cairo_new_path(cr);
    for (auto [x, y, r] : {std::tuple{38.0, 40.0, 9.0}, {66.0, 62.0, 11.0}, {42.0, 72.0, 6.0}, {70.0, 32.0, 5.0}}) {
        circle(cr, x, y, r);
        // Dark above and light below, the reverse of a raised shape under light from above, so the
        // circles read as craters.
        fillVertical(cr, hex(0x4a3a32), hex(0x9c8474), y - r, y + r);
        cairo_new_path(cr);
    }
    gloss(cr, 40, 26, 16, 6, 0.35);
    // The tests are cumulative: a rock hit twice keeps this crack and gains two more.
    if (hits >= 1) crack(cr, {{52, 13}, {50, 30}, {58, 42}, {54, 56}});
    if (hits >= 2) {
        // Ends at (58, 42), a corner of the first crack, and the next one passes through (54, 56),
        // its lower end. The damage looks like one net that has grown; moving the first crack
        // means moving these points too.
        crack(cr, {{91, 46}, {76, 50}, {70, 44}, {58, 42}});
        crack(cr, {{18, 78}, {32, 70}, {40, 58}, {54, 56}, {60, 74}, {58, 90}});
    }
    return c.take();
}

// A black hole under a round cake-tin lid, the lid lifted to show the swirl.
Surface blackHole() {
    Canvas c(104, 104);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) { ellipse(m, 52, 58, 44, 40); }, 0, 4, 8, 0.5);
    ellipse(cr, 52, 58, 44, 40);
    fillVertical(cr, hex(0xc9ccd6), hex(0x6b6f80), 18, 98);
    strokeWith(cr, hex(0x2f3240), 3);
    cairo_new_path(cr);
    ellipse(cr, 52, 58, 35, 31);
    fillRadial(cr, 52, 58, 35, hex(0x000000), hex(0x3b1f5e));
    cairo_new_path(cr);
    for (int arm = 0; arm < 4; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 30; ++i) {
            // Four arms a quarter turn apart. Along each, the radius grows from 4 to 32 while the
            // angle turns by 3.2 radians, a little over half a turn; arm 0 ends near (20, 56).
            double t = i / 30.0, a = arm * M_PI / 2 + t * 3.2, r = 4 + 28 * t;
            // The first call after cairo_new_path has no current point and so acts as a move. The
            // arms reach 32 across and 28.8 down, inside the 35 by 31 opening, so no clip is
            // needed.
            cairo_line_to(cr, 52 + r * std::cos(a), 58 + r * 0.9 * std::sin(a));
        }
        strokeWith(cr, hex(0xa078ff, 0.75), 2.5);
    }
    cairo_new_path(cr);
    // Covers the inner ends of the arms, which start at radius 4.
    circle(cr, 52, 58, 5);
    setColour(cr, hex(0xe6d8ff, 0.8));
    cairo_fill(cr);
    // The lid, tilted up at the top.
    ellipse(cr, 52, 20, 38, 10);
    fillVertical(cr, hex(0xf2f3f7), hex(0x9ea3b5), 10, 30);
    strokeWith(cr, hex(0x2f3240), 2.5);
    cairo_new_path(cr);
    roundedRect(cr, 44, 4, 16, 9, 4);
    fillVertical(cr, hex(0xff9fc4), hex(0xd05a8a), 4, 13);
    strokeWith(cr, hex(0x6a2440), 2);
    return c.take();
}

// The machine: a little oven whose window glows with its charge (3 full, 2, 1).
Surface machine(int charge) {
    Canvas c(104, 104);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) { roundedRect(m, 10, 14, 84, 82, 16); }, 0, 4, 8, 0.5);
    roundedRect(cr, 10, 14, 84, 82, 16);
    fillVertical(cr, hex(0xffb27a), hex(0xd8683a), 14, 96);
    strokeWith(cr, hex(0x6b2a12), 3);
    cairo_new_path(cr);
    roundedRect(cr, 14, 18, 76, 16, 8);
    fillVertical(cr, hex(0xffe0c4), hex(0xffc39a), 18, 34);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        circle(cr, 30 + i * 22, 26, 5);
        Rgb on = hex(0x7dff6a), off = hex(0x6e5a50);
        // One lamp for each unit of charge, from the left: a charge of 2 lights the first two and
        // leaves the third dull.
        setColour(cr, i < charge ? on : off);
        cairo_fill_preserve(cr);
        strokeWith(cr, hex(0x3b1d12), 1.5);
        cairo_new_path(cr);
    }
    roundedRect(cr, 22, 42, 60, 40, 10);
    // Any charge other than 3 or 2 gets the dull ember colour, and below 2 the flames are left out
    // as well.
    Rgb fire = charge == 3 ? hex(0xffd24a) : charge == 2 ? hex(0xff9a3a) : hex(0x8a3a22);
    fillRadial(cr, 52, 66, 40, lighter(fire, 0.5), darker(fire, 0.35));
    strokeWith(cr, hex(0x4a1e0e), 3);
    cairo_new_path(cr);
    if (charge > 1) {
        for (double x : {40.0, 52.0, 64.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 5, 80);
            // The flame tips rise with the charge: y = 60 for 2 and y = 54 for 3. The base stays
            // at y = 80, just inside the window.
            cairo_curve_to(cr, x - 6, 70, x, 66, x, 60 - (charge - 2) * 6);
            cairo_curve_to(cr, x, 66, x + 6, 70, x + 5, 80);
            cairo_close_path(cr);
            setColour(cr, hex(0xfff3b0, 0.8));
            cairo_fill(cr);
        }
    }
    gloss(cr, 40, 50, 14, 4, 0.5);
    roundedRect(cr, 30, 86, 44, 6, 3);
    setColour(cr, hex(0x6b2a12));
    cairo_fill(cr);
    return c.take();
}

// The iron bar: an upright chocolate bar between two cells; bitten after one hit.
Surface chocolateBar(bool hit) {
    const int w = 24, h = 104;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto shape = [](cairo_t* m) { roundedRect(m, 3, 2, 18, 100, 6); };
    softShadow(c, shape, 1, 2, 4, 0.5);
    shape(cr);
    // The shading runs across the bar, so it needs a pattern of its own in place of fillVertical.
    cairo_pattern_t* g = cairo_pattern_create_linear(3, 0, 21, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.32, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.42, 0.22, 0.11);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.27, 0.13, 0.06);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up only the one made here.
    cairo_pattern_destroy(g);
    strokeWith(cr, hex(0x24100a), 2);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        // Squares of 16 at a spacing of 19.4 leave gaps of 3.4; the fifth ends at y = 99.6, inside
        // the bar's lower edge at 102.
        roundedRect(cr, 6, 6 + i * 19.4, 12, 16, 3);
        fillVertical(cr, hex(0x9a6040), hex(0x5a3019), 6 + i * 19.4, 22 + i * 19.4);
        cairo_new_path(cr);
    }
    if (hit) {
        // Erases down to transparency, shadow included. The circles are centred near the sides of
        // the bar, so they look like bites from the edge.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        for (auto [x, y, r] : {std::tuple{22.0, 44.0, 7.0}, {22.0, 55.0, 6.0}, {1.0, 70.0, 5.0}}) {
            circle(cr, x, y, r);
            cairo_fill(cr);
        }
        // Has to come before the crack, which would otherwise be erased out of the chocolate
        // instead of drawn on it.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        crack(cr, {{12, 30}, {9, 42}, {14, 50}, {10, 62}});
    }
    return c.take();
}

// The body spans 10 s to either side of cx and runs from cy - 6 s to cy + 10 s. Line widths are
// multiplied by s too, as the context is not scaled.
void padlock(cairo_t* cr, double cx, double cy, double s, bool open) {
    cairo_new_path(cr);
    // Opening moves the shackle 5 s to the right: its right end is then at cx + 12 s, clear of the
    // body, while the left end is still over it.
    cairo_arc(cr, cx + (open ? 5 * s : 0), cy - 6 * s, 7 * s, M_PI, 2 * M_PI);
    strokeWith(cr, hex(0x8a8f9e), 3.5 * s);
    cairo_new_path(cr);
    roundedRect(cr, cx - 10 * s, cy - 6 * s, 20 * s, 16 * s, 4 * s);
    fillVertical(cr, hex(0xffe27a), hex(0xd9961f), cy - 6 * s, cy + 10 * s);
    strokeWith(cr, hex(0x7a4a0e), 2 * s);
    cairo_new_path(cr);
    circle(cr, cx, cy + 1 * s, 2.5 * s);
    setColour(cr, hex(0x5a3008));
    cairo_fill(cr);
}

// The lock over a monster: licorice ropes across the cell and a padlock; broken, the ropes
// snap and the padlock opens.
Surface lock(bool broken) {
    const int s = 56;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    auto rope = [&](double x0, double y0, double x1, double y1) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        // The same path is stroked twice, dark and wide and then bright and narrow, which leaves a
        // dark rim of 1.25 on each side.
        strokeWith(cr, hex(0x3a1430), 7);
        strokeWith(cr, hex(0xb0306a), 4.5);
        cairo_new_path(cr);
        double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
        // Twist marks every 8 units, kept away from the ends. A rope of 14.4 gets one mark and the
        // full diagonal of 67.9 gets eight; with a length of 9 or less the loop does not run, so a
        // zero length is never divided by.
        for (double t = 6; t < len - 3; t += 8) {
            double x = x0 + dx * t / len, y = y0 + dy * t / len;
            // From two units back on one side to two units forward on the other, a slant of 45
            // degrees to the rope. On a level rope that is (x - 2, y + 2) to (x + 2, y - 2).
            cairo_move_to(cr, x - dy / len * 2 - dx / len * 2, y + dx / len * 2 - dy / len * 2);
            cairo_line_to(cr, x + dy / len * 2 + dx / len * 2, y - dx / len * 2 + dy / len * 2);
        }
        strokeWith(cr, hex(0xff8fc0, 0.8), 1.2);
        cairo_new_path(cr);
    };
    if (!broken) {
        // The ropes go down before the padlock, which then covers their crossing at (28, 28).
        rope(4, 4, 52, 52);
        rope(52, 4, 4, 52);
    } else {  // snapped short ends flung outwards
        rope(2, 10, 14, 20);
        rope(40, 44, 54, 50);
        rope(46, 2, 40, 16);
        rope(14, 42, 6, 54);
    }
    if (broken) {
        cairo_save(cr);
        // The origin moves to the padlock's place first, so that the turn is about its own centre
        // and not the corner of the picture.
        cairo_translate(cr, 28, 32);
        cairo_rotate(cr, 0.5);
        padlock(cr, 0, 0, 0.95, true);
        cairo_restore(cr);
    } else {
        padlock(cr, 28, 32, 1.1, false);
    }
    return c.take();
}

// The chain the editor shows for a bar toggle.
Surface chain() {
    Canvas c(44, 14);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        // Links are 12 wide but 10 apart, so neighbours overlap by 2. The flatter odd ones look
        // like links seen from the side.
        ellipse(cr, 7 + i * 10, 7, 6, i % 2 ? 2.5 : 4.5);
        strokeWith(cr, hex(0xffffff), 2.5);
    }
    return c.take();
}

}  // namespace

// The numbers in the machine's file names run against its charge: Crush01 is the full charge of 3
// and Crush03 is 1. The rock's names count upwards with the hits, starting at 01 for none.
void addObstaclePainters(Painters& p) {
    p.add("P_game_yunshi01.png", [] { return meteor(0, 104); });
    p.add("P_game_yunshi02.png", [] { return meteor(1, 104); });
    p.add("P_game_yunshi03.png", [] { return meteor(2, 104); });
    p.add("CrushRes/P_game_yunshi01.png", [] { return meteor(0, 52); });  // editor palette
    p.add("UI_P_game_yunshi01.png", [] { return meteor(0, 104); });
    p.add("P_game_heidong.png", blackHole);
    p.add("I_normal_paotai_Crush01.png", [] { return machine(3); });
    p.add("I_normal_paotai_Crush02.png", [] { return machine(2); });
    p.add("I_normal_paotai_Crush03.png", [] { return machine(1); });
    p.add("P_game_tiegun.png", [] { return chocolateBar(false); });
    p.add("P_game_tiegun01.png", [] { return chocolateBar(true); });
    p.add("I_normal_suo.png", [] { return lock(false); });
    p.add("I_normal_suo_1.png", [] { return lock(true); });
    p.add("P_game_suolian.png", chain);
}

}  // namespace assetgen
