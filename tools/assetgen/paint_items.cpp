// Items, currencies and the shop badges, as glossy candy icons of 100 × 100.
#include "tools/assetgen/monster_art.h"
#include "tools/assetgen/painters.h"

#include <cmath>
#include <tuple>

namespace assetgen {

namespace {

// Sets the canvas size only. The painters place their shapes with literal coordinates meant for
// 100, so changing this would crop or pad the pictures, not scale them.
constexpr int kIcon = 100;
const Rgb kOutline = hex(0x5a2410);

// A potion bottle, small to big, with a heart on its label.
void potion(const Canvas& c, double scale, Rgb liquid) {
    cairo_t* cr = c.cr();
    // The bottle hangs on its base line y = 92 and the centre x = 50, so all sizes stand level.
    // Scale 1 gives a body from (28, 42), 44 by 50; scale 0.7 gives one from (34.6, 57), 30.8 by
    // 35. The neck reaches 4 * scale into the body to leave no gap.
    auto body = [scale](cairo_t* m) {
        double w = 44 * scale, h = 50 * scale, x = 50 - w / 2, y = 92 - h;
        roundedRect(m, x, y, w, h, 14 * scale);
        roundedRect(m, 50 - 9 * scale, y - 18 * scale, 18 * scale, 22 * scale, 4 * scale);
    };
    softShadow(c, body, 0, 3, 6, 0.45);
    body(cr);
    // The gradient's ends do not follow the scale, so a smaller bottle shows only the lower part
    // of it.
    fillVertical(cr, hex(0xe8f6ff, 0.95), hex(0xb8d8ee, 0.95), 20, 92);
    strokeWith(cr, hex(0x2d4a66), 3);
    cairo_new_path(cr);
    // The same sums as in the body outline, repeated for the liquid, stopper and label; a change
    // to one must be made in both.
    double w = 44 * scale, h = 50 * scale, x = 50 - w / 2, y = 92 - h;
    // The liquid keeps 4 pixels of glass at the sides and the bottom and starts 35% down the body.
    // At scale 1 it runs from y = 59.5 to 88.
    roundedRect(cr, x + 4, y + h * 0.35, w - 8, h * 0.65 - 4, 10 * scale);
    fillVertical(cr, lighter(liquid, 0.3), liquid, y + h * 0.35, y + h);
    cairo_new_path(cr);
    // The stopper ends 3 * scale below the top of the neck, so it hides the neck's upper edge and
    // has to be drawn after it.
    roundedRect(cr, 50 - 11 * scale, y - 24 * scale, 22 * scale, 9 * scale, 3 * scale);
    fillVertical(cr, hex(0xd39a5c), hex(0x8a5a2a), y - 24 * scale, y - 15 * scale);
    strokeWith(cr, kOutline, 2);
    cairo_new_path(cr);
    heart(cr, 50, y + h * 0.62, 16 * scale);
    setColour(cr, hex(0xffffff, 0.9));
    cairo_fill(cr);
    gloss(cr, x + w * 0.3, y + h * 0.3, w * 0.15, h * 0.25, 0.7);
}

Surface potionIcon(double scale, unsigned liquid) {
    Canvas c(kIcon, kIcon);
    potion(c, scale, hex(liquid));
    return c.take();
}

Surface hammer() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -0.6);
    // The shadow outline is drawn on the context it is given, not on cr, so it applies the move
    // and the turn itself. Both copies of the transform and of the two rectangles must match, or
    // the shadow would part from the hammer.
    auto shape = [](cairo_t* m) {
        cairo_translate(m, 50, 50);
        cairo_rotate(m, -0.6);
        roundedRect(m, -6, -8, 12, 52, 5);
        roundedRect(m, -30, -36, 60, 30, 12);
    };
    softShadow(c, shape, 0, 3, 6, 0.45);
    // Coordinates are now relative to the centre and turned by about 34 degrees. The handle starts
    // at y = -8 and the head ends at -6, so the head drawn next covers the joint.
    roundedRect(cr, -6, -8, 12, 52, 5);
    fillVertical(cr, hex(0xf4c98e), hex(0xb57a3e), -8, 44);
    strokeWith(cr, kOutline, 3);
    cairo_new_path(cr);
    roundedRect(cr, -30, -36, 60, 30, 12);
    fillVertical(cr, hex(0xff9fc4), hex(0xe0457e), -36, -6);
    strokeWith(cr, hex(0x6a1436), 3);
    cairo_new_path(cr);
    for (double x : {-18.0, 0.0, 18.0}) {
        roundedRect(cr, x - 3, -34, 6, 26, 3);
        setColour(cr, hex(0xffffff, 0.55));
        cairo_fill(cr);
    }
    gloss(cr, -10, -28, 14, 4, 0.6);
    return c.take();
}

Surface bomb() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) { circle(m, 48, 58, 34); }, 0, 3, 6, 0.45);
    cairo_new_path(cr);
    // The fuse starts about 32 pixels from the centre of the bomb, inside its radius of 34, so the
    // body painted later hides the root.
    cairo_move_to(cr, 64, 30);
    cairo_curve_to(cr, 72, 14, 82, 18, 86, 10);
    strokeWith(cr, hex(0x8a5a2a), 4);
    cairo_new_path(cr);
    star(cr, 87, 10, 9, 4, 6);
    setColour(cr, hex(0xffd23a));
    cairo_fill(cr);
    circle(cr, 48, 58, 34);
    // The light centre sits up and to the left of the bomb's own. The far rim is about 49.6 away
    // from it, beyond the gradient's 46, so the lower right gets the full dark tone.
    fillRadial(cr, 38, 46, 46, hex(0x6a6e8a), hex(0x1e2030));
    strokeWith(cr, hex(0x0e0f18), 3);
    cairo_new_path(cr);
    // Both bars go into one path and one fill, forming a cross centred on the bomb at (48, 58).
    roundedRect(cr, 24, 53, 48, 10, 5);
    roundedRect(cr, 43, 34, 10, 48, 5);
    setColour(cr, hex(0xff5a7a));
    cairo_fill(cr);
    gloss(cr, 36, 40, 12, 7, 0.5);
    return c.take();
}

Surface lollipop() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) { circle(m, 50, 38, 30); roundedRect(m, 46, 60, 8, 36, 4); }, 0, 3, 6, 0.45);
    // The stick's top at y = 60 lies behind the candy, which reaches down to 68, so the stick must
    // come first.
    roundedRect(cr, 46, 60, 8, 36, 4);
    fillVertical(cr, hex(0xffffff), hex(0xd8d0c8), 60, 96);
    strokeWith(cr, hex(0x7a6a60), 2);
    cairo_new_path(cr);
    circle(cr, 50, 38, 30);
    setColour(cr, hex(0xfff4fa));
    cairo_fill(cr);
    const unsigned bands[] = {0xff5a8a, 0xffc23a, 0x5ac8ff, 0x7ad86b};
    for (int b = 0; b < 4; ++b) {
        cairo_new_path(cr);
        for (int i = 0; i <= 60; ++i) {
            // Each band is a spiral of 60 short segments, making 1.3 turns while its radius grows
            // from 0 to 28; the four start a quarter turn apart. With half the line width added
            // the ends reach 30.5, and the rim stroked afterwards, covering 28.5 to 31.5, hides
            // them.
            double t = i / 60.0, a = b * M_PI / 2 + t * 2.6 * M_PI, r = 28 * t;
            cairo_line_to(cr, 50 + r * std::cos(a), 38 + r * std::sin(a));
        }
        strokeWith(cr, hex(bands[b]), 5);
    }
    cairo_new_path(cr);
    circle(cr, 50, 38, 30);
    strokeWith(cr, hex(0x7a2448), 3);
    cairo_new_path(cr);
    star(cr, 76, 14, 10, 4.5, 5);
    setColour(cr, hex(0xfff07a));
    cairo_fill_preserve(cr);
    strokeWith(cr, hex(0xc08a10), 1.5);
    return c.take();
}

// Extra moves: a pair of footprints and the number of moves.
Surface extraMoves(const char* label) {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) { circle(m, 50, 52, 40); }, 0, 3, 6, 0.4);
    circle(cr, 50, 52, 40);
    fillVertical(cr, hex(0x9be36b), hex(0x3f9a32), 12, 92);
    strokeWith(cr, hex(0x1f5a16), 3);
    cairo_new_path(cr);
    for (auto [x, y, a] : {std::tuple{36.0, 40.0, -0.3}, {60.0, 30.0, 0.3}}) {
        // Each foot has its own move and tilt, undone at the end so that neither the other foot
        // nor the label inherits them.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        ellipse(cr, 0, 0, 7, 10);
        setColour(cr, hex(0xffffff, 0.85));
        cairo_fill(cr);
        for (int t = 0; t < 3; ++t) {
            // The toes take the colour set for the sole, since cairo_fill clears the path but
            // keeps the source. They sit at -5, 0 and 5, above the sole in the tilted frame.
            circle(cr, -5 + t * 5, -14, 2.2);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    // Drawn after the feet so that the number stays readable where they meet.
    outlinedText(cr, label, 52, 70, {34, hex(0xfff6c4), hex(0xffa531), hex(0x5a2410), 6});
    gloss(cr, 36, 26, 16, 6, 0.45);
    return c.take();
}

// The colour remover: a rainbow doughnut with sparkles.
Surface colourRemover() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) { circle(m, 50, 52, 38); }, 0, 3, 6, 0.45);
    const unsigned rainbow[] = {0xff5a5a, 0xffb347, 0xfff35a, 0x6bd86b, 0x5ac8ff, 0xb06bff};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // Starting at the centre makes each piece a closed wedge of 60 degrees, and six of them
        // fill the circle. The outline that follows covers their outer edges.
        cairo_move_to(cr, 50, 52);
        cairo_arc(cr, 50, 52, 38, i * M_PI / 3, (i + 1) * M_PI / 3);
        cairo_close_path(cr);
        setColour(cr, hex(rainbow[i]));
        cairo_fill(cr);
    }
    circle(cr, 50, 52, 38);
    strokeWith(cr, hex(0x5a2448), 3);
    cairo_new_path(cr);
    // The middle is a painted brown disc, not a hole, so nothing behind the icon shows through it.
    circle(cr, 50, 52, 12);
    fillVertical(cr, hex(0x8a4a1f), hex(0xf0bf7c), 40, 64);
    strokeWith(cr, hex(0x5a2448), 2.5);
    cairo_new_path(cr);
    gloss(cr, 36, 34, 16, 7, 0.6);
    for (auto [x, y, r] : {std::tuple{84.0, 18.0, 9.0}, {16.0, 84.0, 7.0}, {86.0, 80.0, 5.0}}) {
        star(cr, x, y, r, r * 0.4, 4);
        setColour(cr, hex(0xfffbe0));
        cairo_fill(cr);
    }
    return c.take();
}

// A value pack: a gift box with a ribbon and a peek of its contents.
Surface giftBox(unsigned box, unsigned ribbon) {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    // One outline from y = 36 to 92 stands in for box and lid together in the shadow.
    softShadow(c, [](cairo_t* m) { roundedRect(m, 14, 36, 72, 56, 10); }, 0, 3, 6, 0.45);
    roundedRect(cr, 14, 40, 72, 52, 10);
    fillVertical(cr, lighter(hex(box), 0.2), hex(box), 40, 92);
    strokeWith(cr, darker(hex(box), 0.55), 3);
    cairo_new_path(cr);
    // The lid overhangs the box by 6 pixels on each side and covers y = 30 to 48, hiding the top
    // edge of the box at 40. Its colours and outline derive from the same base, so one value
    // recolours the whole box.
    roundedRect(cr, 8, 30, 84, 18, 8);
    fillVertical(cr, lighter(hex(box), 0.35), lighter(hex(box), 0.05), 30, 48);
    strokeWith(cr, darker(hex(box), 0.55), 3);
    cairo_new_path(cr);
    // The band runs from the lid's top to the box's base in one piece, so it has to follow both.
    cairo_rectangle(cr, 43, 30, 14, 62);
    setColour(cr, hex(ribbon));
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 30);
        // The curve starts and ends at the knot (50, 30), which closes the loop; side mirrors it
        // to the left and the right.
        cairo_curve_to(cr, 50 + side * 30, 4, 50 + side * 36, 26, 50, 30);
        setColour(cr, hex(ribbon));
        cairo_fill_preserve(cr);
        strokeWith(cr, darker(hex(ribbon), 0.45), 2.5);
    }
    cairo_new_path(cr);
    gloss(cr, 30, 36, 14, 3, 0.6);
    return c.take();
}

Surface heartIcon() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) { heart(m, 50, 54, 86); }, 0, 3, 6, 0.45);
    // The same arguments as in the shadow's outline; they have to change together.
    heart(cr, 50, 54, 86);
    fillVertical(cr, hex(0xff8a9a), hex(0xd8203a), 16, 92);
    strokeWith(cr, hex(0x6a0e1e), 3);
    cairo_new_path(cr);
    gloss(cr, 34, 34, 12, 8, 0.7);
    return c.take();
}

Surface diamond() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    // Used for both the shadow and the stone, so the two cannot drift apart. It clears the path
    // first, which lets it be replayed on any context.
    auto shape = [](cairo_t* m) {
        cairo_new_path(m);
        cairo_move_to(m, 28, 18);
        cairo_line_to(m, 72, 18);
        cairo_line_to(m, 92, 40);
        cairo_line_to(m, 50, 92);
        cairo_line_to(m, 8, 40);
        cairo_close_path(m);
    };
    softShadow(c, shape, 0, 3, 6, 0.45);
    shape(cr);
    fillVertical(cr, hex(0xbff4ff), hex(0x2aa8e8), 18, 92);
    strokeWith(cr, hex(0x0e4a70), 3);
    cairo_new_path(cr);
    // All facet lines are gathered into one path and stroked once; separate strokes of this
    // translucent white would show brighter spots where the lines meet.
    cairo_move_to(cr, 8, 40);
    cairo_line_to(cr, 92, 40);
    cairo_move_to(cr, 28, 18);
    cairo_line_to(cr, 38, 40);
    cairo_line_to(cr, 50, 92);
    cairo_line_to(cr, 62, 40);
    cairo_line_to(cr, 72, 18);
    cairo_move_to(cr, 38, 40);
    cairo_line_to(cr, 50, 18);
    cairo_line_to(cr, 62, 40);
    strokeWith(cr, hex(0xffffff, 0.6), 2);
    return c.take();
}

Surface coin() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) { circle(m, 50, 52, 40); }, 0, 3, 6, 0.45);
    circle(cr, 50, 52, 40);
    fillVertical(cr, hex(0xffe98a), hex(0xe09a1a), 12, 92);
    strokeWith(cr, hex(0x7a4a08), 3);
    // strokeWith leaves the rim as the current path, and the inner ring's stroke would draw over
    // it without this.
    cairo_new_path(cr);
    circle(cr, 50, 52, 30);
    strokeWith(cr, hex(0xc07a10), 3);
    cairo_new_path(cr);
    // The gradient below spans 35 to 71, which is this centre 53 plus and minus the outer radius
    // 18.
    star(cr, 50, 53, 18, 8, 5);
    fillVertical(cr, hex(0xfff6c4), hex(0xf0b030), 35, 71);
    strokeWith(cr, hex(0xa06010), 2);
    cairo_new_path(cr);
    gloss(cr, 36, 30, 14, 6, 0.7);
    return c.take();
}

// A shop badge: the item's picture on a ribbon rosette.
Surface badge(Surface (*icon)()) {
    Canvas c(120, 120);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) { star(m, 60, 60, 56, 48, 16); }, 0, 3, 6, 0.4);
    // Sixteen points with radii as close as 56 and 48 give a shallow zigzag edge instead of a
    // star. The shadow repeats these numbers.
    star(cr, 60, 60, 56, 48, 16);
    fillVertical(cr, hex(0xfff0c8), hex(0xffc36a), 4, 116);
    strokeWith(cr, hex(0xb0601a), 3);
    cairo_new_path(cr);
    circle(cr, 60, 60, 44);
    fillVertical(cr, hex(0xfff9ec), hex(0xffe2b0), 16, 104);
    cairo_new_path(cr);
    // The icon is painted afresh for every badge. At 0.8 its 100 pixels become 80, placed from x =
    // 20 to 100, centred across the 120-pixel canvas, and from y = 18 to 98, slightly high.
    paintSurface(cr, icon(), 20, 18, 0.8);
    return c.take();
}

// These wrappers fix the arguments because badge takes a plain function without parameters; the
// same functions are also registered directly as icons.
Surface smallPotion() { return potionIcon(0.7, 0xff6f8f); }
Surface midPotion() { return potionIcon(0.85, 0xff4a6a); }
Surface bigPotion() { return potionIcon(1.0, 0xd8203a); }
Surface staminaPack() { return giftBox(0xff8fbf, 0xfff07a); }
Surface itemPack() { return giftBox(0x6ab8ff, 0xffc23a); }
Surface fiveMoves() { return extraMoves("+5"); }

// The rosette's filling for items without a badge of their own.
Surface goldStar() {
    // Has no shadow or gloss of its own, unlike most icons here, as it is only used inside a
    // badge.
    Canvas c(100, 100);
    star(c.cr(), 50, 52, 40, 18, 5);
    fillVertical(c.cr(), hex(0xfff6a0), hex(0xffa51a), 12, 92);
    strokeWith(c.cr(), hex(0x8a4a08), 3);
    return c.take();
}

}  // namespace

// Item pictures and their badges share one painter, so a change to hammer or bomb shows in both.
// colourRemover is registered under two names and must stay right for each. The "+3" icon has no
// badge, so its argument is fixed in place without a named wrapper.
void addItemPainters(Painters& p) {
    p.add("Min_EnergyPotion.png", smallPotion);
    p.add("Mid_EnergyPotion.png", midPotion);
    p.add("EnergyCrucible.png", bigPotion);
    p.add("DaoJu_Hammer.png", hammer);
    p.add("CrossBomb.png", bomb);
    p.add("Lollipop.png", lollipop);
    p.add("AddFiveStep.png", fiveMoves);
    p.add("DaoJu_AddThreeStep.png", [] { return extraMoves("+3"); });
    p.add("UI_DaoJu_tongsexiao.png", colourRemover);
    p.add("DaoJu_tongsexiao.png", colourRemover);
    p.add("I_shop_daojubao.png", staminaPack);
    p.add("I_shop_nengliangbao.png", itemPack);
    p.add("I_normal_hongxin.png", heartIcon);
    p.add("I_normal_zhanshi.png", diamond);
    p.add("I_normal_jinbi.png", coin);
    p.add("I_normal_xiaoyaojibiaoqian.png", [] { return badge(midPotion); });
    p.add("I_normal_dayaojibiaoqian.png", [] { return badge(bigPotion); });
    p.add("I_normal_xingyuntiechui.png", [] { return badge(hammer); });
    p.add("I_normal_zhadan.png", [] { return badge(bomb); });
    p.add("I_normal_paotai.png", [] { return badge(lollipop); });
    p.add("I_normal_jiawubu.png", [] { return badge(fiveMoves); });
    p.add("I_normal_nengliangbao.png", [] { return badge(staminaPack); });
    p.add("I_normal_baojubao.png", [] { return badge(itemPack); });
    p.add("UI_Badge.png", [] { return badge(goldStar); });
}

}  // namespace assetgen
