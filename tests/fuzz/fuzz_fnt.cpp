/*
 * Feeds raw bytes to the bitmap font parser; in an accepted font each glyph must name an existing
 * page and end within scaleW and scaleH.
 */
#include "engine/formats/bitmap_font.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  auto font = eng::parseBitmapFont(eng::fuzz::asText(data, size), eng::fuzz::kSource);
  eng::fuzz::checkOutcome(font);
  if (font) {
    for (const auto& [id, glyph] : font->glyphs) {
      eng::fuzz::check(glyph.page >= 0 && std::size_t(glyph.page) < font->pages.size(), "glyph page exists");
      // An edge equal to the scale still passes.
      eng::fuzz::check(glyph.x + glyph.width <= font->scaleW && glyph.y + glyph.height <= font->scaleH,
                       "glyph inside its page");
    }
  }
  return 0;
}
