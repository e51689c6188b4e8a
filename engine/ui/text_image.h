#pragma once
// Text drawn into CPU pixels with SDL_ttf: the fill, and under it the
// outline, glow and shadow of the style. Images are cached by text and style.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng::ui {

struct TextImage {
  int width = 0, height = 0;  // pixels
  float scale = 1;            // pixels per point
  std::vector<uint8_t> rgba;  // straight alpha, top row first
  Vec2 fillOrigin;            // where the fill's top-left sits in the image, in pixels
  uint8_t alphaAt(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3]; }
};

enum class TextAlign { Left, Center, Right };

struct TextImageStyle {
  std::string fontPath;  // a resolved font file; empty draws nothing
  int fontSize = 20;
  Color4B color;
  struct Outline { Color4B color; int width = 1; };
  struct Shadow { Color4B color; Vec2 offset; int blur = 0; };  // offset in points, y up
  struct Glow { Color4B color; };
  std::optional<Outline> outline;
  std::optional<Shadow> shadow;
  std::optional<Glow> glow;
  TextAlign align = TextAlign::Left;  // of the lines of a text with line breaks
  // Points the whole picture may be wide, effects included: longer lines
  // are broken (see line_breaking.h). Zero keeps the lines as written.
  float wrapWidth = 0;
  // Pixels per point: sizes, widths and offsets above are in points and
  // drawn this much larger, so text stays sharp in a large window.
  float scale = 1;
};

// Null for an empty text or a font that cannot be opened (logged once).
// Pictures are kept by text and style up to kTextImageBudget bytes of
// pixels; past it the least recently asked-for ones no label shows go.
std::shared_ptr<const TextImage> renderTextImage(const std::string& utf8, const TextImageStyle& style);
inline constexpr std::size_t kTextImageBudget = 1u << 20;
// Bytes of text pictures kept now.
std::size_t textImageCacheBytes();

// Drops the cached images and the open fonts: the reset.
void clearTextImageCache();

}  // namespace eng::ui
