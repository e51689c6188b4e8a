#pragma once
// A label drawn with a bitmap font (".fnt"): one quad per glyph from the
// font's page picture, on one line per line of text. Characters the font
// lacks are skipped. The content size is the text's width by the line
// height times the lines.
#include <memory>
#include <string>
#include <vector>

#include "engine/formats/bitmap_font.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class TextBMFont : public Widget {
 public:
  TextBMFont() = default;  // use create()
  struct Font;  // a parsed font with its page pictures, shared by its labels
  struct Glyph {
    Rect rect;  // in node space
    Rect uv;    // in the page picture, 0..1, v down
    int page = 0;
  };

  static TextBMFont* create(const std::string& text = "", const std::string& fntFile = "");

  void setFntFile(const std::string& fntFile);
  const std::string& getFntFile() const { return fntFile_; }
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::vector<Glyph>& getGlyphs() const { return glyphs_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  // Fonts are kept once read; this forgets them (when the assets change).
  static void clearFontCache();

 private:
  void layoutGlyphs();

  std::string text_;
  std::string fntFile_;
  std::shared_ptr<const Font> font_;
  std::vector<Glyph> glyphs_;
};

}  // namespace eng::ui
