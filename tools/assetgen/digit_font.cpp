/*
 * Renders a fixed set of characters into one page picture and builds the matching text
 * description. Glyphs are first measured on a throwaway canvas, since the page size depends on
 * their boxes, then packed, and then drawn and described in one loop. Both canvases must use the
 * same font and size, or the measured cells would not fit the drawn glyphs.
 */
#include "tools/assetgen/digit_font.h"

#include "tools/assetgen/packer.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace assetgen {

namespace {

constexpr double kSize = 40;     // font size in pixels
constexpr double kOutline = 6;   // outline stroke width (half of it lies outside the glyph)
// The outline reaches 3 pixels beyond the glyph and the shadow lies 2 pixels lower, so the lowest
// ink needs 3 + 2 = 5.
constexpr int kMargin = 5;       // room for the outline and the shadow around each glyph
const char kChars[] = "0123456789+-x:/";

}  // namespace

BitmapFont makeDigitFont() {
    Canvas probe(8, 8);
    useGameFont(probe.cr(), kSize);
    cairo_font_extents_t fe;
    cairo_font_extents(probe.cr(), &fe);
    const int base = static_cast<int>(std::ceil(fe.ascent));
    const int lineHeight = static_cast<int>(std::ceil(fe.ascent + fe.descent));

    struct Glyph {
        char c;
        cairo_text_extents_t e;
        int w, h;
    };
    std::vector<Glyph> glyphs;
    std::vector<PackBox> boxes;
    for (const char* p = kChars; *p; ++p) {
        char s[2] = {*p, 0};
        cairo_text_extents_t e;
        cairo_text_extents(probe.cr(), s, &e);
        int w = static_cast<int>(std::ceil(e.width)) + 2 * kMargin;
        int h = static_cast<int>(std::ceil(e.height)) + 2 * kMargin;
        glyphs.push_back({*p, e, w, h});
        // One more pixel on each side keeps neighbouring cells apart; the drawing loop adds 1 to
        // the box position to skip it.
        boxes.push_back({w + 2, h + 2});
    }
    PageSize page = packShelves(boxes, 1024);

    Canvas canvas(page.w, page.h);
    cairo_t* cr = canvas.cr();
    useGameFont(cr, kSize);
    std::ostringstream fnt;
    fnt << "info face=\"shuzi_0\" size=" << static_cast<int>(kSize)
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n"
        << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << page.w << " scaleH=" << page.h
        << " pages=1 packed=0\n"
        << "page id=0 file=\"shuzi_0.png\"\n"
        << "chars count=" << glyphs.size() << "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        int x = boxes[i].x + 1, y = boxes[i].y + 1;
        // Text is placed by its origin on the baseline; taking off the bearings puts the top left
        // of the glyph exactly kMargin inside its cell.
        double ox = x + kMargin - g.e.x_bearing, oy = y + kMargin - g.e.y_bearing;
        char s[2] = {g.c, 0};
        cairo_new_path(cr);
        cairo_move_to(cr, ox + 1, oy + 2);  // soft drop shadow under the outline
        cairo_text_path(cr, s);
        strokeWith(cr, {0.25, 0.08, 0.02, 0.45}, kOutline);
        cairo_new_path(cr);
        cairo_move_to(cr, ox, oy);
        cairo_text_path(cr, s);
        strokeWith(cr, hex(0x6a2a10), kOutline);
        // Filling after the stroke covers the inner half of the outline and leaves 3 pixels
        // visible outside the glyph.
        fillVertical(cr, hex(0xfff6c4), hex(0xffa531), oy + g.e.y_bearing, oy + g.e.y_bearing + g.e.height);
        cairo_new_path(cr);
        int xoffset = static_cast<int>(std::lround(g.e.x_bearing)) - kMargin;
        // The bearing is negative above the baseline: with base 38 and a bearing of -29 the cell
        // starts 38 - 29 - 5 = 4 pixels below the line top. The margin is taken off because the
        // cell includes it.
        int yoffset = base + static_cast<int>(std::lround(g.e.y_bearing)) - kMargin;
        // Two extra pixels make some room for the outlines between neighbouring characters.
        int advance = static_cast<int>(std::lround(g.e.x_advance)) + 2;
        fnt << "char id=" << static_cast<int>(g.c) << " x=" << x << " y=" << y << " width=" << g.w
            << " height=" << g.h << " xoffset=" << xoffset << " yoffset=" << yoffset << " xadvance=" << advance
            << " page=0 chnl=15\n";
    }
    return {fnt.str(), "shuzi_0.png", canvas.take()};
}

}  // namespace assetgen
