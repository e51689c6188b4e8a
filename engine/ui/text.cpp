/*
 * Shows a string as one textured quad. Each change to text, font, colour, effects, alignment or
 * area ends in refresh(), which renders the picture at once, resets the content size and drops the
 * texture; draw() then builds a premultiplied texture from the picture when it has none. The text
 * area drives both the wrapping and the place of the picture inside the node.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/director.h"
#include "engine/graphics/quad_util.h"
#include "engine/ui/font_map.h"

namespace eng::ui {

namespace {

Color4B color4(const Rgba8& c) { return {c.r, c.g, c.b, c.a}; }

TextAlign lineAlign(HAlign align) {
  switch (align) {
    case HAlign::Center: return TextAlign::Center;
    case HAlign::Right: return TextAlign::Right;
    case HAlign::Left: break;
  }
  return TextAlign::Left;
}

}  // namespace

// Sets the fields directly, so the text is rendered once here and not once per setter.
Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
  Text* label = createWithInit<Text>();
  label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  label->text_ = text;
  label->fontName_ = fontName;
  label->fontSize_ = fontSize;
  label->refresh();
  return label;
}

void Text::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  refresh();
}

void Text::setFontName(const std::string& fontName) {
  fontName_ = fontName;
  refresh();
}

void Text::setFontSize(float size) {
  fontSize_ = size;
  refresh();
}

void Text::setTextColor(const Color4B& color) {
  style_.color = color;
  refresh();
}

void Text::enableOutline(const Color4B& color, int width) {
  style_.outline = TextImageStyle::Outline{color, width};
  refresh();
}

// The height of the offset points up, so the default of -2 puts the shadow below the glyphs.
void Text::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
  style_.shadow = TextImageStyle::Shadow{color, Vec2(offset.width, offset.height), blurRadius};
  refresh();
}

void Text::enableGlow(const Color4B& color) {
  style_.glow = TextImageStyle::Glow{color};
  refresh();
}

void Text::disableEffect() {
  style_.outline.reset();
  style_.shadow.reset();
  style_.glow.reset();
  refresh();
}

// Replaces the whole look: effects are reset first, so one the record lacks does not survive from
// the former style. Alignment and text area stay as they were.
void Text::setStyle(const TextStyle& style) {
  fontName_ = style.font;
  fontSize_ = style.fontSize;
  style_.color = color4(style.color);
  style_.outline.reset();
  style_.shadow.reset();
  style_.glow.reset();
  // Widths are rounded to whole points: 1.5 becomes 2, while 0.4 becomes 0 and draws no outline.
  if (style.outline)
    style_.outline = TextImageStyle::Outline{color4(style.outline->color), int(std::lround(style.outline->width))};
  if (style.shadow)
    style_.shadow = TextImageStyle::Shadow{color4(style.shadow->color), Vec2(style.shadow->offset.x, style.shadow->offset.y),
                                           int(std::lround(style.shadow->blur))};
  if (style.glow) style_.glow = TextImageStyle::Glow{color4(style.glow->color)};
  refresh();
}

void Text::setTextHorizontalAlignment(HAlign align) {
  hAlign_ = align;
  refresh();
}

void Text::setTextVerticalAlignment(VAlign align) {
  vAlign_ = align;
  refresh();
}

void Text::setTextAreaSize(const Size& size) {
  area_ = size;
  refresh();
}

// Pixels per point of the window, never below one.
float Text::pixelScale() {
  const Director* director = Director::getInstance();
  return std::clamp(std::max(director->getScaleX(), director->getScaleY()), 1.0f, 4.0f);
}

void Text::refresh() {
  style_.scale = pixelScale();
  style_.fontPath = text_.empty() ? std::string() : resolveFontPath(fontName_);
  style_.fontSize = static_cast<int>(std::lround(fontSize_));
  style_.align = lineAlign(hAlign_);
  // Both sides must be positive for a fixed box; 200 x 0 means no wrapping and a size that follows
  // the picture.
  const bool fixed = area_.width > 0 && area_.height > 0;
  style_.wrapWidth = fixed ? area_.width : 0;
  image_ = renderTextImage(text_, style_);
  texture_.reset();
  // A fixed box keeps its size even when there is no picture.
  setContentSize(fixed ? area_ : image_ ? imageSize() : Size::ZERO);
}

// Needs a non-null image_. A picture 300 pixels wide at scale 2 measures 150 points.
Size Text::imageSize() const { return Size(image_->width / image_->scale, image_->height / image_->scale); }

Rect Text::imageRect() const {
  const Size size = imageSize();
  const Size& box = getContentSize();
  const float x = hAlign_ == HAlign::Left ? 0 : hAlign_ == HAlign::Center ? (box.width - size.width) / 2 : box.width - size.width;
  // Node space has y up. With Top, a picture of 60 in a box of 40 gets y = -20: its top edge stays
  // put and the excess hangs below.
  const float y = vAlign_ == VAlign::Top ? box.height - size.height
                  : vAlign_ == VAlign::Center ? (box.height - size.height) / 2 : 0;
  return Rect(x, y, size.width, size.height);
}

void Text::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!image_) return;
  if (!texture_) {
    // Works on a copy, because the picture is shared with the cache and other labels.
    std::vector<uint8_t> rgba = image_->rgba;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
      for (int k = 0; k < 3; ++k) rgba[i + k] = static_cast<uint8_t>((rgba[i + k] * rgba[i + 3] + 127) / 255);
    texture_ = Texture2D::createWithPixels(image_->width, image_->height, std::move(rgba), true);
  }
  QuadCommand quad;
  quad.texture = texture_.get();
  setQuadCorners(quad, nodeToWorld, imageRect());
  setQuadUv(quad, Rect(0, 0, 1, 1));
  setQuadColor(quad, premultipliedColor(getDisplayedColor(), getDisplayedOpacity()));
  renderer.submit(quad);
}

}  // namespace eng::ui
