#pragma once
// A text label drawn with a font file: colour, outline, glow and shadow,
// rendered into a picture of its own (cached by text and style) at the
// window's pixels per point. Its content size is the rendered size in
// points, unless a text area is set, to whose width the text is wrapped.
#include <memory>
#include <string>

#include "engine/formats/layout_doc.h"
#include "engine/graphics/texture2d.h"
#include "engine/ui/text_image.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class Text : public Widget {
 public:
  Text() = default;  // use create()
  static Text* create(const std::string& text = "", const std::string& fontName = "", float fontSize = 20);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& fontName);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return style_.color; }

  void enableOutline(const Color4B& color, int width = 1);
  void enableShadow(const Color4B& color = {0, 0, 0, 255}, const Size& offset = {2, -2}, int blurRadius = 0);
  void enableGlow(const Color4B& color);
  void disableEffect();
  // Font, size, colour and effects of a layout record.
  void setStyle(const TextStyle& style);
  const TextImageStyle& getImageStyle() const { return style_; }

  void setTextHorizontalAlignment(HAlign align);
  void setTextVerticalAlignment(VAlign align);
  // A fixed box for the text: lines wider than the box are broken (between
  // words, or between any two Chinese characters), the lines aligned by the
  // horizontal alignment and the block placed by the vertical one. Zero
  // size: the box follows the text.
  void setTextAreaSize(const Size& size);

  // The rendered picture (null for an empty text or when no font is found).
  const std::shared_ptr<const TextImage>& getImage() const { return image_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  static float pixelScale();
  void refresh();
  Size imageSize() const;  // of the picture, in points
  Rect imageRect() const;  // where the picture goes in node space

  std::string text_;
  std::string fontName_;
  float fontSize_ = 20;
  TextImageStyle style_;
  HAlign hAlign_ = HAlign::Left;
  VAlign vAlign_ = VAlign::Top;
  Size area_;
  std::shared_ptr<const TextImage> image_;
  RefPtr<Texture2D> texture_;  // made from the picture on the first draw after a change
};

}  // namespace eng::ui
