#pragma once
// Bitmap fonts: the common text ".fnt" layout, one tag and its key=value
// pairs a line (info, common, page, chars, char, kernings, kerning).
// Keys we do not use are skipped; see docs/formats/bitmap-font.md.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/formats/parse_result.h"

namespace eng {

struct FontGlyph {
  char32_t id = 0;
  int x = 0, y = 0, width = 0, height = 0;  // in the page picture, from its top-left
  int xOffset = 0, yOffset = 0;              // of the picture from the pen, y down
  int xAdvance = 0;
  int page = 0;
};

struct FontData {
  std::string face;
  int size = 0;
  int lineHeight = 0;
  int base = 0;
  int scaleW = 0, scaleH = 0;       // page size in pixels
  std::vector<std::string> pages;   // picture file per page id, relative to the .fnt
  std::map<char32_t, FontGlyph> glyphs;
  std::map<std::pair<char32_t, char32_t>, int> kernings;
};

inline constexpr int kMaxFontPages = 64;
inline constexpr int kMaxFontPageSize = 16384;

Parsed<FontData> parseBitmapFont(std::string_view bytes, std::string_view sourceName);

}  // namespace eng
