/*
 * Lays out and draws text from a bitmap font. setFntFile() fetches the parsed font from a cache
 * shared by the labels, and layoutGlyphs() turns the text into positioned quads whenever the text
 * or font changes, so draw() has just to submit them. Glyph page numbers index the font's page
 * list, which therefore keeps a slot even for a page without a picture.
 */
#include "engine/ui/text_bmfont.h"

#include <map>

#include "engine/graphics/quad_util.h"
#include "engine/graphics/texture_cache.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"

namespace eng::ui {

// A parsed font and its page pictures, shared by every label of that file.
struct TextBMFont::Font {
  FontData data;
  std::vector<RefPtr<Texture2D>> pages;
};

namespace {

// Keyed by resolved path, so different names for one file share a font.
std::map<std::string, std::shared_ptr<const TextBMFont::Font>>& fontCache() {
  static std::map<std::string, std::shared_ptr<const TextBMFont::Font>> cache;
  return cache;
}

// Decodes UTF-8; a malformed byte stands for itself (it will match no glyph).
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow, and the mask keeps its payload bits: E4 B8 AD has
    // two more bytes, starts from 4 and ends as U+4E2D.
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    // A sequence cut off by the end of the text counts as malformed.
    bool ok = i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Skips a single byte, so a valid character right after the bad one is still decoded.
    if (!ok) {
      out.push_back(b);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::shared_ptr<const TextBMFont::Font> loadFont(const std::string& fntFile) {
  // Failures are not cached: the next call for the same file tries, and warns, again.
  if (!files::isFileExist(fntFile)) {
    log(LogLevel::Warn, "bmfont", "%s: no such bitmap font", fntFile.c_str());
    return nullptr;
  }
  const std::string path = files::fullPathForFilename(fntFile);
  auto& cache = fontCache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  Parsed<FontData> parsed = parseBitmapFont(files::getStringFromFile(path), fntFile);
  if (!parsed) {
    log(LogLevel::Warn, "bmfont", "%s", parsed.error().c_str());
    return nullptr;
  }
  auto font = std::make_shared<TextBMFont::Font>();
  font->data = std::move(parsed).value();
  // Page names are relative to the font file. With no slash in the path, npos + 1 wraps to 0 and
  // the folder is empty.
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  for (const std::string& page : font->data.pages)
    font->pages.emplace_back(page.empty() ? nullptr : TextureCache::getInstance()->addImage(folder + page));
  cache[path] = font;
  return font;
}

}  // namespace

// Labels share ownership of their font, so they go on drawing with the old one until their next
// setFntFile().
void TextBMFont::clearFontCache() { fontCache().clear(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
  TextBMFont* label = createWithInit<TextBMFont>();
  label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  label->text_ = text;
  label->setFntFile(fntFile);
  return label;
}

// The name is kept even if loading fails; the label then has zero size and draws nothing.
void TextBMFont::setFntFile(const std::string& fntFile) {
  fntFile_ = fntFile;
  font_ = fntFile.empty() ? nullptr : loadFont(fntFile);
  layoutGlyphs();
}

void TextBMFont::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layoutGlyphs();
}

void TextBMFont::layoutGlyphs() {
  glyphs_.clear();
  if (!font_) {
    setContentSize(Size::ZERO);
    return;
  }
  const FontData& data = font_->data;
  const std::vector<char32_t> text = codePoints(text_);
  int lines = 1;
  // A trailing line break counts too: "a\n" is two lines high.
  for (char32_t c : text) lines += c == '\n';
  const float height = float(data.lineHeight) * lines;
  float penX = 0, width = 0, lineTop = height;
  char32_t previous = 0;
  for (char32_t c : text) {
    if (c == '\n') {
      penX = 0;
      lineTop -= float(data.lineHeight);
      // Kerning does not reach across a line break.
      previous = 0;
      continue;
    }
    auto it = data.glyphs.find(c);
    // A skipped character leaves `previous` alone, so its neighbours are kerned as if adjacent.
    if (it == data.glyphs.end()) continue;
    const FontGlyph& g = it->second;
    if (auto k = data.kernings.find({previous, c}); k != data.kernings.end()) penX += float(k->second);
    previous = c;
    // A glyph without area, such as a space, gets no quad but still moves the pen.
    if (g.width > 0 && g.height > 0) {
      Glyph glyph;
      glyph.page = g.page;
      // yOffset runs down from the top of the line: with lineTop 40, yOffset 6 and height 20 the
      // quad spans y 14 to 34.
      glyph.rect = Rect(penX + g.xOffset, lineTop - g.yOffset - g.height, float(g.width), float(g.height));
      const Texture2D* page = g.page >= 0 && std::size_t(g.page) < font_->pages.size() ? font_->pages[g.page].get() : nullptr;
      // Prefers the page size stated by the font, so a page picture of another resolution still
      // maps correctly. The last fallback of 1 avoids dividing by zero.
      const float pw = data.scaleW > 0 ? float(data.scaleW) : page ? float(page->getPixelsWide()) : 1;
      const float ph = data.scaleH > 0 ? float(data.scaleH) : page ? float(page->getPixelsHigh()) : 1;
      glyph.uv = Rect(g.x / pw, g.y / ph, g.width / pw, g.height / ph);
      glyphs_.push_back(glyph);
    }
    penX += float(g.xAdvance);
    width = std::max(width, penX);
  }
  setContentSize(Size(width, height));
}

void TextBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!font_) return;
  const Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
  for (const Glyph& glyph : glyphs_) {
    // A glyph whose page is missing keeps its room in the line but is not drawn.
    if (glyph.page < 0 || std::size_t(glyph.page) >= font_->pages.size() || !font_->pages[glyph.page]) continue;
    QuadCommand quad;
    quad.texture = font_->pages[glyph.page].get();
    setQuadCorners(quad, nodeToWorld, glyph.rect);
    setQuadUv(quad, glyph.uv);
    setQuadColor(quad, color);
    renderer.submit(quad);
  }
}

}  // namespace eng::ui
