// The world map and the logo: a candy land climbing from a bakery garden at dusk to the night
// sky, cut into five screens that stack seamlessly; clouds, markers, the magic door, the guide.
#include "tools/assetgen/candy.h"
#include "tools/assetgen/monster_art.h"
#include "tools/assetgen/painters.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr int kScreenW = 480, kScreenH = 853, kScreens = 5;
constexpr double kMapH = kScreenH * kScreens;

// The stage path, x for a height above the bottom of the map. The markers of
// GameCsd/MainScene.layout.json sit on this curve; it leaves the bakery door at the bottom and
// reaches the castle door after ten turns. Its turns stay clear of the buttons at the screen's
// sides.
constexpr double kPathAmplitude = 126, kPathPeriod = 392.5, kPathTop = 3925;
double pathX(double height) { return kScreenW / 2.0 + kPathAmplitude * std::sin(2 * M_PI * height / kPathPeriod); }

// Deterministic pseudo-random numbers for scattered decoration.
double hash01(int i) {
    unsigned x = static_cast<unsigned>(i) * 2654435761u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return (x & 0xffff) / 65535.0;
}

// The whole map in map coordinates: y = 0 at the top (the last stages), kMapH at the bottom.
void drawMap(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kScreenW, kMapH);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kMapH);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.14, 0.10, 0.30);
    cairo_pattern_add_color_stop_rgb(sky, 0.3, 0.42, 0.25, 0.50);
    cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.93, 0.58, 0.50);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 1.00, 0.84, 0.62);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    for (int i = 0; i < 120; ++i) {  // stars in the upper sky
        double x = hash01(i) * kScreenW, y = hash01(i + 500) * kMapH * 0.45;
        star(cr, x, y, 2 + 3 * hash01(i + 900), 1, 4);
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.4 + 0.5 * hash01(i + 77));
        cairo_fill(cr);
    }
    // Rolling candy hills on both sides, all the way up.
    const unsigned hills[] = {0x8fd07a, 0xf7b0c8, 0xb99ae8, 0x7ac8e0, 0xf0c07a};
    for (int i = 0; i < 26; ++i) {
        double y = kMapH - i * 170 + 40 * hash01(i + 31);
        double left = hash01(i + 7) < 0.5;
        double cx = left ? -40 + 60 * hash01(i + 3) : kScreenW + 40 - 60 * hash01(i + 3);
        double r = 110 + 60 * hash01(i + 11);
        circle(cr, cx, y, r);
        Rgb c = hex(hills[i % 5]);
        fillVertical(cr, lighter(c, 0.2), darker(c, 0.15), y - r, y + r);
        strokeWith(cr, darker(c, 0.3), 4);
        cairo_new_path(cr);
        cairo_arc(cr, cx, y, r - 12, M_PI * 1.15, M_PI * 1.6);
        strokeWith(cr, {1, 1, 1, 0.35}, 8);
        cairo_new_path(cr);
    }
    // The winding path of the stages.
    cairo_new_path(cr);
    for (double height = 0; height <= kPathTop; height += 4) cairo_line_to(cr, pathX(height), kMapH - height);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeWith(cr, hex(0xb0703a, 0.9), 46);
    strokeWith(cr, hex(0xffe9c8), 36);
    cairo_set_dash(cr, (const double[]){14, 16}, 2, 0);
    strokeWith(cr, hex(0xff8fb8), 6);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    // Lollipop trees and gumdrops along the way.
    for (int i = 0; i < 60; ++i) {
        double x = hash01(i + 200) < 0.5 ? 20 + 70 * hash01(i + 300) : kScreenW - 20 - 70 * hash01(i + 300);
        double y = 60 + hash01(i + 400) * (kMapH - 120);
        if (std::abs(x - pathX(kMapH - y)) < 50) continue;  // keep the road clear
        if (hash01(i + 600) < 0.5) {
            cairo_rectangle(cr, x - 2, y, 4, 26);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
            circle(cr, x, y, 14);
            setColour(cr, hex(hills[(i + 2) % 5]));
            cairo_fill_preserve(cr);
            strokeWith(cr, {1, 1, 1, 0.8}, 3);
            cairo_new_path(cr);
        } else {
            cairo_new_path(cr);
            cairo_arc(cr, x, y + 12, 12, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            Rgb c = hex(hills[(i + 4) % 5]);
            fillVertical(cr, lighter(c, 0.3), c, y, y + 12);
            cairo_new_path(cr);
        }
    }
}

// The bakery where the path starts, at the bottom of the map.
void bakery(cairo_t* cr, double cx, double base) {
    roundedRect(cr, cx - 90, base - 120, 180, 120, 10);
    fillVertical(cr, hex(0xfff0dc), hex(0xf0cfa8), base - 120, base);
    strokeWith(cr, hex(0x6a3a1a), 4);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 110, base - 118);
    cairo_line_to(cr, cx, base - 190);
    cairo_line_to(cr, cx + 110, base - 118);
    cairo_close_path(cr);
    fillVertical(cr, hex(0xff9fc4), hex(0xe0507e), base - 190, base - 118);
    strokeWith(cr, hex(0x6a1436), 4);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {  // awning
        cairo_rectangle(cr, cx - 90 + i * 30, base - 118, 30, 22);
        setColour(cr, i % 2 ? hex(0xffffff) : hex(0xff7fb8));
        cairo_fill(cr);
    }
    roundedRect(cr, cx - 22, base - 70, 44, 70, 20);
    fillVertical(cr, hex(0xb06a3a), hex(0x7a4020), base - 70, base);
    strokeWith(cr, hex(0x4a2010), 3);
    cairo_new_path(cr);
    for (double x : {cx - 62, cx + 38}) {
        roundedRect(cr, x, base - 80, 24, 30, 6);
        fillVertical(cr, hex(0xfff3b0), hex(0xffb84a), base - 80, base - 50);
        strokeWith(cr, hex(0x6a3a1a), 3);
        cairo_new_path(cr);
    }
    circle(cr, cx, base - 150, 18);  // the doughnut sign
    setColour(cr, hex(0xf8c531));
    cairo_fill_preserve(cr);
    strokeWith(cr, hex(0x6a3a1a), 3);
    cairo_new_path(cr);
    circle(cr, cx, base - 150, 6);
    setColour(cr, hex(0xe0507e));
    cairo_fill(cr);
}

// The candy castle at the top, where the last stage waits.
void castle(cairo_t* cr, double cx, double base) {
    auto tower = [&](double x, double w, double h, unsigned roof) {
        cairo_rectangle(cr, x - w / 2, base - h, w, h);
        fillVertical(cr, hex(0xfff4fa), hex(0xf0c8dc), base - h, base);
        strokeWith(cr, hex(0x7a2a58), 4);
        cairo_new_path(cr);
        cairo_move_to(cr, x - w / 2 - 8, base - h);
        cairo_line_to(cr, x, base - h - w * 1.1);
        cairo_line_to(cr, x + w / 2 + 8, base - h);
        cairo_close_path(cr);
        fillVertical(cr, lighter(hex(roof), 0.3), hex(roof), base - h - w * 1.1, base - h);
        strokeWith(cr, hex(0x4a1040), 4);
        cairo_new_path(cr);
        roundedRect(cr, x - 8, base - h + 20, 16, 24, 8);
        setColour(cr, hex(0xffe27a));
        cairo_fill(cr);
    };
    tower(cx - 80, 50, 150, 0x9c5ad6);
    tower(cx + 80, 50, 150, 0x9c5ad6);
    tower(cx, 80, 210, 0xff7fb8);
    roundedRect(cr, cx - 24, base - 60, 48, 60, 24);
    fillVertical(cr, hex(0xb06a3a), hex(0x7a4020), base - 60, base);
}

Surface mapScreen(int index) {  // 1 at the bottom of the map, 5 at the top
    Canvas c(kScreenW, kScreenH);
    cairo_translate(c.cr(), 0, -(kMapH - index * kScreenH));
    drawMap(c.cr());
    bakery(c.cr(), kScreenW / 2.0, kMapH - 20);
    castle(c.cr(), kScreenW / 2.0, 340);
    return c.take();
}

Surface cloud(int w, int h, int seed) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto shape = [=](cairo_t* m) {
        roundedRect(m, w * 0.06, h * 0.5, w * 0.88, h * 0.36, h * 0.18);
        const double puffs[][3] = {{0.24, 0.56, 0.24}, {0.42, 0.42, 0.32}, {0.62, 0.46, 0.28}, {0.78, 0.6, 0.2}};
        for (int i = 0; i < 4; ++i) {
            double r = h * puffs[i][2] * (0.9 + 0.2 * hash01(seed + i));
            circle(m, w * puffs[i][0], h * puffs[i][1], r);
        }
    };
    softShadow(c, shape, 0, 4, 8, 0.25);
    shape(cr);
    // See-through, so that a marker the cloud drifts over still reads.
    fillVertical(cr, hex(0xffffff, 0.72), hex(0xffdcea, 0.72), 0, h * 0.9);
    cairo_new_path(cr);
    gloss(cr, w * 0.38, h * 0.3, w * 0.14, h * 0.08, 0.8);
    return c.take();
}

Surface marker(Rgb colour, Rgb outline, bool glowing) {
    Canvas c(80, 80);
    if (glowing) glow(c, [](cairo_t* m) { circle(m, 40, 40, 30); }, hex(0xfff0a0), 12);
    candyDisc(c, 40, 39, 30, colour, outline);
    circle(c.cr(), 40, 40, 18);
    setColour(c.cr(), {1, 1, 1, 0.35});
    cairo_fill(c.cr());
    return c.take();
}

Surface lockedMarker() {
    Canvas c(80, 80);
    candyDisc(c, 40, 39, 30, hex(0xb8b0a8), hex(0x4a4038));
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_arc(cr, 40, 36, 8, M_PI, 2 * M_PI);
    strokeWith(cr, hex(0x6a625a), 4);
    cairo_new_path(cr);
    roundedRect(cr, 30, 36, 20, 16, 4);
    fillVertical(cr, hex(0xf0e0c0), hex(0xc0a070), 36, 52);
    return c.take();
}

// The magic door: a tall candy-cane arch, closed with a glowing keyhole or standing open on a
// warm light (the open one lies under the closed one on the map until the door opens).
Surface door(bool open) {
    Canvas c(200, 240);
    cairo_t* cr = c.cr();
    auto arch = [](cairo_t* m) {
        cairo_new_path(m);
        cairo_move_to(m, 20, 232);
        cairo_line_to(m, 20, 100);
        cairo_arc(m, 100, 100, 80, M_PI, 2 * M_PI);
        cairo_line_to(m, 180, 232);
        cairo_close_path(m);
    };
    softShadow(c, arch, 0, 4, 10, 0.45);
    arch(cr);
    if (open) fillRadial(cr, 100, 170, 130, hex(0xfffbe0), hex(0xffb84a));
    else fillVertical(cr, hex(0xb88af0), hex(0x5a2a9a), 20, 232);
    strokeWith(cr, hex(0x2a0e4a), 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 232);
    cairo_line_to(cr, 20, 100);
    cairo_arc(cr, 100, 100, 80, M_PI, 2 * M_PI);
    cairo_line_to(cr, 180, 232);
    strokeWith(cr, hex(0xffffff), 12);
    cairo_set_dash(cr, (const double[]){14, 14}, 2, 0);
    strokeWith(cr, hex(0xe9443f), 12);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    if (open) {
        for (int i = 0; i < 7; ++i) {  // sparkles in the doorway
            star(cr, 50 + 100 * hash01(i + 40), 110 + 110 * hash01(i + 60), 4 + 4 * hash01(i + 80), 1.5, 4);
            setColour(cr, hex(0xffffff, 0.9));
            cairo_fill(cr);
        }
        return c.take();
    }
    glow(c, [](cairo_t* m) { circle(m, 100, 140, 22); }, hex(0xfff0a0), 16);
    circle(cr, 100, 132, 12);
    cairo_move_to(cr, 92, 136);
    cairo_line_to(cr, 108, 136);
    cairo_line_to(cr, 104, 166);
    cairo_line_to(cr, 96, 166);
    cairo_close_path(cr);
    setColour(cr, hex(0x2a0e4a));
    cairo_fill(cr);
    return c.take();
}

// The guide: a little chef doughnut with a hat.
Surface guide() {
    Canvas c(110, 130);
    cairo_t* cr = c.cr();
    paintSurface(cr, monsterPicture(2, 104), 3, 24);
    auto hat = [](cairo_t* m) {
        circle(m, 38, 24, 15);
        circle(m, 55, 16, 18);
        circle(m, 72, 24, 15);
        roundedRect(m, 32, 26, 46, 18, 5);
    };
    softShadow(c, hat, 0, 2, 5, 0.3);
    // Outline first, fill over it: the puffs merge into one silhouette.
    hat(cr);
    strokeWith(cr, hex(0x8a7a6a), 5);
    fillVertical(cr, hex(0xffffff), hex(0xe8e4e0), 0, 44);
    cairo_new_path(cr);
    roundedRect(cr, 32, 34, 46, 10, 4);
    setColour(cr, hex(0xff8fb8));
    cairo_fill(cr);
    return c.take();
}

// The logo screen: the bakery window at dusk, the title and a row of monsters.
Surface logo() {
    Canvas c(kScreenW, kScreenH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    fillVertical(cr, hex(0x4a2a5e), hex(0xf7a86a), 0, kScreenH);
    cairo_new_path(cr);
    for (int i = 0; i < 40; ++i) {
        circle(cr, hash01(i) * kScreenW, hash01(i + 50) * 360, 1 + 2 * hash01(i + 90));
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.7);
        cairo_fill(cr);
    }
    // Awning.
    for (int i = 0; i < 8; ++i) {
        cairo_rectangle(cr, i * 60, 470, 60, 60);
        setColour(cr, i % 2 ? hex(0xffffff) : hex(0xff7fb8));
        cairo_fill(cr);
        circle(cr, i * 60 + 30, 530, 30);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 560, kScreenW, kScreenH - 560);
    fillVertical(cr, hex(0xa8643a), hex(0x5e341d), 560, kScreenH);
    cairo_new_path(cr);
    // The shop window ends well above the prompt at 100 points from the bottom.
    roundedRect(cr, 40, 572, 400, 146, 20);
    fillVertical(cr, hex(0xffe9b0, 0.9), hex(0xffb86a, 0.9), 572, 718);
    strokeWith(cr, hex(0x5a2a10), 6);
    cairo_new_path(cr);
    for (int i = 0; i < kMonsterCount; ++i)  // two shelves of four in the shop window
        paintSurface(cr, monsterPicture(i, 76), 52 + (i % 4) * 96 + (i / 4) * 0, 570 + (i / 4) * 70, 1.0);
    outlinedText(cr, "Glazeberry", kScreenW / 2.0 + 3, 250 + 5,
                 {78, {0.3, 0.1, 0.05, 0.5}, {0.3, 0.1, 0.05, 0.5}, {0.3, 0.1, 0.05, 0.5}, 16});
    outlinedText(cr, "Glazeberry", kScreenW / 2.0, 250, {78, hex(0xfff0f6), hex(0xff5a9a), hex(0x5a1030), 14});
    outlinedText(cr, "甜甜圈烘焙坊", kScreenW / 2.0, 340, {40, hex(0xfff6c4), hex(0xffa531), hex(0x5a2410), 8});
    return c.take();
}

// The editor's background: a quiet checked tablecloth.
Surface editorBackground() {
    Canvas c(kScreenW, kScreenH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    setColour(cr, hex(0xfff3e6));
    cairo_fill(cr);
    for (int x = 0; x < kScreenW; x += 40)
        for (int y = 0; y < kScreenH; y += 40)
            if ((x / 40 + y / 40) % 2 == 0) {
                cairo_rectangle(cr, x, y, 40, 40);
                setColour(cr, hex(0xf6dcc8));
                cairo_fill(cr);
            }
    return c.take();
}

// The program's icon on a desktop: the pink doughnut on a dusk-coloured tile.
Surface desktopIcon() {
    constexpr int kSide = 256;
    Canvas c(kSide, kSide);
    cairo_t* cr = c.cr();
    roundedRect(cr, 8, 8, kSide - 16, kSide - 16, 48);
    fillVertical(cr, hex(0x6a3a78), hex(0xe6887a), 8, kSide - 8);
    strokeWith(cr, hex(0xfff0f6), 8);
    cairo_new_path(cr);
    paintSurface(cr, monsterPicture(5, 200), 28, 32, 1.0);
    return c.take();
}

}  // namespace

void addMapPainters(Painters& p) {
    p.add("P_Background_yun_01.png", [] { return cloud(260, 130, 1); });
    p.add("P_Background_yun_02.png", [] { return cloud(210, 110, 9); });
    for (int i = 1; i <= kScreens; ++i)
        p.add("P_Map_BG0" + std::to_string(i) + ".png", [i] { return mapScreen(i); });
    p.add("P_Map_marker.png", [] { return marker(hex(0xff7fb8), hex(0x7a1e48), false); });
    p.add("P_Map_marker_now.png", [] { return marker(hex(0xffc23a), hex(0x7a4a08), true); });
    p.add("P_Map_marker_lock.png", lockedMarker);
    p.add("P_Map_door.png", [] { return door(false); });
    p.add("P_Map_door_open.png", [] { return door(true); });
    p.add("P_Map_guide.png", guide);
    p.add("P_main_BG01.jpg", logo);
    p.add("glazeberry.png", desktopIcon);
    p.add("P_game_BG02.png", editorBackground);
}

}  // namespace assetgen
