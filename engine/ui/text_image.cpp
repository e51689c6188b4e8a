#include "engine/ui/text_image.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/services/byte_bounded_map.h"
#include "engine/services/log.h"
#include "engine/ui/line_breaking.h"

namespace eng::ui {

namespace {

constexpr float kGlowRadius = 3;  // points
// A picture larger than this is refused: no label of the game comes near
// it, and a damaged layout cannot ask for gigabytes.
constexpr long kMaxTextPixels = 2048L * 2048;

// One coverage byte per pixel, rows packed without padding.
struct Mask {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
  // Outside the mask the coverage is 0, so callers may read past its edges.
  uint8_t at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : alpha[std::size_t(y) * width + x];
  }
};

// One open font per file, set to the size and outline asked for: a face of
// the CJK font costs about half a megabyte, and every size of every label
// (times the window's scale) used to open one of its own, without bound.
class FontCache {
 public:
  ~FontCache() { clear(); }
  // Good until the next get.
  TTF_Font* get(const std::string& path, int size, int outline) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      log(LogLevel::Error, "font", "cannot start SDL_ttf: %s", TTF_GetError());
      return nullptr;
    }
    auto it = fonts_.find(path);
    if (it == fonts_.end()) {
      TTF_Font* opened = TTF_OpenFont(path.c_str(), size);
      if (!opened) log(LogLevel::Warn, "font", "%s: cannot open: %s", path.c_str(), TTF_GetError());
      it = fonts_.emplace(path, Open{opened, size, 0}).first;
    }
    Open& font = it->second;
    if (!font.font) return nullptr;
    if (font.size != size) {
      if (TTF_SetFontSize(font.font, size) != 0) {
        log(LogLevel::Warn, "font", "%s: no size %d: %s", path.c_str(), size, TTF_GetError());
        return nullptr;
      }
      font.size = size;
    }
    if (font.outline != outline) TTF_SetFontOutline(font.font, font.outline = outline);
    return font.font;
  }
  void clear() {
    for (auto& [path, font] : fonts_)
      if (font.font) TTF_CloseFont(font.font);
    fonts_.clear();
  }

 private:
  struct Open {
    TTF_Font* font;  // null for a file that cannot be opened (logged once)
    int size;
    int outline;
  };
  std::map<std::string, Open> fonts_;
};

FontCache& fonts() {
  static FontCache cache;
  return cache;
}

// A text picture a label still shows stays with the label, whatever the cache drops.
ByteBoundedMap<std::string, std::shared_ptr<const TextImage>>& images() {
  // A count above one means someone besides the cache holds the picture; a cached null counts
  // zero.
  static ByteBoundedMap<std::string, std::shared_ptr<const TextImage>> cache(
      kTextImageBudget, [](const std::shared_ptr<const TextImage>& image) { return image.use_count() > 1; });
  return cache;
}

int wrapAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Left: break;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

// The pixel size the text will take, measured line by line without drawing;
// summed, the lines' widths are added up: the least any wrapping of it takes.
long measuredPixels(TTF_Font* font, const std::string& text, bool summed) {
  long width = 0, lines = 0;
  // The `<=` lets the empty line after a trailing break count.
  for (std::size_t from = 0; from <= text.size(); ++lines) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    int w = 0, h = 0;
    if (end > from && TTF_SizeUTF8(font, text.substr(from, end - from).c_str(), &w, &h) == 0)
      width = summed ? width + w : std::max(width, long(w));
    from = end + 1;
  }
  return (summed ? width : width * lines) * TTF_FontLineSkip(font);
}

Mask renderMask(TTF_Font* font, const std::string& text, TextAlign align) {
  Mask mask;
  TTF_SetFontWrappedAlign(font, wrapAlign(align));
  // Wrap length 0 breaks at line breaks alone. White is used because just the alpha is kept;
  // colours come later in paint().
  SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  // A failure gives a mask of width 0, which compose() checks for on the fill.
  if (!drawn) return mask;
  // RGBA32 puts alpha in the fourth byte of each pixel on any byte order, which the copy below
  // relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return mask;
  mask.width = rgba->w;
  mask.height = rgba->h;
  mask.alpha.resize(std::size_t(mask.width) * mask.height);
  SDL_LockSurface(rgba);
  for (int y = 0; y < mask.height; ++y) {
    // Rows are stepped by pitch, as a surface may pad them beyond width * 4.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch;
    for (int x = 0; x < mask.width; ++x) mask.alpha[std::size_t(y) * mask.width + x] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return mask;
}

// Two box passes each way: close enough to a Gaussian of that radius.
Mask blurred(const Mask& in, int radius) {
  if (radius <= 0) return in;
  Mask out = in;
  std::vector<int> line;
  auto pass = [&](bool horizontal) {
    const int n = horizontal ? out.width : out.height, lines = horizontal ? out.height : out.width;
    line.resize(n);
    for (int l = 0; l < lines; ++l) {
      auto px = [&](int i) -> uint8_t& {
        return horizontal ? out.alpha[std::size_t(l) * out.width + i] : out.alpha[std::size_t(i) * out.width + l];
      };
      // The line is copied first, since the results overwrite the pixels the window still has to
      // read.
      for (int i = 0; i < n; ++i) line[i] = px(i);
      int sum = 0;
      for (int i = -radius; i <= radius; ++i) sum += i >= 0 && i < n ? line[i] : 0;
      for (int i = 0; i < n; ++i) {
        px(i) = static_cast<uint8_t>(sum / (2 * radius + 1));
        const int add = i + radius + 1, drop = i - radius;
        if (add < n) sum += line[add];
        if (drop >= 0) sum -= line[drop];
      }
    }
  };
  for (int k = 0; k < 2; ++k) {
    pass(true);
    pass(false);
  }
  return out;
}

// `mask` moved by (dx, dy) onto a canvas of the given size.
Mask placed(const Mask& mask, int width, int height, int dx, int dy) {
  // The canvas starts at zero coverage; whatever lands outside it is dropped.
  Mask out{width, height, std::vector<uint8_t>(std::size_t(width) * height)};
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const int tx = x + dx, ty = y + dy;
      if (tx >= 0 && ty >= 0 && tx < width && ty < height) out.alpha[std::size_t(ty) * width + tx] = mask.at(x, y);
    }
  return out;
}

// Straight-alpha "over" of a colour through a mask.
void paint(TextImage& image, const Mask& mask, const Color4B& color, float gain = 1) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // The gain lifts the coverage before the cap and before the colour's own alpha: with gain 2,
      // coverage 100 acts as 200, and 150 as full.
      const float a = std::min(1.0f, mask.at(x, y) / 255.0f * gain) * (color.a / 255.0f);
      // Also keeps oa above zero for the division in mix().
      if (a <= 0) continue;
      uint8_t* px = &image.rgba[(std::size_t(y) * image.width + x) * 4];
      const float da = px[3] / 255.0f;
      // Half-covered 200 over opaque 100 gives oa = 1 and a channel of 150.
      const float oa = a + da * (1 - a);
      auto mix = [&](uint8_t src, uint8_t dst) {
        return static_cast<uint8_t>(std::lround((src * a + dst * da * (1 - a)) / oa));
      };
      px[0] = mix(color.r, px[0]);
      px[1] = mix(color.g, px[1]);
      px[2] = mix(color.b, px[2]);
      px[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
}

// Holds every style field compose() reads; a new field that changes the pixels must be added here,
// or labels would share the wrong picture. The text comes last because it may contain the
// separator itself.
std::string cacheKey(const std::string& text, const TextImageStyle& s) {
  auto c = [](const Color4B& k) { return std::to_string((k.r << 24) | (k.g << 16) | (k.b << 8) | k.a) + ","; };
  std::string key = s.fontPath + "|" + std::to_string(s.fontSize) + "|" + c(s.color) + std::to_string(int(s.align)) +
                    "|x" + std::to_string(s.scale) + "|w" + std::to_string(s.wrapWidth);
  if (s.outline) key += "|o" + c(s.outline->color) + std::to_string(s.outline->width);
  if (s.shadow)
    key += "|s" + c(s.shadow->color) + std::to_string(s.shadow->offset.x) + "," + std::to_string(s.shadow->offset.y) +
           "," + std::to_string(s.shadow->blur);
  if (s.glow) key += "|g" + c(s.glow->color);
  return key + "|" + text;
}

// The text with a line break wherever a line would be wider than `pixels`.
std::string wrapped(TTF_Font* font, const std::string& text, int pixels) {
  // SDL_ttf needs a terminated string, hence the copy of the view. A piece that cannot be measured
  // counts as width 0.
  const auto width = [font](std::string_view piece) {
    int w = 0, h = 0;
    return piece.empty() || TTF_SizeUTF8(font, std::string(piece).c_str(), &w, &h) != 0 ? 0.0f : float(w);
  };
  const std::vector<std::string> lines = breakLines(text, float(pixels), width);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

// Returns null when the font cannot be opened, the text is too large or the fill does not render.
std::shared_ptr<const TextImage> compose(const std::string& written, const TextImageStyle& style) {
  const float scale = std::clamp(style.scale, 0.25f, 8.0f);
  auto px = [scale](float points) { return static_cast<int>(std::lround(points * scale)); };
  // 20 points at scale 2 open the font at 40 pixels.
  const int size = std::clamp(px(float(style.fontSize)), 1, 512);
  TTF_Font* fillFont = fonts().get(style.fontPath, size, 0);
  if (!fillFont) return nullptr;

  // Pixels the outline, glow and shadow add around the glyphs.
  const int ow = style.outline ? std::clamp(px(float(style.outline->width)), 0, 64) : 0;
  const int glow = style.glow ? std::max(1, px(kGlowRadius)) : 0;
  int sx = 0, sy = 0, blur = 0;
  if (style.shadow) {
    sx = px(style.shadow->offset.x);
    sy = px(-style.shadow->offset.y);  // y up in points, down in pixels
    blur = std::clamp(px(float(style.shadow->blur)), 0, 64);
  }
  // Glow and shadow spread from the same glyphs, so each side takes the larger need and not the
  // sum. A shadow of (2, -2) points without blur at scale 2 gives sx = sy = 4: margins of 4 right
  // and bottom, 0 left and top. A glow of 6 pixels raises all four to 6.
  const int left = std::max(glow, std::max(0, -sx) + blur), right = std::max(glow, std::max(0, sx) + blur);
  const int top = std::max(glow, std::max(0, -sy) + blur), bottom = std::max(glow, std::max(0, sy) + blur);

  const bool wrap = style.wrapWidth > 0;
  auto tooLarge = [&](const std::string& text, bool summed) {
    if (measuredPixels(fillFont, text, summed) <= kMaxTextPixels) return false;
    log(LogLevel::Warn, "font", "a text of %zu bytes at size %d is too large to draw", written.size(), size);
    return true;
  };
  // Measured before wrapping too, so a huge text is not broken up for nothing.
  if (tooLarge(written, wrap)) return nullptr;
  // Outline and margins come off the wrap width so that the whole picture fits the box: 100 points
  // at scale 2, with an outline of 2 pixels and 4 on the right, leave 200 - 4 - 4 = 192. The floor
  // of 1 keeps the width positive in a narrow box.
  const std::string text = wrap ? wrapped(fillFont, written, std::max(1, px(style.wrapWidth) - 2 * ow - left - right)) : written;
  // The first check was a lower bound; now that the lines are known, the widest line times their
  // number can be larger.
  if (wrap && tooLarge(text, false)) return nullptr;
  const Mask fill = renderMask(fillFont, text, style.align);
  if (fill.width == 0) return nullptr;

  // The glyphs with their outline, the base of glow and shadow.
  Mask outline;
  if (ow > 0) {
    // Without an outline font the mask stays empty, and the base below falls back to the fill.
    if (TTF_Font* outlineFont = fonts().get(style.fontPath, size, ow)) outline = renderMask(outlineFont, text, style.align);
  }
  // The outline grows the glyphs by ow on each side; the maximum also covers an outline mask that
  // comes out larger.
  const int bw = std::max(fill.width + 2 * ow, outline.width), bh = std::max(fill.height + 2 * ow, outline.height);

  auto image = std::make_shared<TextImage>();
  image->scale = scale;
  image->width = bw + left + right;
  image->height = bh + top + bottom;
  image->rgba.assign(std::size_t(image->width) * image->height * 4, 0);
  image->fillOrigin = Vec2(float(left + ow), float(top + ow));

  // The fill sits ow further in than the outline mask, which centres it in its outline.
  const Mask fillOnCanvas = placed(fill, image->width, image->height, left + ow, top + ow);
  Mask base = ow > 0 ? placed(outline, image->width, image->height, left, top) : fillOnCanvas;
  // Merging in the fill leaves no holes in the base where the outline mask lacks coverage.
  for (std::size_t i = 0; i < base.alpha.size(); ++i) base.alpha[i] = std::max(base.alpha[i], fillOnCanvas.alpha[i]);

  // Painted from back to front, so this order decides what covers what. The shadow is moved before
  // it is blurred, and it includes the outline.
  if (style.shadow) paint(*image, blurred(placed(base, image->width, image->height, sx, sy), blur), style.shadow->color);
  if (style.glow) paint(*image, blurred(base, glow), style.glow->color, 2);
  // The outline colour also lies under the fill, so it shows through a translucent text colour.
  if (ow > 0) paint(*image, base, style.outline->color);
  paint(*image, fillOnCanvas, style.color);
  return image;
}

}  // namespace

std::shared_ptr<const TextImage> renderTextImage(const std::string& utf8, const TextImageStyle& style) {
  if (utf8.empty() || style.fontPath.empty()) return nullptr;
  const std::string key = cacheKey(utf8, style);
  auto& cache = images();
  // A null kept from an earlier failure is returned too, so a text that cannot be drawn is not
  // composed on each call.
  if (const auto* kept = cache.find(key)) return *kept;
  auto image = compose(utf8, style);
  // The key counts towards the budget since it contains the whole text; a null picture costs its
  // key alone.
  cache.insert(key, image, key.size() + (image ? image->rgba.size() : 0));
  return image;
}

std::size_t textImageCacheBytes() { return images().bytes(); }

// Labels keep the pictures they hold. Dropping the fonts also forgets failed opens, so those paths
// are tried again.
void clearTextImageCache() {
  images().clear();
  fonts().clear();
}

}  // namespace eng::ui
